// One tab of the game plays at a time (engine/platform/web_prefs.js asks before it loads the
// stored balance). Every tab keeps the whole balance in memory and saves it whole, so two tabs
// playing side by side would each save over the other's coins. The tab that plays holds the
// play; another one waits, says so, and starts by itself once the first tab closes, or at once
// when the player asks for it there: the playing tab is asked to stop, and gives the play up
// only once its last save is stored, so the next one loads the balance it ended with.
//
// The play is a Web Lock where the browser has them (a closed or crashed tab gives it up at
// once). Without them, the tabs settle it among themselves over a BroadcastChannel: the tab
// that plays answers every tab that asks. A browser with neither cannot tell one tab from
// another: each tab plays as before.
(function () {
  var kName = 'pachinko-play';
  // How long a tab waits for the lock (or for an answer from the playing tab) before it says
  // that the game is open elsewhere: long enough for a reloaded page's old document to let go.
  var kQuietMs = 1000;
  // Set for the reload that a stopped tab's "Play here" makes: the new page asks for the play
  // at once.
  var kTakeOverKey = 'pachinko-take-over';

  var channel = null;
  try {
    if (typeof BroadcastChannel == 'function') channel = new BroadcastChannel(kName);
  } catch (e) {
    channel = null;
  }
  var locks = typeof navigator != 'undefined' && navigator.locks && navigator.locks.request ?
      navigator.locks : null;

  var me = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var tabs = {
    playing: false,   // this tab holds the play
    giveBack: null,   // lets go of the held play
    handOver: null,   // set by the store: stop, then call its argument once all is stored
  };
  Module['pachinkoTabs'] = tabs;

  function post(kind) {
    if (channel) channel.postMessage({ kind: kind, from: me });
  }

  // --- without Web Locks: ask, and the playing tab answers ---
  var asking = null;  // { lost } while this tab asks who plays
  var nextAsk = null; // while another tab plays: { timer, now() } for the next time this one asks

  function askWhoPlays(granted, busy) {
    nextAsk = null;
    asking = { lost: false };
    post('who');
    setTimeout(function () {
      var lost = asking.lost;
      asking = null;
      if (!lost) {
        tabs.giveBack = function () { post('released'); };
        return granted();
      }
      busy();
      // Asked again and again, not only when the playing tab says it let go: a tab that
      // crashed says nothing, and a word may come while this one is still asking.
      function again() {
        clearTimeout(nextAsk.timer);
        askWhoPlays(granted, busy);
      }
      nextAsk = { timer: setTimeout(again, kQuietMs), now: again };
    }, kQuietMs);
  }

  function heard(e) {
    var m = e.data || {};
    if (m.from === me) return;
    if (m.kind === 'who') {
      if (tabs.playing) post('mine');
      // Two tabs that ask at once: the one with the smaller name goes first.
      else if (asking) post('asking');
    } else if (asking && (m.kind === 'mine' || (m.kind === 'asking' && m.from < me))) {
      asking.lost = true;
    } else if (m.kind === 'released' && nextAsk) {
      nextAsk.now();
    } else if (m.kind === 'release' && tabs.playing && tabs.handOver) {
      var handOver = tabs.handOver;
      tabs.handOver = null;
      handOver(function () {
        tabs.playing = false;
        var giveBack = tabs.giveBack;
        tabs.giveBack = null;
        if (giveBack) giveBack();
      });
    }
  }
  if (channel) channel.onmessage = heard;

  // A tab without locks that closes while it plays tells the ones that wait. Kept for the
  // browser's back button and shown again, it may no longer be the one that plays: it starts
  // over and asks.
  window.addEventListener('pagehide', function () {
    if (tabs.playing && !locks) post('released');
  });
  window.addEventListener('pageshow', function (e) {
    if (e.persisted && tabs.playing && !locks) location.reload();
  });

  // Calls granted() once this tab holds the play (at once where nothing can be told), after
  // busy() when another tab holds it first.
  tabs.take = function (granted, busy) {
    function play() {
      tabs.playing = true;
      granted();
    }
    if (!channel) return play();
    var shown = false;
    function say() {
      if (shown || tabs.playing) return;
      shown = true;
      busy();
    }
    // A page the browser refuses its locks (a sandboxed frame) does as one without them.
    function withoutLocks(e) {
      if (tabs.playing) return;
      err('[INFO] PREFS: no lock for the play (' + e + '); the tabs settle it among themselves');
      locks = null;
      askWhoPlays(play, say);
    }
    if (!locks) return askWhoPlays(play, say);
    try {
      locks.request(kName, function () {
        play();
        return new Promise(function (done) { tabs.giveBack = done; });
      }).catch(withoutLocks);
    } catch (e) {
      return withoutLocks(e);
    }
    setTimeout(function () {
      if (locks) say();  // without them, the asking says it
    }, kQuietMs);
  };

  // "Play here": the playing tab is asked to stop. This tab's own wait goes on and ends once it
  // has let go.
  tabs.askForPlay = function () { post('release'); };

  // "Play here" in a tab whose game has stopped: it starts again from the loading screen and
  // asks at once.
  tabs.reloadToPlay = function () {
    try {
      sessionStorage.setItem(kTakeOverKey, '1');
    } catch (e) {
      // Without session storage the reloaded page waits, and shows its own "Play here".
    }
    location.reload();
  };

  tabs.wantsPlay = function () {
    try {
      var want = sessionStorage.getItem(kTakeOverKey) === '1';
      sessionStorage.removeItem(kTakeOverKey);
      return want;
    } catch (e) {
      return false;
    }
  };
})();
