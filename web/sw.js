// The game kept on the phone: every file of one build in one cache, named by the build's
// version, so a second visit starts and plays with no network. finish-site.mjs writes the
// build's version and files in below; a new build is a new worker file, which the browser
// installs beside the running one (the whole set fetched, or none of it) and starts only once
// no page of the old build is open: the game never changes under a player's hands.
'use strict';

const kBuild = '__BUILD__';  // { version, files }: written by finish-site.mjs
const kCache = 'pachinko-' + kBuild.version;
const kFolder = new URL('./', self.location).pathname;

self.addEventListener('install', (event) => {
  // A versioned file (v/VERSION/...) never changes, so the copy the page just fetched will
  // do; the few others are asked of the server again.
  const requests = kBuild.files.map(
    (f) => new Request(f, { cache: f.startsWith('v/') ? 'default' : 'no-cache' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('pachinko-') && n !== kCache).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin ||
      !url.pathname.startsWith(kFolder)) {
    return;
  }
  const path = url.pathname.slice(kFolder.length);
  let key;
  // The page with any options (?seed=...) is the one page.
  if (request.mode === 'navigate' && (path === '' || path === 'index.html')) key = 'index.html';
  else if (kBuild.files.includes(path)) key = path;
  else return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(key))
    .then((kept) => kept || fetch(request)));
});
