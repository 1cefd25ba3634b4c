// Where the page finds the build's files, and the worker (sw.js) that keeps them on the phone.
'use strict';

(function () {
  // This file sits beside game.js, in the build's folder (v/VERSION/ once finish-site.mjs has
  // placed them): the runtime asks for game.wasm and game.data there, not beside the page.
  const folder = document.currentScript.src;
  window.Module.locateFile = (path) => new URL(path, folder).href;

  // The worker is registered once the game runs, so that its fetch of the build's files finds
  // them in the browser's cache instead of competing with the page's own download of them.
  if (!('serviceWorker' in navigator)) return;
  const started = window.Module.onRuntimeInitialized;
  window.Module.onRuntimeInitialized = function () {
    if (started) started.apply(this, arguments);
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((e) => {
      console.warn('The game could not be kept for playing offline: ' + e.message);
    });
  };
})();
