// Keeps the game playable offline: the whole game is cached when the worker
// installs, and every request is answered from that cache first. The cache
// is named after the build, so a new build replaces it.
'use strict';
const CACHE = 'astrorescue-@BUILD@';
const FILES = ['./', 'index.html', 'app.js', 'audio.js', 'replays.js', 'astrorescue.js', 'astrorescue.wasm', 'astrorescue.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
