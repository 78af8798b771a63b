// The browser test: the web build in the distribution's headless chromium, driven through its
// DevTools protocol. On a 1280 x 800 touch tablet and a 2400 x 1080 phone (pixel ratio 3) it
// plays the pizza script with touch events, frame by frame, and holds every picture against
// the desktop's headless picture of the same moment; a second finger put down and moved during
// the first drag must change nothing; after a reload the favourite is still in the album.
//
//   node tests/web/play.js SITE_DIR KITCHEN_BINARY OUT_DIR
//
// Pictures: OUT_DIR/<device>/{web,desktop}/NN-name.png; figures are printed at the end.
'use strict';
const fs = require('fs'), path = require('path'), os = require('os');
const { spawn, execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [siteDir, kitchen, outDir] = process.argv.slice(2);
if (!outDir) { console.error('usage: node play.js SITE_DIR KITCHEN_BINARY OUT_DIR'); process.exit(2); }
const root = path.resolve(__dirname, '../..');
const scriptText = fs.readFileSync(path.join(root, 'tests/scripts/pizza.txt'), 'utf8');
// A picture matches when at most this share of its pixels differ by more than this much in
// some channel (the two software renderers filter scaled pictures a little differently).
const kChannel = 48, kShare = 0.02;

// The phone's frames are drawn only where a picture is taken (?fast): at its size drawing is
// what takes the time, and the tablet draws every frame.
const allDevices = [
  { name: 'tablet', width: 1280, height: 800, dpr: 1 },
  { name: 'phone', width: 800, height: 360, dpr: 3, fast: true },
];
// KITCHEN_WEB_DEVICES=tablet plays one of them.
const devices = allDevices.filter((d) => !process.env.KITCHEN_WEB_DEVICES || process.env.KITCHEN_WEB_DEVICES.split(',').includes(d.name));

// The script as parts ("#@ name") of commands; coordinates stay as written (R-25, B+200).
function parse(text) {
  const parts = []; let cur = null;
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (line.startsWith('#@')) { cur = { name: line.slice(2).trim(), cmds: [] }; parts.push(cur); continue; }
    if (!line || line.startsWith('#') || !cur) continue;
    const [op, ...args] = line.split(/\s+/);
    cur.cmds.push({ op, args });
  }
  return parts;
}
// Points measured from an edge of the visible screen become design-area points, as the game's
// script player reads them: the design area (960 x 640) is centred and each edge lies half the
// extra size beyond it.
function adapt(parts, dev) {
  const wide = dev.width / dev.height >= 960 / 640;
  const vw = wide ? 640 * dev.width / dev.height : 960, vh = wide ? 640 : 960 * dev.height / dev.width;
  const ox = (vw - 960) / 2, oy = (vh - 640) / 2;
  const coord = (t, axis) => {
    const edge = /^[LRBT]/.test(t) ? t[0] : '', v = Number(edge ? t.slice(1) : t);
    if (edge === 'L') return v - ox;
    if (edge === 'R') return 960 + ox + v;
    if (edge === 'B') return v - oy;
    if (edge === 'T') return 640 + oy + v;
    return v;
  };
  const points = { tap: 1, down: 1, move: 1, up: 1, drag: 2 };
  return parts.map((p) => ({ name: p.name, cmds: p.cmds.map((c) => {
    if (c.op === 'shot' || c.op === 'key') return c;
    const n = 2 * (points[c.op] || 0);
    return { op: c.op, args: c.args.map((t, i) => (i < n ? coord(t, i % 2) : Number(t))) };
  }) }));
}
const parsed = parse(scriptText);
// Play, then the back key twice (the dish choice goes home, home asks whether to leave), with
// a picture after each: `key` on the desktop, the browser's history back on the web (null).
const backPlay = (desktop) => [{ op: 'tap', args: [480, 250] }, { op: 'wait', args: [5.5] },
  desktop ? { op: 'key', args: ['back'] } : null, { op: 'wait', args: [2] }, { op: 'shot', args: ['SHOTDIR/back-home.png'] },
  desktop ? { op: 'key', args: ['back'] } : null, { op: 'wait', args: [1] }, { op: 'shot', args: ['SHOTDIR/back-question.png'] }];
let parts = parsed;
const until = (name) => parts.slice(0, parts.findIndex((p) => p.name === name));
const part = (name) => parts.find((p) => p.name === name);

function serve() {
  const srv = spawn(process.execPath, [path.join(__dirname, 'serve.js'), siteDir, '127.0.0.1', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    srv.on('exit', (c) => reject(new Error('server ended with ' + c)));
    srv.stdout.on('data', (d) => { const m = /serving (\S+)/.exec(String(d)); if (m) resolve({ srv, url: m[1] }); });
  });
}

