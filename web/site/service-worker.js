'use strict';
// Keeps the page's own files, so that once visited the page opens and converts offline. The
// cache's name changes with each build (scripts/build-web.sh puts the files' hash in place of
// ZQV_BUILD), so that a new build replaces the old files whole.
const kCache = 'zqv2grid-ZQV_BUILD';
const kFiles = ['./', './index.html', './style.css', './page.js', './worker-source.js',
                './manifest.webmanifest', './zqv2grid.svg', './zqv2grid-192.png',
                './zqv2grid-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache; anything else as the network has it.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((kept) => kept || fetch(event.request)));
});
