// Keeps the page working offline after the first visit (network first, the cache when there is
// no network) and serves every response cross-origin isolated, so the app's threads can run
// whatever the server sends.
'use strict';
const CACHE = 'quillo14';
// Both builds: the first visit may run one and the next ones the other.
const FILES = ['./', 'index.html', 'page.js', 'quillo14-data.js', 'quillo14.data', 'quillo14.js',
               'quillo14.wasm', 'quillo14.worker.js', 'quillo14-st.js', 'quillo14-st.wasm',
               'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

function isolated(response) {
  if (!response || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((c) => c.put(request, copy));
    }
    return isolated(response);
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((hit) => hit ? isolated(hit) : Response.error())));
});
