// The book's service worker: after one visit the page opens and plays without the server. The
// cache is named after a hash of every file of this build, so a new build installs into a cache
// of its own and waits beside the old one until the page lets it take over (when the child is on
// the splash or the menu, or the book is next opened); then the old cache goes whole.
const CACHE = "@CACHE@";
// The page and its scripts are written at install. The scene packs are the page's loader's
// business: it keeps each in this cache as it arrives and looks there first. So are the word
// aligner's files (align/), which the page fetches, checks and keeps here once the recording screen
// opens: they are served from here when they are kept, so that the aligner's worker starts offline.
const SHELL = ["@SHELL@"];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(SHELL.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('storybook-') && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const name = request.mode === 'navigate' ? 'index.html'
    : url.pathname.slice(new URL(self.registration.scope).pathname.length);
  if (name.startsWith('align/')) {
    event.respondWith(caches.open(CACHE).then(function (cache) {
      return cache.match(request).then(function (hit) { return hit || fetch(request); });
    }));
    return;
  }
  if (SHELL.indexOf(name) < 0 && request.mode !== 'navigate') return;
  // The page itself is kept under its file name.
  const key = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: request.mode === 'navigate' }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok) cache.put(key, response.clone());
        return response;
      });
    });
  }));
});
