// The page around the app: passes the options of the address on as the command line, keeps the
// data folder in the browser's storage (IndexedDB) across visits, fits the canvas to the screen,
// offers the day's album to a parent, and reports the end of a run in the document title and in
// the JSON element #q14-run (for tests).
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const splash = document.getElementById('splash');
  const status = document.getElementById('status');
  const bar = document.querySelector('#bar div');
  const DATA = '/data';
  const lines = [];  // what the app wrote, the last few thousand lines

  // Only known options, each checked, reach the app.
  const args = ['--data-dir', DATA, '--assets', '/assets'];
  const flags = { autoplay: '--autoplay', fast: '--fast', 'test-mode': '--test-mode',
                  'no-idle-pacing': '--no-idle-pacing' };
  for (const [name, flag] of Object.entries(flags))
    if (params.get(name) === '1') args.push(flag);
  const devices = ['phone', 'phone-16x9', 'tablet'];
  const device = params.get('device') ||
      (Math.min(screen.width, screen.height) >= 600 ? 'tablet' : 'phone');
  if (devices.includes(device)) args.push('--device', device);
  const language = params.get('language');
  if (language && /^[A-Za-z]{2,24}$/.test(language)) args.push('--language', language);
  const script = params.get('script');
  const scriptOk = script && /^[a-z0-9_-]{1,40}$/.test(script);
  if (scriptOk) args.push('--script', '/scenario.txt');

  function setStatus(text) { status.textContent = text; }
  function log(line) {
    lines.push(line);
    if (lines.length > 4000) lines.splice(0, lines.length - 4000);
    console.log(line);
  }

  // The canvas holds the emulated screen pixel for pixel; CSS scales it to fit, whole.
  function fit() {
    const scale = Math.min(innerWidth / canvas.width, innerHeight / canvas.height);
    canvas.style.width = Math.floor(canvas.width * scale) + 'px';
    canvas.style.height = Math.floor(canvas.height * scale) + 'px';
  }
  addEventListener('resize', fit);
  new MutationObserver(fit).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });
  fit();

  // The data folder goes to IndexedDB now and then, when the page is hidden, and at the end.
  // Nothing is written back before the stored folder has been read in: that would store the
  // empty folder over it.
  let syncing = false, again = false, dataRead = false;
  function sync(done) {
    if (typeof FS === 'undefined' || !FS.syncfs || !dataRead) return done && done();
    if (syncing) { again = true; if (done) setTimeout(() => sync(done), 50); return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) log('page: saving the data folder failed: ' + err);
      if (again) { again = false; sync(); }
      if (done) done();
    });
  }
  setInterval(() => sync(), 2000);
  addEventListener('pagehide', () => sync());
  document.addEventListener('visibilitychange', () => { if (document.hidden) sync(); });

  function pictures() {
    try {
      return FS.readdir(DATA + '/Highlight').filter((n) => n.endsWith('.png')).sort();
    } catch (e) {
      return [];
    }
  }

  function report(exitCode, error) {
    const autoplay = lines.filter((l) => l.startsWith('autoplay:'));
    const run = { ended: true, exitCode, error: error || null, pictures: pictures(),
                  autoplay, crossOriginIsolated: self.crossOriginIsolated === true,
                  build: threads ? 'threads' : 'one-thread',
                  sinceStartMs: Math.round(performance.now()) };
    document.getElementById('q14-run').textContent = JSON.stringify(run);
    document.title = 'Quillo14: ended ' + exitCode;
  }

  // A parent holds the corner button for a second to see the day's pictures and save them.
  const albumButton = document.getElementById('album-button');
  const album = document.getElementById('album');
  let hold = null;
  albumButton.addEventListener('pointerdown', () => { hold = setTimeout(openAlbum, 1000); });
  for (const ev of ['pointerup', 'pointerleave', 'pointercancel'])
    albumButton.addEventListener(ev, () => clearTimeout(hold));
  document.getElementById('album-close').addEventListener('click', () => { album.hidden = true; });
  function openAlbum() {
    const list = document.getElementById('album-list');
    for (const a of list.querySelectorAll('a')) URL.revokeObjectURL(a.href);
    list.textContent = '';
    for (const name of pictures()) {
      const url = URL.createObjectURL(new Blob([FS.readFile(DATA + '/Highlight/' + name)],
                                               { type: 'image/png' }));
      const li = document.createElement('li');
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      const img = document.createElement('img');
      img.src = url;
      img.alt = name;
      a.append(img);
      li.append(a);
      list.append(li);
    }
    if (!list.children.length) list.textContent = 'No pictures yet today.';
    album.hidden = false;
  }

  // Browsers let a page's sound start only after a touch, a click or a key: the app's audio
  // context (SDL's) is resumed on the first of them that the browser accepts (a touch counts
  // when it ends). Until then the app draws and plays silently.
  const gestures = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'];
  function resumeAudio() {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (ctx.state === 'suspended') ctx.resume().catch(() => {});
    if (ctx.state === 'running')
      for (const ev of gestures) removeEventListener(ev, resumeAudio, true);
  }
  for (const ev of gestures) addEventListener(ev, resumeAudio, { capture: true, passive: true });

  // For tests: a file of the app's folders as base64.
  window.q14 = {
    pictures,
    readBase64(path) {
      const bytes = FS.readFile(path);
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    },
    lines,
  };

  window.Module = {
    canvas,
    arguments: args,
    preRun: [() => {
      // ?mute=1: no audio device (SDL's dummy driver).
      if (params.get('mute') === '1') ENV.SDL_AUDIODRIVER = 'dummy';
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      addRunDependency('data-folder');
      FS.syncfs(true, (err) => {
        if (err) log('page: reading the data folder failed: ' + err);
        dataRead = true;
        removeRunDependency('data-folder');
      });
      if (scriptOk) {
        addRunDependency('scenario');
        fetch('scenarios/' + script + '.scenario').then((r) => {
          if (!r.ok) throw new Error('status ' + r.status);
          return r.text();
        }).then((text) => {
          FS.writeFile('/scenario.txt', text.slice(0, 1 << 16));
        }).catch((e) => log('page: no scenario ' + script + ': ' + e)).finally(() => {
          removeRunDependency('scenario');
        });
      }
    }],
    print: log,
    printErr: log,
    setStatus: (text) => { if (text) setStatus(text.replace(/\(.*\)/, '')); },
    monitorRunDependencies: (left) => { bar.style.width = left ? '60%' : '100%'; },
    onRuntimeInitialized: () => {
      splash.classList.add('gone');
      fit();
    },
    onRunEnd: (exitCode) => sync(() => report(exitCode)),
    onAbort: (what) => report(-1, String(what)),
  };

  // Threads need a cross-origin isolated page: there the threaded build runs, elsewhere the
  // one-thread build, which draws the same pictures. The service worker serves the page
  // isolated from the next visit on, whatever the server sends.
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch((e) => log('page: no service worker: ' + e));
  const threads = self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function';
  const build = threads ? 'quillo14.js' : 'quillo14-st.js';
  function load(src, then) {
    const s = document.createElement('script');
    s.src = src;
    s.onload = then;
    s.onerror = () => setStatus('The app could not be loaded.');
    document.body.append(s);
  }
  bar.style.width = '20%';
  // The data file's loader first: it hands its files to whichever build runs.
  load('quillo14-data.js', () => load(build));
})();
