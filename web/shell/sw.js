// Keeps the game playable offline. The page's own files are cached when the
// worker installs, each fetched past every HTTP cache (`cache: 'reload'`),
// so a new build's cache never holds a file of the old one, whatever the
// host lets browsers keep. Tracks of music are fetched when the game first
// plays them, another language's pictures when that language is first used,
// and kept in the same cache from then on. Every request is
// answered from the cache first. The cache is named after the build, so a
// new build replaces it.
'use strict';
const CACHE = 'astrorescue-@BUILD@';
const FILES = ['./', 'index.html', 'app.js', 'audio.js', 'store.js', 'replays.js', 'kept-replays.js', 'watch-link.js',
               'online.js', 'astrorescue.js', 'astrorescue.wasm', 'astrorescue.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
const RUNTIME = /\/(music\/[^/]+\.ogg|lang\/[^/]+)$/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// A track's whole file, fresh from the host, kept once it arrived whole.
function fetchAndKeep(request) {
  return fetch(new Request(request.url, { cache: 'reload' })).then((response) => {
    if (response.ok && response.status === 200) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request.url, copy)).catch(() => {});
    }
    return response;
  });
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The leaderboard server's answers are the page's client's business (online.js), never cached.
  if (new URL(event.request.url).pathname.startsWith('/api/')) return;
  const keeps = RUNTIME.test(new URL(event.request.url).pathname);
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || (keeps ? fetchAndKeep(event.request) : fetch(event.request))));
});
