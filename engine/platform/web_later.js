// The page's side of the files that come after the start (engine/platform/web_later.cpp): what
// only the machines use is a second package beside game.data, machines.data with its index
// machines.json (web/CMakeLists.txt), fetched when the game asks (once the lobby shows). Its
// files are written into the assets folder in one go, between two frames, so the game finds
// none or all of them. While the game waits for them, the page's progress bar shows the
// download (Module.showProgress and setStatus, web/page.js).
(function () {
  var kIndex = 'machines.json';
  var kData = 'machines.data';
  var later = { state: 'none', done: 0, total: 0, shown: false };
  Module['pachinkoLater'] = later;

  function describe(e) {
    if (!e) return 'unknown error';
    return (e.name ? e.name + ': ' : '') + (e.message || String(e));
  }

  function report() {
    if (!later.shown || !Module['setStatus']) return;
    Module['setStatus']('Downloading data... (' + later.done + '/' + later.total + ')');
  }

  later.show = function (shown) {
    later.shown = shown;
    if (Module['showProgress']) Module['showProgress'](shown);
    report();
  };

  // Beside game.data, wherever the page keeps the build's files (a versioned folder), so the
  // two packages always come from one build and the offline worker holds both.
  function fetchOk(name) {
    var url = Module['locateFile'] ? Module['locateFile'](name, '') : name;
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + url);
      return response;
    });
  }

  // The package's bytes, counted as they come (after any compression the server applied).
  function readAll(response, total) {
    var bytes = new Uint8Array(total);
    var reader = response.body.getReader();
    function next() {
      return reader.read().then(function (part) {
        if (part.done) return bytes;
        if (later.done + part.value.length > total) throw new Error(kData + ' is longer than its index');
        bytes.set(part.value, later.done);
        later.done += part.value.length;
        report();
        return next();
      });
    }
    return next();
  }

  later.fetch = function () {
    if (later.state === 'arriving' || later.state === 'here') return;
    later.state = 'arriving';
    later.done = 0;
    later.total = 0;
    var files;
    fetchOk(kIndex).then(function (response) {
      return response.json();
    }).then(function (index) {
      files = index.files;
      if (!Array.isArray(files)) throw new Error(kIndex + ' lists no files');
      files.forEach(function (f) {
        if (typeof f.filename !== 'string' || f.filename.indexOf('/assets/') !== 0 ||
            f.filename.indexOf('/../') >= 0 || !(f.start >= 0 && f.end >= f.start)) {
          throw new Error(kIndex + ' has an entry outside the assets: ' + JSON.stringify(f));
        }
        later.total = Math.max(later.total, f.end);
      });
      return fetchOk(kData);
    }).then(function (response) {
      return readAll(response, later.total);
    }).then(function (bytes) {
      if (later.done !== later.total) {
        throw new Error(kData + ' is cut off (' + later.done + ' of ' + later.total + ' bytes)');
      }
      files.forEach(function (f) {
        var slash = f.filename.lastIndexOf('/');
        FS.mkdirTree(f.filename.substring(0, slash));
        FS.writeFile(f.filename, bytes.subarray(f.start, f.end));
      });
      later.state = 'here';
      err('[INFO] DATA: ' + files.length + ' files of ' + kData + ' are here (' + later.total + ' bytes)');
    }).catch(function (e) {
      later.state = 'failed';
      err('[WARN] DATA: ' + kData + ' could not be loaded (' + describe(e) + ')');
    });
  };
})();