function desktopShots(dev, dir, played, drawn = false) {
  fs.mkdirSync(dir, { recursive: true });
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchen-web-'));
  const lines = played.flatMap((p) => ['#@ ' + p.name, ...p.cmds.map((c) => c.op + ' ' + c.args.join(' '))]);
  const script = path.join(tmp, 'play.txt');
  fs.writeFileSync(script, lines.join('\n').replaceAll('SHOTDIR/', dir + '/') + '\n');
  const t0 = Date.now();
  execFileSync(kitchen, ['--headless', ...(drawn ? [] : ['--fast']), '--size', `${dev.width * dev.dpr}x${dev.height * dev.dpr}`, '--script', script,
    '--storage', path.join(tmp, 's'), '--writable', path.join(tmp, 'w')], { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  fs.rmSync(tmp, { recursive: true, force: true });
  return Date.now() - t0;
}

// Wall time of the desktop game (headless) from its start to the logo's first picture written,
// and to the home screen's (5.8 s of its clock, run as fast as the machine allows).
function desktopStart(dev) {
  const run = (script) => {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchen-web-'));
    fs.writeFileSync(path.join(tmp, 's.txt'), script.replaceAll('DIR', tmp));
    const t0 = Date.now();
    execFileSync(kitchen, ['--headless', '--size', `${dev.width * dev.dpr}x${dev.height * dev.dpr}`, '--script', path.join(tmp, 's.txt'),
      '--storage', path.join(tmp, 's'), '--writable', path.join(tmp, 'w')], { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    const ms = Date.now() - t0;
    fs.rmSync(tmp, { recursive: true, force: true });
    return ms;
  };
  return { logo: run('wait 0.02\nshot DIR/logo.png\nquit\n'), home: run('wait 5.8\nshot DIR/home.png\nquit\n') };
}

class Player {
  constructor(page, dev) { this.page = page; this.dev = dev; this.sent = 0; }
  // A new page counts touches from nothing.
  async load(url) {
    await this.page.goto(url);
    await this.page.waitForFunction('window.kitchenStarted', { timeout: 120000 });
    this.sent = 0;
  }
  // n frames, once the page has seen `touches` touch events (one round trip).
  async frames(n, touches = 0) {
    await this.page.evaluate((k, touches) => new Promise((resolve) => {
      const t = Module.kitchenTest;
      const run = () => (t.touches || 0) < touches ? requestAnimationFrame(run) : (t.budget += k, wait());
      const wait = () => (t.budget > 0 ? requestAnimationFrame(wait) : resolve());
      run();
    }), n, touches);
  }
  // The page as it looks now; without drawing between pictures, the frame is drawn first.
  async picture(file) {
    if (this.dev.fast)
      await this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
        Module.ccall('kitchen_draw', null, [], []);
        requestAnimationFrame(() => resolve());
      })));
    await this.page.screenshot({ path: file });
  }
  async css(x, y) {
    return this.page.evaluate((x, y) => ({ x: Module.ccall('kitchen_design_to_css', 'number', ['number', 'number', 'number'], [x, y, 0]),
      y: Module.ccall('kitchen_design_to_css', 'number', ['number', 'number', 'number'], [x, y, 1]) }), x, y);
  }
  async touch(type, x, y, extra) {
    const p = await this.css(x, y);
    const points = type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }];
    if (extra) points.push(extra);
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await this.frames(1, ++this.sent);
  }
  async run(cmd, shot) {
    const [a, b, c, d, e] = cmd.args;
    switch (cmd.op) {
      case 'wait': return this.frames(Math.round(a * 60));
      case 'down': return this.touch('touchStart', a, b);
      case 'move': return this.touch('touchMove', a, b);
      case 'up': return this.touch('touchEnd', a, b);
      case 'tap': await this.touch('touchStart', a, b); return this.touch('touchEnd', a, b);
      case 'drag': {
        await this.touch('touchStart', a, b);
        const steps = Math.max(1, Math.round(e * 60));
        for (let i = 1; i <= steps; ++i) {
          const x = a + (c - a) * i / steps, y = b + (d - b) * i / steps;
          // The first drag of the game: a second finger lands and wanders meanwhile.
          if (this.secondFinger && i >= steps / 3 && i < steps) {
            const f = await this.css(100 + 10 * i, 100);
            await this.touch('touchMove', x, y, { x: f.x, y: f.y, id: 2 });
            continue;
          }
          await this.touch('touchMove', x, y);
        }
        this.secondFinger = false;
        return this.touch('touchEnd', c, d);
      }
      case 'key':
        await this.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
        await this.frames(1);
        await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
        return this.frames(1);
      case 'shot': return shot(path.basename(cmd.args[0]));
      default: throw new Error('unknown command ' + cmd.op);
    }
  }
}

