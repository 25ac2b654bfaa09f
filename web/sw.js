// Mirrowend's service worker: keeps every file of this version in the cache, so that the
// installed game starts and plays with the network off. The page has put what it fetched there
// already, and an older version's copy may hold the rest: the install fetches only what is still
// missing. Fingerprinted files come from the cache
// first; the page (which holds the file list) from the network when there is one, so a new version is
// seen, else from the cache.
'use strict';
const CACHE = 'mirrowend-@VERSION@';
const PRECACHE = @PRECACHE@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then(async (cache) => {
      // A file named by its content that an older version kept is the same file.
      const missing = [];
      for (const url of PRECACHE) {
        if (await cache.match(url, { ignoreSearch: true })) continue;
        const old = url !== './' && (await caches.match(url, { ignoreSearch: true }));
        if (old) await cache.put(url, old);
        else missing.push(url);
      }
      await cache.addAll(missing);
    })
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('mirrowend-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const path = new URL(request.url).pathname;
  const changing = request.mode === 'navigate' || path.endsWith('/') || path.endsWith('/index.html');
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    if (changing) {
      try {
        const fresh = await fetch(request, { cache: 'no-cache' });
        if (fresh.ok) cache.put(request, fresh.clone());
        return fresh;
      } catch (e) {
        return (await cache.match(request, { ignoreSearch: true })) || Response.error();
      }
    }
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    const fresh = await fetch(request);
    if (fresh.ok) cache.put(request, fresh.clone());
    return fresh;
  }));
});
