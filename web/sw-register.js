// Keeps the game on the phone (sw.js). The worker is registered once the game runs, so that its
// fetch of the build's files finds them in the browser's cache instead of competing with the
// page's own download of them.
'use strict';

(function () {
  if (!('serviceWorker' in navigator)) return;
  const started = window.Module.onRuntimeInitialized;
  window.Module.onRuntimeInitialized = function () {
    if (started) started.apply(this, arguments);
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((e) => {
      console.warn('The game could not be kept for playing offline: ' + e.message);
    });
  };
})();
