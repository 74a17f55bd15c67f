// The offline cache of the web game. Each build stamps its own version and
// file list below, so a new build installs a new cache and removes the old
// one: the game starts offline, and an update is never served stale for
// longer than one launch. Must not cache anything outside the build.
'use strict';

const BUILD_VERSION = '@TOWER_BUILD_VERSION@';
const BUILD_FILES = @TOWER_BUILD_FILES@;
const CACHE_PREFIX = 'tower-';
const CACHE_NAME = CACHE_PREFIX + BUILD_VERSION;

self.addEventListener('install', (event) => {
  // 'reload' skips the HTTP cache, so the new cache holds the new files.
  const requests = BUILD_FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(
    caches.open(CACHE_NAME)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A page navigation is answered with the cached page, whatever its query.
  const lookup = request.mode === 'navigate' ? './index.html' : request;
  event.respondWith(
    caches.open(CACHE_NAME)
      .then((cache) => cache.match(lookup, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
