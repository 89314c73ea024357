// The book's service worker: after one visit the page opens and plays without the server. The
// cache is named after a hash of every file of this build, so a new build installs into a cache
// of its own, takes over once all of its page is there, and the old cache goes whole.
const CACHE = "@CACHE@";
// The page and its scripts are written at install; the scene packs as they arrive.
const SHELL = ["@SHELL@"];
const FILES = ["@FILES@"];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(SHELL.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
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
  // The page itself is kept under its file name.
  const key = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: request.mode === 'navigate' }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        // Files of this build are kept as they pass; a file of another build never is.
        const name = request.mode === 'navigate' ? 'index.html'
          : url.pathname.slice(new URL(self.registration.scope).pathname.length);
        if (response.ok && FILES.indexOf(name) >= 0) {
          cache.put(key, response.clone());
        }
        return response;
      });
    });
  }));
});
