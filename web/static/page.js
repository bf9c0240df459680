// The phone page around the game: loading bar, full screen and landscape on the first tap, a
// render scale for dense screens, persistent storage and the offline cache.
"use strict";

(function () {
  // A 3x screen drawn at 3x costs nine times the pixels of 1x for little visible gain; the game
  // draws at most this many pixels per CSS pixel (the page may ask for another with ?scale=).
  const kMaxRenderScale = 1.5;
  const asked = Number(new URLSearchParams(location.search).get("scale"));
  const deviceRatio = window.devicePixelRatio || 1;
  const renderScale = asked > 0 ? Math.min(asked, deviceRatio) : Math.min(deviceRatio, kMaxRenderScale);
  // SDL sizes its drawing buffer from devicePixelRatio; it sees the render scale instead.
  Object.defineProperty(window, "devicePixelRatio", { get: () => renderScale, configurable: true });

  const body = document.body;
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");

  function fail(message) {
    document.getElementById("failed-text").textContent = message;
    body.classList.add("failed");
  }

  window.addEventListener("error", (event) => {
    if (!body.classList.contains("started")) fail(String(event.message || event));
  });

  // The first tap may enter full screen and lock landscape; where the browser refuses, the page
  // keeps its "turn your phone" screen for upright phones.
  function enterGame() {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request && !document.fullscreenElement) {
      Promise.resolve(request.call(root, { navigationUI: "hide" }))
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
  }
  window.addEventListener("pointerup", enterGame, { once: true });
  window.addEventListener("touchend", enterGame, { once: true });

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => {
      if (!granted) console.info("confetti-drive: storage is best-effort; the browser may clear it");
    });
  }

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((error) => {
      console.warn("confetti-drive: no offline start:", error);
    });
  }

  window.Module = window.Module || {};
  const Module = window.Module;
  Module.canvas = document.getElementById("canvas");
  Module.renderScale = renderScale;
  // Emscripten reports the data download as "Downloading data... (done/total)".
  Module.setStatus = function (status) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || "");
    if (m) {
      fill.style.width = Math.round((100 * Number(m[1])) / Math.max(1, Number(m[2]))) + "%";
      text.textContent = "Loading…";
    } else if (status) {
      text.textContent = status.replace(/\.\.\.$/, "…");
    }
  };
  Module.onRuntimeInitialized = function () {
    fill.style.width = "100%";
    body.classList.add("started");
    window.confettiStartedAt = performance.now();
  };
  Module.onAbort = function (what) {
    fail("The game stopped: " + what);
  };
  Module.print = (line) => console.log(line);
  Module.printErr = (line) => console.warn(line);
  // Runs scenario-script lines against the running game (tests and replays); returns the
  // runner's output and exit code.
  window.confettiScript = (lines) => Module.ccall("confetti_script", "string", ["string"], [lines]);
  // Where the UI element at `path` is on the page, in CSS pixels ({left, top, right, bottom});
  // null when there is none.
  window.confettiScreenRect = function (path) {
    const canvas = Module.canvas;
    const answer = Module.ccall("confetti_screen_rect", "string", ["string", "number", "number"],
      [path, canvas.clientWidth, canvas.clientHeight]);
    if (!answer) return null;
    const [left, top, right, bottom] = answer.split(" ").map(Number);
    return { left, top, right, bottom };
  };
})();
