// Keeps the page playable offline: the first load is stored when the worker installs, and every
// song's music the first time it is fetched. A new build (a new worker file) starts a new store.
"use strict";

const STORE = "gamehall-BUILD_ID";
const FIRST_LOAD = ["./", "index.html", "page.js", "gamehall.data.js", "gamehall.data", "index.js", "index.wasm",
                    "manifest.webmanifest", "icon-128.png", "icon-256.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(STORE).then((store) => store.addAll(FIRST_LOAD)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== STORE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The stored copy first; what is not stored comes from the network, and a song is kept.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  event.respondWith(caches.open(STORE).then(async (store) => {
    const kept = await store.match(event.request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(event.request);
    if (response.ok && url.pathname.includes("/songs/")) await store.put(event.request, response.clone());
    return response;
  }));
});