async function compare(page, a, b) {
  const url = (f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64');
  return page.evaluate(async (ua, ub, kChannel) => {
    const load = (u) => new Promise((res, rej) => { const i = new Image(); i.onload = () => res(i); i.onerror = rej; i.src = u; });
    const [ia, ib] = await Promise.all([load(ua), load(ub)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return { size: `${ia.width}x${ia.height} vs ${ib.width}x${ib.height}`, share: 1 };
    const px = (img) => { const c = new OffscreenCanvas(img.width, img.height); const g = c.getContext('2d'); g.drawImage(img, 0, 0); return g.getImageData(0, 0, img.width, img.height).data; };
    const da = px(ia), db = px(ib);
    let off = 0;
    for (let i = 0; i < da.length; i += 4)
      if (Math.abs(da[i] - db[i]) > kChannel || Math.abs(da[i + 1] - db[i + 1]) > kChannel || Math.abs(da[i + 2] - db[i + 2]) > kChannel) ++off;
    return { share: off / (da.length / 4) };
  }, url(a), url(b), kChannel);
}

async function main() {
  const { srv, url } = await serve();
  const failures = [];
  const figures = [];
  try {
    for (const dev of devices) {
      parts = adapt(parsed, dev);
      const dir = path.join(outDir, dev.name);
      fs.rmSync(dir, { recursive: true, force: true });
      const deskMs = desktopShots(dev, path.join(dir, 'desktop'), until('delete')) +
        desktopShots(dev, path.join(dir, 'desktop'), [part('launch'), { name: 'back', cmds: backPlay(true) }]);
      // Where the browser draws every frame, the desktop's sauce step is timed drawing every
      // frame too, so the two frame times compare like with like.
      const drawnDir = path.join(dir, 'desktop-drawn');
      if (!dev.fast) desktopShots(dev, drawnDir, until('cheese'), true);
      fs.mkdirSync(path.join(dir, 'web'), { recursive: true });
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchen-chromium-'));
      const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
        userDataDir: profile, args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
          '--autoplay-policy=no-user-gesture-required'] });
      try {
        const page = await browser.newPage();
        page.on('pageerror', (e) => failures.push(`${dev.name}: page error: ${e.message}`));
        page.on('console', (m) => { if (m.type() === 'error') console.log(`${dev.name} console: ${m.text()}`); });
        await page.setViewport({ width: dev.width, height: dev.height, deviceScaleFactor: dev.dpr, hasTouch: true, isMobile: true, isLandscape: true });
        const p = new Player(page, dev);
        const testUrl = url + 'index.html?test' + (dev.fast ? '&fast' : '');
        const marks = {};
        p.cdp = await page.target().createCDPSession();
        const shot = async (name, sub = 'web', reference = path.join(dir, 'desktop', name)) => {
          const file = path.join(dir, sub, name);
          await p.picture(file);
          if (name === '08-oil.png' || name === '09-sauce.png') {
            const m = await page.evaluate(() => ({ frames: Module.kitchenFrames, ms: Module.kitchenFrameMs }));
            const timed = dev.fast ? reference : path.join(drawnDir, name);
            marks[name] = { ...m, desk: fs.statSync(timed).mtimeMs };
          }
          const r = await compare(page, file, reference);
          const ok = r.share <= kShare;
          console.log(`${dev.name} ${name}: ${(r.share * 100).toFixed(2)}% of pixels differ${r.size ? ' (size ' + r.size + ')' : ''} ${ok ? 'ok' : 'FAIL'}`);
          if (!ok) failures.push(`${dev.name} ${sub}/${name} differs from the desktop's in ${(r.share * 100).toFixed(2)}% of its pixels`);
        };
        // Real time first: from navigation to the logo's first frame and to the home screen.
        let t0 = Date.now();
        await page.goto(url + 'index.html');
        await page.waitForFunction('Module.kitchenFrames >= 1', { polling: 'raf', timeout: 120000 });
        const logoMs = Date.now() - t0;
        // Home is drawn 5.8 s into the game's clock (the script's home picture): 348 frames.
        await page.waitForFunction('Module.kitchenFrames >= 348', { polling: 'raf', timeout: 120000 });
        const homeMs = Date.now() - t0;
        const desk = desktopStart(dev);
        figures.push(`${dev.name}: navigation to the logo ${logoMs} ms, to the home screen ${homeMs} ms (browser, real time); ` +
          `desktop headless start to the logo ${desk.logo} ms, to the home screen ${desk.home} ms (simulated time)`);
        t0 = Date.now();
        await p.load(testUrl);
        const startMs = Date.now() - t0;
        p.secondFinger = true;
        for (const pt of until('delete')) for (const c of pt.cmds) await p.run(c, shot);
        // The favourite was saved: a reload finds it in the album.
        await page.waitForFunction('!Module.kitchenSyncing', { timeout: 30000 });
        await p.load(testUrl);
        for (const c of part('launch').cmds) if (c.op !== 'shot') await p.run(c, shot);
        fs.mkdirSync(path.join(dir, 'reload'), { recursive: true });
        // Read back from the browser's database, not only drawn: the favourite's picture.
        const saved = await page.evaluate(() => {
          const walk = (d) => FS.readdir(d).filter((n) => n !== '.' && n !== '..').flatMap((n) => {
            const f = d + '/' + n;
            return FS.isDir(FS.stat(f).mode) ? walk(f) : [f + ' ' + FS.stat(f).size];
          });
          return walk('/data/storage');
        });
        console.log(`${dev.name}: after the reload the storage holds ${saved.join(', ') || 'nothing'}`);
        if (!saved.some((f) => /\.png \d+$/.test(f) && !/ 0$/.test(f)))
          failures.push(`${dev.name}: after a reload there is no favourite picture in the storage`);
        for (const c of part('album').cmds) await p.run(c, (n) => shot(n, 'reload'));
        // Settings as left: music off on the board, a reload, the board shows it off.
        const home = [{ op: 'key', args: ['back'] }, { op: 'wait', args: [1.5] }];
        const settings = (x) => [{ op: 'tap', args: [x, 580] }, { op: 'wait', args: [0.7] }];
        const visible = 640 * dev.width / dev.height, gear = 835 + (visible - 960) / 2;
        for (const c of [...home, ...settings(gear), { op: 'tap', args: [590, 320] }, { op: 'wait', args: [0.3] }])
          await p.run(c, shot);
        await p.picture(path.join(dir, 'reload', 'settings-before.png'));
        await page.waitForFunction('!Module.kitchenSyncing', { timeout: 30000 });
        await p.load(testUrl);
        for (const c of part('launch').cmds) if (c.op !== 'shot') await p.run(c, shot);
        for (const c of [...settings(gear), { op: 'wait', args: [0.3] }]) await p.run(c, shot);
        await shot('settings-after.png', 'reload', path.join(dir, 'reload', 'settings-before.png'));
        // Closing the board, then the back key at home and yes: where the desktop ends, the
        // page goes on at its home screen.
        for (const c of [{ op: 'tap', args: [690, 425] }, { op: 'wait', args: [0.6] }, { op: 'key', args: ['back'] },
          { op: 'wait', args: [0.5] }, { op: 'tap', args: [580, 227] }, { op: 'wait', args: [6] }])
          await p.run(c, shot);
        if (!(await page.evaluate(() => kitchenLog.some((l) => l.includes('the web goes home')))))
          failures.push(`${dev.name}: the back key and yes at home did not reach the point where the desktop ends`);
        // Home again, its buttons somewhere in their bounce: kept to look at, not compared.
        await p.picture(path.join(dir, 'reload', 'home-after-leaving.png'));

        // The browser's back (the phone's back button) is the game's back key, frame for frame.
        await p.load(testUrl);
        for (const c of part('launch').cmds) if (c.op !== 'shot') await p.run(c, shot);
        fs.mkdirSync(path.join(dir, 'back'), { recursive: true });
        for (const c of backPlay(false)) {
          if (c) { await p.run(c, (n) => shot(n, 'back')); continue; }
          // The page has seen the history move once its own listener has run; then the two
          // frames the desktop's key takes (down, up).
          await page.evaluate(() => new Promise((resolve) => { addEventListener('popstate', () => resolve(), { once: true }); history.back(); }));
          await p.frames(2);
        }

        // A second visit without the network: the service worker's copy starts the game.
        fs.mkdirSync(path.join(dir, 'offline'), { recursive: true });
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await page.setOfflineMode(true);
        try {
          await p.load(testUrl);
          for (const c of part('launch').cmds) await p.run(c, (n) => shot(n, 'offline'));
        } catch (e) {
          failures.push(`${dev.name}: offline, the page did not start the game: ${e.message}`);
        }
        await page.setOfflineMode(false);
        const a = marks['08-oil.png'], b = marks['09-sauce.png'];
        if (a && b) {
          const frames = b.frames - a.frames;
          figures.push(`${dev.name}: sauce step, ${frames} frames: browser ${((b.ms - a.ms) / frames).toFixed(2)} ms a frame ` +
            `in the game's loop (${dev.fast ? 'not drawn' : 'drawn'}); desktop headless ${((b.desk - a.desk) / frames).toFixed(2)} ms a frame (${dev.fast ? 'not drawn' : 'drawn'})`);
        }
        figures.push(`${dev.name}: page to game started ${startMs} ms; desktop headless play ${deskMs} ms (drawn at the pictures only)`);
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally { srv.kill(); }
  for (const f of figures) console.log(f);
  if (failures.length) { console.error('web test failed:\n  ' + failures.join('\n  ')); process.exit(1); }
  console.log('web test passed');
}
main().catch((e) => { console.error(e); process.exit(1); });
