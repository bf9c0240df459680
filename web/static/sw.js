// Offline start: every file of one build is cached together when this worker installs, and
// served from that cache. A new build changes the stamp below, so the browser installs a new
// worker with the new files as a whole: a page never mixes the script of one build with the
// WebAssembly of another.
"use strict";

const kCache = "confetti-drive-@BUILD_STAMP@";
const kFiles = ["./", "index.html", "page.js", "page.css", "manifest.webmanifest",
  "confetti-drive.js", "confetti-drive.wasm", "confetti-drive.data",
  "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
