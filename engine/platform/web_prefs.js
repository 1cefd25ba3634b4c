// The page's side of the stored preferences (engine/platform/web_prefs.cpp): the folder /store
// is kept in the browser's IndexedDB. Before the game starts, what the last visit stored is
// copied in (the start waits for it); after each save the game makes, the folder is copied
// back. A browser that keeps nothing (a private window, storage turned off) leaves /store
// unused and the reason in pachinkoStore.problem: the game says so once and plays in memory.
(function () {
  var kFolder = '/store';
  var store = {
    problem: '',
    busy: false,     // a copy to IndexedDB is on its way
    again: false,    // a save came while it was: one more copy when it is done
    waiting: [],     // what waits for the last save to be stored
    warned: false,
  };
  Module['pachinkoStore'] = store;

  function describe(e) {
    if (!e) return 'unknown error';
    return (e.name ? e.name + ': ' : '') + (e.message || String(e));
  }

  store.flush = function () {
    if (store.problem) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function (e) {
      store.busy = false;
      if (e && !store.warned) {
        store.warned = true;
        err('[WARN] PREFS: the balance could not be kept in the browser\'s storage (' +
            describe(e) + '); it is kept only until the page closes');
      }
      if (store.again) {
        store.again = false;
        store.flush();
        return;
      }
      var waiting = store.waiting.splice(0);
      waiting.forEach(function (fn) { fn(); });
    });
  };

  // Runs `fn` once every save so far is in storage (or could not be).
  store.whenStored = function (fn) {
    if (store.busy) store.waiting.push(fn);
    else fn();
  };

  function mountAndLoad() {
    try {
      // Without IndexedDB the file system's own lookup would abort the whole page.
      if (typeof indexedDB == 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mkdir(kFolder);
      FS.mount(IDBFS, {}, kFolder);
    } catch (e) {
      store.problem = describe(e);
      return;
    }
    addRunDependency('pachinko-store');
    var answered = false;
    function loaded(e) {
      if (answered) return;
      answered = true;
      if (e) store.problem = describe(e);
      removeRunDependency('pachinko-store');
    }
    try {
      FS.syncfs(true, loaded);
    } catch (e) {
      loaded(e);
    }
  }

  if (!Module['preRun']) Module['preRun'] = [];
  else if (typeof Module['preRun'] == 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(mountAndLoad);
})();
