// The page's offline worker: the whole site (the page, the program and its
// data) precached under the version of the build that made it, so the page
// starts without a network. The browser looks at this file again on every
// visit; a changed one (a new build) precaches the new site beside the old
// and takes over from the old worker at once, dropping the old cache. A page
// running then goes on with the program it loaded (it holds all of it, and
// loads nothing more from the site): the new version starts with the page's
// next start, never under a drawing in progress.
'use strict';
const Version = '@TELMOX_SITE_VERSION@';
const Files = [@TELMOX_SITE_FILES@];
const CacheName = 'telmox-' + Version;

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so the files are this version's.
  event.waitUntil(caches.open(CacheName).then((cache) =>
    cache.addAll(Files.map((file) => new Request(file, { cache: 'reload' })))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('telmox-') && n !== CacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The site's files from the cache; the page under any address of its own
// (?open=, ?adapter=) is the one page. Anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CacheName)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request)));
});
