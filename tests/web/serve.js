// A small static server for the web build: node serve.js DIR HOST PORT (port 0: any free one).
// Prints "serving http://HOST:PORT/" once listening. Compresses with gzip where the browser
// asks, as a real server would, so the sizes it logs are what a phone downloads.
'use strict';
const http = require('http'), fs = require('fs'), path = require('path'), zlib = require('zlib');
const [dir, host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
const root = path.resolve(dir);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json' };
const gzCache = new Map();
const server = http.createServer((req, res) => {
  let p;
  try { p = decodeURIComponent(new URL(req.url, 'http://x').pathname); }
  catch (e) { res.writeHead(400); res.end(); return; }  // a malformed address must not stop the server
  if (p.endsWith('/')) p += 'index.html';
  const file = path.join(root, path.normalize(p));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
  fs.stat(file, (serr, st) => fs.readFile(file, (err, body) => {
    if (err || serr) { res.writeHead(404); res.end('not found'); return; }
    // Revalidated on every load, so a new build is picked up, and not sent again unchanged
    // (the service worker's copy of the first visit costs no second download).
    const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000).toUTCString();
    if (req.headers['if-modified-since'] === modified) { res.writeHead(304); res.end(); return; }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache', 'Last-Modified': modified };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && !file.endsWith('.png')) {
      let gz = gzCache.get(file);
      if (!gz || gz.size !== body.length) { gz = { size: body.length, data: zlib.gzipSync(body, { level: 9 }) }; gzCache.set(file, gz); }
      headers['Content-Encoding'] = 'gzip';
      body = gz.data;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  }));
});
server.listen(Number(port), host, () => {
  const a = server.address();
  console.log(`serving http://${a.address}:${a.port}/`);
});
