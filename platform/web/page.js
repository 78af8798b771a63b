// The page around the game: saved data in the browser's database, touch without browser
// gestures, the back button, sound after the first touch, and offline play.
'use strict';
(function () {
  const log = [];
  window.kitchenLog = log;  // what the game printed (the browser test reads it)
  let dirty = false, syncing = false;

  function sync() {
    if (!dirty || syncing) return;
    dirty = false;
    syncing = Module.kitchenSyncing = true;
    FS.syncfs(false, (err) => {
      syncing = Module.kitchenSyncing = false;
      if (err) { console.error('kitchen: saving failed', err); dirty = true; }
      window.kitchenSaved = (window.kitchenSaved || 0) + (err ? 0 : 1);
      // What was written while this was under way is written now, not at the next frame:
      // there may be none for a while.
      if (!err) sync();
    });
  }

  // Anything written, renamed or removed under /data marks the database out of date; the
  // game's frame loop then writes it once the frame is over.
  function track() {
    const inData = (p) => typeof p === 'string' && (p === '/data' || p.startsWith('/data/'));
    const wrap = (name, pathOf) => {
      const orig = FS[name];
      FS[name] = function () {
        const r = orig.apply(this, arguments);
        if (inData(pathOf.apply(null, arguments))) dirty = true;
        return r;
      };
    };
    wrap('close', (stream) => stream && stream.path);
    wrap('rename', (a) => a);
    wrap('unlink', (a) => a);
    wrap('rmdir', (a) => a);
    wrap('mkdir', (a) => a);
  }

  function landscape() { return window.innerWidth >= window.innerHeight; }

  window.Module = {
    // ?test: the browser test hands out frames one budget at a time (see the game's loop);
    // ?test&fast: and only the frames it takes pictures of are drawn.
    kitchenTest: /[?&]test\b/.test(location.search) ? { budget: 0, fast: /[?&]fast\b/.test(location.search) } : undefined,
    canvas: document.getElementById('canvas'),
    print: (t) => { log.push(t); console.log(t); },
    printErr: (t) => { log.push(t); console.warn(t); },
    kitchenSyncIfDirty: sync,
    kitchenReady: function () {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      FS.syncfs(true, (err) => {
        if (err) console.error('kitchen: saved data could not be read', err);
        track();
        // The game takes the shape of the screen it starts on: wait for landscape.
        const start = () => {
          if (!landscape()) { setTimeout(start, 200); return; }
          Module.ccall('kitchen_start', null, [], []);
          window.kitchenStarted = true;
        };
        start();
      });
    },
  };

  // The browser test waits until the page has seen each touch it sends before the next frame.
  if (Module.kitchenTest)
    for (const t of ['touchstart', 'touchmove', 'touchend'])
      document.addEventListener(t, () => { Module.kitchenTest.touches = (Module.kitchenTest.touches || 0) + 1; });

  // No scrolling, zooming, pull-to-refresh, long-press menu, selection or double-tap zoom.
  const stop = (e) => { if (e.cancelable) e.preventDefault(); };
  for (const t of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    document.addEventListener(t, stop, { passive: false });
  for (const t of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart', 'gesturechange', 'wheel'])
    document.addEventListener(t, stop, { passive: false });

  // Browsers let a page make sound only after a touch or a key.
  function wakeSound() {
    const sdl = window.Module && Module.SDL2;
    const ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  for (const t of ['touchend', 'mouseup', 'keydown', 'pointerup'])
    document.addEventListener(t, wakeSound, { capture: true });

  // The browser's back is the game's back key: one history entry is kept in front of the page.
  history.replaceState({ kitchen: 'base' }, '');
  history.pushState({ kitchen: 'game' }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ kitchen: 'game' }, '');
    if (window.kitchenStarted) Module.ccall('kitchen_back', null, [], []);
  });

  // Leaving or hiding the tab writes what is left to write.
  document.addEventListener('visibilitychange', () => { if (document.hidden && window.FS) sync(); });

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('kitchen: no offline copy', e));
})();
