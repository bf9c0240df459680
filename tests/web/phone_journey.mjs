// The web build in Debian's headless Chromium as an emulated phone: consent, the menu, a career
// level driven by touch, a parking bay reached by a script, then a reload and a browser restart
// that keep the coins and the consent. Screenshots are checked by the desktop journeys' checker.
//
//   node phone_journey.mjs --site build/web/site --out DIR [--chromium /usr/bin/chromium]
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, word, i, all) => {
  if (word.startsWith("--")) pairs.push([word.slice(2), all[i + 1]]);
  return pairs;
}, []));
const site = path.resolve(args.site || path.join(repo, "build/web/site"));
const out = path.resolve(args.out || path.join(repo, "build/web/phone-journey"));
const chromium = args.chromium || "/usr/bin/chromium";
fs.mkdirSync(out, { recursive: true });

// A mid-sized phone held in landscape.
const kPhone = {
  viewport: { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
    isLandscape: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/130.0 Mobile Safari/537.36",
};
const kTimeout = 60000;
const figures = {};
const failures = [];

function check(held, what) {
  console.log(`${held ? "ok" : "FAILED"}: ${what}`);
  if (!held) failures.push(what);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function serve() {
  const server = spawn("python3", [path.join(repo, "tools/serve-web"), site, "--port", "0"],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const size = /first visit: ([\d.]+) MB/.exec(text);
      const address = /serving (http:\/\/\S+)/.exec(text);
      if (size && address) {
        figures["first visit, compressed (MB)"] = Number(size[1]);
        resolve({ server, address: address[1] });
      }
    });
    server.on("exit", (code) => reject(new Error(`the web server stopped (${code})`)));
  });
}

async function launch(profile) {
  const flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--no-default-browser-check", `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, args: flags, headless: true });
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") console.log(`page console: ${message.text()}`);
  });
  await page.emulate(kPhone);
  // Every width the loading bar shows, from the page's first moment.
  await page.evaluateOnNewDocument(() => {
    window.confettiLoadingWidths = [];
    document.addEventListener("DOMContentLoaded", () => {
      const fill = document.getElementById("loading-fill");
      new MutationObserver(() => window.confettiLoadingWidths.push(fill.style.width))
        .observe(fill, { attributes: true });
    });
  });
  return { browser, page };
}

// Script lines against the running game: [exit code, output].
async function script(page, lines) {
  const answer = await page.evaluate((text) => window.confettiScript(text), lines);
  const newline = answer.indexOf("\n");
  return [Number(answer.slice(0, newline)), answer.slice(newline + 1)];
}

async function holds(page, lines) {
  return (await script(page, lines))[0] === 0;
}

async function waitFor(page, lines, seconds, what) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await holds(page, lines)) return true;
    await sleep(100);
  }
  check(false, `${what} within ${seconds} s (${(await script(page, lines))[1].trim()})`);
  return false;
}

// The stored value of an int key, read from the answer of an expectation that cannot hold.
async function storedInt(page, key) {
  const [, output] = await script(page, `expect prefs ${key} -2147483648`);
  const found = /found (-?\d+)/.exec(output);
  return found ? Number(found[1]) : 0;
}

// Where the object at `ref` is ("x y z"), read from the answer of an expectation that cannot hold.
async function position(page, ref) {
  const [, output] = await script(page, `expect position ${ref} 1e9 1e9 1e9`);
  const found = /found (\S+ \S+ \S+)/.exec(output);
  return found ? found[1] : "nowhere";
}

async function open(page, address) {
  const started = Date.now();
  await page.goto(address, { waitUntil: "load" });
  await page.waitForFunction(() => document.body.classList.contains("started") ||
    document.body.classList.contains("failed"), { timeout: kTimeout });
  const failed = await page.evaluate(() => document.body.classList.contains("failed") &&
    document.getElementById("failed-text").textContent);
  if (failed) throw new Error(`the game did not start: ${failed}`);
  return started;
}

// The centre of the UI element at `ref` on the page, in CSS pixels.
async function centreOf(page, ref) {
  const r = await page.evaluate((p) => window.confettiScreenRect(p), ref);
  if (!r) throw new Error(`no UI element at ${ref}`);
  return { x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 };
}

async function tap(page, ref) {
  const at = await centreOf(page, ref);
  await page.touchscreen.tap(at.x, at.y);
}

