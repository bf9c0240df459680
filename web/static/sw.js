// Offline start: the game's files are kept in a cache and served from it; each visit online
// fetches them again in the background, so the next start has the newest build.
"use strict";

const kCache = "confetti-drive";
const kFiles = ["./", "index.html", "page.js", "page.css", "manifest.webmanifest",
  "confetti-drive.js", "confetti-drive.wasm", "confetti-drive.data",
  "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((cached) => {
      const fresh = fetch(request).then((response) => {
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
      if (cached) {
        fresh.catch(() => {});
        return cached;
      }
      return fresh;
    })));
});
