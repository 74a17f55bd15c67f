// The offline cache of the web game. Each build stamps its own version and
// the integrity hash of each of its files below, so a new build installs a
// new cache and removes the old one: the game starts offline, and an update
// is never served stale for longer than one launch. The page registers this
// worker once the game has loaded, so installing takes the files the page
// has just downloaded from the browser's HTTP cache, after a check with the
// server, instead of downloading them again. Must not cache anything outside
// the build, nor another build's bytes.
'use strict';

const BUILD_VERSION = '@TOWER_BUILD_VERSION@';
const BUILD_FILES = @TOWER_BUILD_FILES@;  // file -> "sha256-…" of its bytes
const CACHE_PREFIX = 'tower-';
const CACHE_NAME = CACHE_PREFIX + BUILD_VERSION;
const PAGE = 'index.html';

// One file of this build. 'no-cache' lets the HTTP cache answer once the
// server confirms it holds the same version (a 304, no bytes); the integrity
// check refuses any other build's bytes, and then the server is asked
// again past every cache.
function fetchFile(url, integrity) {
  return fetch(new Request(url, { cache: 'no-cache', integrity }))
    .catch(() => fetch(new Request(url, { cache: 'reload', integrity })))
    .then((response) => {
      if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
      return response;
    });
}

// The address the page was opened at (say "./?test"): the HTTP cache holds
// the page under that address, not under "index.html".
function openedPageUrl() {
  const scope = new URL(self.registration.scope);
  return self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((windows) => {
    const opened = windows.map((client) => new URL(client.url)).find((url) => url.origin === scope.origin &&
      (url.pathname === scope.pathname || url.pathname === scope.pathname + PAGE));
    return opened ? opened.href : PAGE;
  });
}

function cacheBuild(cache) {
  return Promise.all(Object.entries(BUILD_FILES).map(([file, integrity]) => {
    const fetched = file === PAGE
      ? openedPageUrl().then((url) => fetchFile(url, integrity)).catch(() => fetchFile(PAGE, integrity))
      : fetchFile(file, integrity);
    return fetched.then((response) => cache.put(new Request(file), response));
  }));
}

self.addEventListener('install', (event) => {
  // A cache left half filled by a failed install is not kept.
  event.waitUntil(
    caches.open(CACHE_NAME)
      .then(cacheBuild)
      .catch((error) => caches.delete(CACHE_NAME).then(() => { throw error; }))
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
  const lookup = request.mode === 'navigate' ? PAGE : request;
  event.respondWith(
    caches.open(CACHE_NAME)
      .then((cache) => cache.match(lookup, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