// Several fingers at once, as a player steers while holding the accelerator: each entry of
// `fingers` is a UI path held down for `seconds`.
async function hold(page, fingers, seconds) {
  const session = await page.createCDPSession();
  const points = [];
  for (const [id, ref] of fingers.entries()) {
    const at = await centreOf(page, ref);
    points.push({ x: at.x, y: at.y, id });
    await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
  }
  await sleep(seconds * 1000);
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

// The game's frame intervals over `seconds`, measured by animation frames in the page.
async function frameIntervals(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (t - times[0] < ms) requestAnimationFrame(step);
      else resolve(times.slice(1).map((v, i) => v - times[i]));
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
}

// A screenshot of the whole page at one pixel per CSS pixel, checked as the desktop journeys
// check theirs; `extra` holds more of the checker's options.
async function shot(page, name, kind, extra = []) {
  const file = path.join(out, `${name}.png`);
  const { width, height } = page.viewport();
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width, height,
    scale: 1 / kPhone.viewport.deviceScaleFactor } });
  const checker = [path.join(repo, "tests/desktop_journeys/check_screenshots.py"), kind, file,
    ...extra];
  try {
    execFileSync("python3", checker, { stdio: "inherit" });
    check(true, `screenshot ${name}.png`);
  } catch {
    check(false, `screenshot ${name}.png`);
  }
  return file;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function firstVisit(page, address) {
  const started = await open(page, address);
  figures["page load to first frame (ms)"] = Date.now() - started;
  // The simulated networks fill nothing: no full-screen ad waits for a close that this journey
  // does not test (the desktop's ad overlay tests do).
  await script(page, "ads fill off");
  await waitFor(page, "expect scene 0\nexpect active /Canvas/PolicyPanel", 20, "the consent panel");
  await sleep(300);
  await shot(page, "consent", "menu");
  const widths = await page.evaluate(() => window.confettiLoadingWidths);
  check(widths.some((w) => w !== "100%" && w !== "0%") && widths.at(-1) === "100%",
    `the loading bar filled up (${widths.join(" ")})`);
  // A 2.625x phone draws at the page's render scale of 1.5, not at 2.625.
  const scale = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  check(Math.abs(scale - 1.5) < 0.01, `drawn at render scale 1.5 (${scale.toFixed(3)})`);
  const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
  // Headless Chromium lets any page play; a phone holds the sound until the first touch, as
  // this suspended context does.
  await page.evaluate(() => Module.SDL2?.audioContext?.suspend());
  const silent = await audio();
  await tap(page, "/Canvas/PolicyPanel/AcceptButton");
  check(await waitFor(page, 'expect prefs Policy "Y"', 5, "consent stored"), "consent by touch");
  check(silent === "suspended" && await audio() === "running",
    `sound starts on the first tap (${silent} -> ${await audio()})`);
  await waitFor(page, "expect scene 1\nexpect active /Canvas/MainPanel/PlayButton", 20, "the menu");
  await sleep(500);
  await shot(page, "menu", "menu");
}

// From the menu by touch: Play, a mode, its first level, until the level's scene is loaded.
async function chooseLevel(page, modeButton, panel, level, scene) {
  await tap(page, "/Canvas/MainPanel/PlayButton");
  await waitFor(page, "expect active /Canvas/ModePanel", 10, "the mode panel");
  await tap(page, `/Canvas/ModePanel/${modeButton}`);
  await waitFor(page, `expect active /Canvas/${panel}`, 5, `the panel ${panel}`);
  await tap(page, `/Canvas/${panel}/Levels/${level}`);
  await waitFor(page, `expect scene ${scene}`, 15, `scene ${scene}`);
}

async function careerLevel(page) {
  await chooseLevel(page, "CareerModeButton", "CareerPanel", "Level1", 2);
  // The intro camera holds the car for eight seconds.
  await waitFor(page, "expect kinematic /Limousine false", 20, "the car let go");
  const before = await position(page, "/Limousine");
  await hold(page, ["/Dashboard/Accelerator", "/Dashboard/SteerRight"], 1.5);
  const intervals = frameIntervals(page, 3);
  await hold(page, ["/Dashboard/Accelerator"], 3);
  const frames = await intervals;
  figures["career frame interval, median (ms)"] = Number(median(frames).toFixed(1));
  figures["career frame interval, slowest (ms)"] = Number(Math.max(...frames).toFixed(1));
  const after = await position(page, "/Limousine");
  check(before !== after, `the car moved under the fingers (${before} -> ${after})`);
  check(await holds(page, "expect scene 2\nexpect inactive /HUD/PausePanel"), "still driving");
  const pause = await page.evaluate(() => window.confettiScreenRect("/Dashboard/Pause"));
  await shot(page, "career", "career",
    ["--button", ...[pause.left, pause.top, pause.right, pause.bottom].map(String)]);
}

