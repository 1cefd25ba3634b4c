// The page's side of the stored preferences (engine/platform/web_prefs.cpp): the folder /store
// is kept in the browser's IndexedDB. Before the game starts, what the last visit stored is
// copied in (the start waits for it, and for its turn: web_tabs.js); after each save the game
// makes, the folder is copied back. A browser that keeps nothing (a private window, storage
// turned off, storage that does not answer) leaves /store unused and the reason in
// pachinkoStore.problem: the game says so once and plays in memory, and so does the page.
//
// What the page shows goes through Module.pachinkoNotice(kind, act) where the page has one:
// 'unkept' (this visit's progress is not kept), 'elsewhere' (another tab plays; act asks for
// the play), 'waiting' (asked; act asks again), 'moved' (the game stopped here because another
// tab took it; act takes it back), '' (nothing to say).
(function () {
  var kFolder = '/store';
  // How long the start waits for the browser's storage, and a stop for the last save to be
  // stored. A storage that never answers would otherwise hold the loading screen for ever.
  var kStorageWaitMs = 4000;
  var store = {
    problem: '',
    busy: false,     // a copy to IndexedDB is on its way
    again: false,    // a save came while it was: one more copy when it is done
    waiting: [],     // what waits for the last save to be stored
    warned: false,
    gone: false,     // the game went over to another tab: nothing of this one is stored
  };
  Module['pachinkoStore'] = store;

  function describe(e) {
    if (!e) return 'unknown error';
    return (e.name ? e.name + ': ' : '') + (e.message || String(e));
  }

  function say(kind, act) {
    var notice = Module['pachinkoNotice'];
    if (notice) notice(kind, act);
  }

  // Before the game starts: the game reads the problem and plays in memory.
  function playInMemory(why) {
    store.problem = why;
    say('unkept');
  }

  store.flush = function () {
    if (store.problem || store.gone) return;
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
        say('unkept');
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

  // Runs `fn` once every save so far is in storage (or could not be, or the storage has not
  // answered for kStorageWaitMs).
  store.whenStored = function (fn) {
    if (!store.busy) return fn();
    var done = false;
    function once() {
      if (done) return;
      done = true;
      fn();
    }
    store.waiting.push(once);
    setTimeout(once, kStorageWaitMs);
  };

  var tabs = Module['pachinkoTabs'];

  function playHere() {
    tabs.askForPlay();
    say('waiting', playHere);
  }

  // Another tab asks for the game: it stops here for good, and the play goes over once every
  // save of this tab is stored, so the other tab loads the balance this one ended with.
  function handOver(done) {
    if (!Module['calledRun']) {
      addRunDependency('pachinko-moved');  // still loading: it never starts here
    } else {
      try {
        Module['ccall']('pachinko_stop', null, [], []);
      } catch (e) {
        // A game that failed has stopped already; the play goes over all the same.
      }
    }
    say('moved', tabs.reloadToPlay);
    store.whenStored(function () {
      store.gone = true;
      done();
    });
  }

  // This tab's turn: what the last visit stored is copied in. If storage answers after the
  // game started without it, what it brings stays unused and nothing of this visit is copied
  // back: the balance kept there is neither replaced by the first-start one this visit plays
  // from, nor does it change the balance on screen.
  function load() {
    say('');
    var settled = false;
    function settle(problem) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (problem) playInMemory(problem);
      removeRunDependency('pachinko-store');
    }
    var timer = setTimeout(function () {
      settle('its storage did not answer within ' + kStorageWaitMs / 1000 + ' s');
    }, kStorageWaitMs);
    try {
      FS.syncfs(true, function (e) {
        if (!settled) return settle(e ? describe(e) : '');
        err('[INFO] PREFS: the browser\'s storage answered late (' + (e ? describe(e) : 'ok') +
            '); this visit goes on in memory and leaves the stored balance as it was');
      });
    } catch (e) {
      settle(describe(e));
    }
  }

  function mountAndLoad() {
    try {
      // Without IndexedDB the file system's own lookup would abort the whole page.
      if (typeof indexedDB == 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mkdir(kFolder);
      FS.mount(IDBFS, {}, kFolder);
    } catch (e) {
      // Nothing is kept, so nothing of another tab can be lost: no turn to wait for.
      return playInMemory(describe(e));
    }
    addRunDependency('pachinko-store');
    tabs.handOver = handOver;
    tabs.take(load, function () { say('elsewhere', playHere); });
    if (tabs.wantsPlay() && !tabs.playing) playHere();
  }

  if (!Module['preRun']) Module['preRun'] = [];
  else if (typeof Module['preRun'] == 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(mountAndLoad);
})();
