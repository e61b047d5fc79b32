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
  const args = ['--data-dir', DATA];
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

  // Threads need a cross-origin isolated page; the service worker makes it so where the server
  // does not, after one reload.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').then(() => {
      if (!self.crossOriginIsolated && !sessionStorage.getItem('q14-isolating')) {
        sessionStorage.setItem('q14-isolating', '1');
        navigator.serviceWorker.ready.then(() => location.reload());
      }
    }).catch((e) => log('page: no service worker: ' + e));
  }
  if (self.crossOriginIsolated) {
    sessionStorage.removeItem('q14-isolating');
    bar.style.width = '20%';
    const s = document.createElement('script');
    s.src = 'quillo14.js';
    s.onerror = () => setStatus('The app could not be loaded.');
    document.body.append(s);
  } else if (!('serviceWorker' in navigator)) {
    setStatus('This browser cannot run the app here.');
  }
})();