async function parkingBay(page) {
  await script(page, "load 1");
  await waitFor(page, "expect scene 1\nexpect active /Canvas/MainPanel/PlayButton", 15, "the menu");
  await chooseLevel(page, "ParkingLotModeButton", "ParkingLotPanel", "Lot1", 3);
  await waitFor(page, "expect active /CutScenes/CutScene_00/IntroCanvas/SkipButton", 10, "the intro");
  await tap(page, "/CutScenes/CutScene_00/IntroCanvas/SkipButton");
  await waitFor(page, "expect camera /DriveCamera on", 5, "the drive camera");
  await sleep(300);
  const before = await shot(page, "parking_before", "menu");
  const coins = await storedInt(page, "TotalCoins");
  await script(page, "teleport /PlayerCar /Levels/Level_00/Bay/ParkPoint");
  check(await waitFor(page, "expect active /Canvas/TaskCompleteMsg\n" +
    "expect material materials/parking_bay color 0 1 0 1", 5, "the bay turned green"),
  "the car parked in the bay");
  await sleep(300);
  await shot(page, "parking", "parking", ["--before", before]);
  const end = Date.now() + 10000;
  while (await storedInt(page, "TotalCoins") <= coins && Date.now() < end) await sleep(100);
  const paid = await storedInt(page, "TotalCoins");
  check(paid > coins, `the parking reward paid (${coins} -> ${paid} coins)`);
  return paid;
}

// After a reload or a new browser on the same profile: no consent panel, the menu, the coins.
async function keptProgress(page, address, coins, when) {
  const started = await open(page, address);
  check(await waitFor(page, "expect inactive /Canvas/PolicyPanel", 10, `${when}: no consent`),
    `${when}: consent kept`);
  await waitFor(page, "expect scene 1", 20, `${when}: the menu`);
  figures[`${when}: page load to menu (ms)`] = Date.now() - started;
  check(await storedInt(page, "TotalCoins") === coins, `${when}: ${coins} coins kept`);
}

// A phone held upright where the browser kept it from locking landscape.
async function upright(page) {
  const turn = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  const wide = await turn();
  const { width, height } = kPhone.viewport;
  await page.setViewport({ ...kPhone.viewport, width: height, height: width, isLandscape: false });
  await sleep(300);
  const tall = await turn();
  check(wide === "none" && tall === "flex", `"Turn your phone" only upright (${wide}, ${tall})`);
  await page.screenshot({ path: path.join(out, "upright.png"),
    clip: { x: 0, y: 0, width: height, height: width, scale: 1 / kPhone.viewport.deviceScaleFactor } });
  await page.setViewport(kPhone.viewport);
}

async function main() {
  const { server, address } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "confetti-chromium-"));
  let browser;
  try {
    let page;
    ({ browser, page } = await launch(profile));
    await firstVisit(page, address);
    await careerLevel(page);
    const coins = await parkingBay(page);
    // The write-back to IndexedDB follows the commit within moments.
    await page.waitForFunction(() => window.Module.storeSaved(), { timeout: 5000 });
    await keptProgress(page, address, coins, "reload");
    await browser.close();
    ({ browser, page } = await launch(profile));
    await keptProgress(page, address, coins, "browser restart");
    // Installed: the worker has every file, so the game starts with the network gone.
    await page.evaluate(async () => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await open(page, address);
    check(await waitFor(page, "expect scene 0", 10, "offline: the start-up scene"),
      "offline: the game starts without a network");
    await upright(page);
  } finally {
    if (browser) await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const [name, value] of Object.entries(figures)) console.log(`figure: ${name}: ${value}`);
  console.log(`${failures.length === 0 ? "passed" : "failed"}: ${failures.length} problem(s)`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(`phone journey: ${error.stack || error}`);
  process.exit(1);
});
