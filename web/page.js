// The page around the game: the canvas over the whole glass, the safe area handed to the game,
// a notice to hold the phone upright when it is held sideways, a progress bar while the data
// loads, and no browser gesture over the game.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const safeArea = document.getElementById('safe-area');
  const progress = document.getElementById('progress');
  const bar = document.getElementById('progress-bar');
  const text = document.getElementById('progress-text');

  // Sideways on a touch screen too short for the portrait view's buttons to keep 40 CSS px
  // (the smallest the panel and the lobby have are 52 design units tall, of 854): a phone,
  // not a tablet. A mouse aims well enough at any size: a desktop window is never asked.
  const kSideways = window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 656px)');

  // The canvas is the whole glass; the game draws its 480 x 854 design area, scaled to fit and
  // centred, inside the safe area it is told of here, and its backdrop out to the edges. The
  // game reads the canvas's CSS size and draws at the device's pixel ratio in it.
  function fit() {
    const w = window.innerWidth;
    const h = window.innerHeight;
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    const safe = safeArea.getBoundingClientRect();
    window.pachinkoSafeArea = {
      top: Math.max(0, safe.top),
      right: Math.max(0, w - safe.right),
      bottom: Math.max(0, h - safe.bottom),
      left: Math.max(0, safe.left),
    };
    const sideways = kSideways.matches;
    document.body.classList.toggle('turn', sideways);
    if (window.pachinkoCover) window.pachinkoCover(sideways);
  }
  fit();
  window.pachinkoFit = fit;  // for a change of the safe area that is no resize (the tests' insets)
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  kSideways.addEventListener('change', fit);

  // A long press, a double tap or a pinch would otherwise belong to the browser.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart']) {
    document.addEventListener(type, (e) => e.preventDefault());
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // The phone's back gesture (and the browser's Back) is the game's Escape: one step of
  // history is the game's own, taken again at each Back, so the page stays and the game
  // answers (the lobby asks before leaving).
  history.pushState({ pachinko: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ pachinko: true }, '');
    for (const type of ['keydown', 'keyup']) {
      document.dispatchEvent(new KeyboardEvent(type, {
        key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true,
      }));
    }
  });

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
    if (progress.classList.contains('done') || progress.classList.contains('failed')) return;
    progress.classList.add('failed');
    text.textContent = 'The game could not be loaded. Reload the page to try again.';
  }
  window.addEventListener('error', failed);
  window.addEventListener('unhandledrejection', failed);

  // The game refuses options it cannot use (a bad ?lang=, say) and ends at once, naming the
  // option on its first line: the page says so rather than stay black.
  let refusal = '';
  function ended(code) {
    if (code === 0) return;
    progress.classList.remove('done');
    progress.classList.add('failed');
    text.textContent = 'The game could not start' + (refusal ? ' (' + refusal + ')' : '') + '.';
  }

  // The game's lines reach the console a moment after it wrote them, in a short task of their
  // own, in their order: a console someone listens to (DevTools, the tests, Lighthouse) copies
  // the script's whole stack at each line, which from inside a frame, deep in the game, cost
  // a slow phone a few milliseconds a line, in the frames where a play changes state.
  // The console is looked up at each line, not kept: a listener may be put in after this script.
  const pending = [];
  const flusher = new MessageChannel();
  function flush() {
    for (const [level, line] of pending.splice(0)) console[level](line);
  }
  flusher.port1.onmessage = flush;
  function later(level, line) {
    if (pending.push([level, line]) === 1) flusher.port2.postMessage(0);
  }
  // A page that goes away takes no timer with it: what is waiting is written as it goes.
  window.addEventListener('pagehide', flush);

  // A few of the game's options from the address (?seed=7&lang=zh-TW&ads=off), for tests and
  // for trying a language; nothing that reaches files.
  const kAddressOptions = ['seed', 'lang', 'ads'];
  const args = [];
  for (const [key, value] of new URLSearchParams(window.location.search)) {
    if (kAddressOptions.includes(key)) args.push('--' + key + '=' + value);
  }

  // A browser with WebGL turned off may have no WebGL interface at all (WebKit's setting): the
  // runtime's context check names the interface and would throw there. With a stand-in that
  // nothing is an instance of, the runtime finds no context and the game draws in software, as
  // in a browser that has the interface but no WebGL.
  if (typeof window.WebGLRenderingContext === 'undefined') {
    window.WebGLRenderingContext = function WebGLRenderingContext() {};
  }

  // Emscripten's loader reports the data's download as "... (done/total)".
  window.Module = {
    canvas: canvas,
    arguments: args,
    onAbort: failed,
    onExit: ended,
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
      // What the page, and the tests through it, may ask the running game: the one place
      // outside the game that reads it (the game's side is platform/web_probes.cpp).
      const ask = (fn, type, ...args) =>
        window.Module.ccall(fn, type, args.map(() => 'string'), args);
      window.pachinko = {
        shows: (name) => ask('pachinko_shows', 'number', name) === 1,
        time: () => ask('pachinko_time', 'number'),
        view: () => ask('pachinko_view', 'string').split(' ').map(Number),
        text: (name) => ask('pachinko_text', 'string', name),
        where: (name) => ask('pachinko_where', 'string', name),
        heap: () => ask('pachinko_heap', 'string'),
        buttons: () => ask('pachinko_buttons', 'string').split('\n').filter((n) => n),
        hit: (x, y) => window.Module.ccall('pachinko_hit', 'string', ['number', 'number'], [x, y]),
      };
    },
    // The game logs every level to standard error, tagged: only its errors are the console's.
    print: function (line) { later('log', line); },
    printErr: function (line) {
      if (!refusal && line.startsWith('pachinko: ')) refusal = line.slice('pachinko: '.length);
      if (line.startsWith('[ERROR]')) later('error', line);
      else if (line.startsWith('[WARN]')) later('warn', line);
      else later('log', line);
    },
  };
})();
