// The game kept on the phone: every file of one build in one cache, named by the build's
// version, so a second visit starts and plays with no network. finish-site.mjs writes the
// build's version and files in below; a new build is a new worker file, which the browser
// installs beside the running one (the whole set, or none of it) and starts only once
// no page of the old build is open: the game never changes under a player's hands.
'use strict';

const kBuild = '__BUILD__';  // { version, files }: written by finish-site.mjs
const kCache = 'pachinko-' + kBuild.version;
const kFolder = new URL('./', self.location).pathname;

// The whole build or none of it: a file that does not come, or a page of another build (the
// server updated again meanwhile), fails the install, and the running build stays.
async function keepBuild() {
  const answers = await Promise.all(kBuild.files.map(async (file) => {
    // A versioned file (v/VERSION/...) never changes, so the copy the page just fetched will
    // do; the few others are asked of the server again.
    const answer = await fetch(file, { cache: file.startsWith('v/') ? 'default' : 'no-cache' });
    if (!answer.ok) throw new Error(`${file}: ${answer.status}`);
    return answer;
  }));
  const page = await answers[kBuild.files.indexOf('index.html')].clone().text();
  if (!page.includes(`<meta name="pachinko-build" content="${kBuild.version}">`)) {
    throw new Error(`the server's page is not of build ${kBuild.version}`);
  }
  const cache = await caches.open(kCache);
  try {
    await Promise.all(answers.map((answer, i) => cache.put(kBuild.files[i], answer)));
  } catch (e) {
    await caches.delete(kCache);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(keepBuild()));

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
