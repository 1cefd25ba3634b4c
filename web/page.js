// The page around the game: the canvas letterboxed to the portrait view in whatever screen
// there is, a progress bar while the data loads, and no browser gesture over the game.
'use strict';

(function () {
  const kViewWidth = 480;
  const kViewHeight = 854;
  const canvas = document.getElementById('canvas');
  const progress = document.getElementById('progress');
  const bar = document.getElementById('progress-bar');
  const text = document.getElementById('progress-text');

  // The largest rectangle of the view's shape that fits: black bars at the sides or above and
  // below. The game reads the canvas's CSS size and draws at the device's pixel ratio in it.
  function fit() {
    const w = window.innerWidth;
    const h = window.innerHeight;
    const scale = Math.min(w / kViewWidth, h / kViewHeight);
    const cw = Math.floor(kViewWidth * scale);
    const ch = Math.floor(kViewHeight * scale);
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.floor((w - cw) / 2) + 'px';
    canvas.style.top = Math.floor((h - ch) / 2) + 'px';
  }
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);

  // A long press, a double tap or a pinch would otherwise belong to the browser.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart']) {
    document.addEventListener(type, (e) => e.preventDefault());
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  function show(done, total, label) {
    if (progress.classList.contains('failed')) return;  // the data may still be arriving
    const pct = total > 0 ? Math.min(100, Math.round((100 * done) / total)) : 0;
    bar.style.width = pct + '%';
    progress.setAttribute('aria-valuenow', String(pct));
    text.textContent = label;
  }

  // A download that fails or a runtime that aborts before the first frame would otherwise
  // leave the bar standing as if still loading.
  function failed() {
    if (progress.classList.contains('done')) return;
    progress.classList.add('failed');
    text.textContent = 'The game could not be loaded. Reload the page to try again.';
  }
  window.addEventListener('error', failed);
  window.addEventListener('unhandledrejection', failed);

  // A few of the game's options from the address (?seed=7&lang=zh-TW&ads=off), for tests and
  // for trying a language; nothing that reaches files.
  const kAddressOptions = ['seed', 'lang', 'ads'];
  const args = [];
  for (const [key, value] of new URLSearchParams(window.location.search)) {
    if (kAddressOptions.includes(key)) args.push('--' + key + '=' + value);
  }

  // Emscripten's loader reports the data's download as "... (done/total)".
  window.Module = {
    canvas: canvas,
    arguments: args,
    onAbort: failed,
    setStatus: function (status) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
      if (m) show(Number(m[1]), Number(m[2]), 'Loading ' + Math.round(Number(m[2]) / 1048576) + ' MB');
      else if (status && !progress.classList.contains('failed')) text.textContent = status;
    },
    // The bar again while the game waits for data that comes after the start (the machines',
    // engine/platform/web_later.js); setStatus moves it.
    showProgress: function (shown) {
      if (shown) show(0, 1, 'Loading');
      progress.classList.toggle('done', !shown);
    },
    onRuntimeInitialized: function () {
      show(1, 1, '');
      progress.classList.add('done');
      // What the page may ask the running game.
      window.pachinko = {
        shows: (name) => window.Module.ccall('pachinko_shows', 'number', ['string'], [name]) === 1,
        time: () => window.Module.ccall('pachinko_time', 'number', [], []),
      };
    },
    // The game logs every level to standard error, tagged: only its errors are the console's.
    print: function (line) { console.log(line); },
    printErr: function (line) {
      if (line.startsWith('[ERROR]')) console.error(line);
      else if (line.startsWith('[WARN]')) console.warn(line);
      else console.log(line);
    },
  };
})();
