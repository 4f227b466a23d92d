// The browser build beside the native binary, in one run (run under an X server: native windows
// open on $DISPLAY, the page is headless Chromium with swiftshader WebGL):
// - frame step: both play level 5 with seed 1 for the same frames in a window and report the
//   game's own --frame-times readout, the CPU time of the frame step on the main thread
//   (steady_clock, which is performance.now() in the page). Goal: the page's mean within 1.5 x
//   native's.
// - start to first frame, the download excluded: the same options for 2 frames; the game prints
//   the Unix time its first frame was presented (--frame-times). Native: from the spawn of the
//   process, its profile made by one untimed run before. Page: from navigation start
//   (performance.timeOrigin) of a reload in the same browser context after one first visit, with
//   the server refusing every connection, so every file comes from the service worker's cache.
//   Medians of the runs. Goal: the page within 2 x native.
// Fails (throws, non-zero exit) when a run errors, a game exits non-zero or no first frame is seen.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve } from "./serve.mjs";

const { chromium } = createRequire(path.join(process.env.LOOPSNAKE_WEB_NODE_MODULES, "x"))("playwright-core");
if (!process.env.DISPLAY) throw new Error("no DISPLAY: run under xvfb-run (scripts/web/bench.sh does)");
const frames = process.env.LOOPSNAKE_BENCH_FRAMES || "600";
const runs = Number(process.env.LOOPSNAKE_BENCH_STARTS || "7");
if (!(runs >= 5)) throw new Error("LOOPSNAKE_BENCH_STARTS: at least 5 runs");
const common = ["--seed", "1", "--level", "5", "--frame-times", "--no-debug"];
const stepArgs = [...common, "--frames", frames];
const startArgs = [...common, "--frames", "2"];
const nativeEnv = { ...process.env, ALSOFT_DRIVERS: "null" };

const parseMean = (text) => {
  const ms = Number((/mean ([0-9.]+) ms/.exec(text) || [])[1]);
  if (!(ms > 0)) throw new Error(`no frame-time readout in: ${text}`);
  return ms;
};
const firstFrame = (text) => {
  const at = Number((/first frame presented at ([0-9.]+) ms Unix time/.exec(text) || [])[1]);
  if (!(at > 0)) throw new Error(`no first frame in: ${text}`);
  return at;
};
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const runNative = (args, dataDir) =>
  execFileSync(process.env.LOOPSNAKE_NATIVE, [...args, "--data-dir", dataDir], { env: nativeEnv }).toString();

// Native.
let dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "loopsnake-bench-"));
const nativeStepOut = runNative(stepArgs, dataDir);
fs.rmSync(dataDir, { recursive: true, force: true });
const nativeStepMs = parseMean(nativeStepOut);

dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "loopsnake-bench-"));
firstFrame(runNative(startArgs, dataDir));  // makes the profile, warms the file cache
const nativeStarts = [];
for (let i = 0; i < runs; ++i) {
  const spawned = Date.now();
  nativeStarts.push(firstFrame(runNative(startArgs, dataDir)) - spawned);
}
fs.rmSync(dataDir, { recursive: true, force: true });

// Page.
const server = await serve(process.env.LOOPSNAKE_WEB_SITE);
const browser = await chromium.launch({
  executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(), headless: true,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
const query = (args) => {
  const q = new URLSearchParams();
  for (const a of args) q.append("arg", a);
  return server.url + "?" + q;
};
// One page load to the game's exit: its whole console output; throws on a page error or a
// non-zero exit code.
async function load(page, go) {
  const lines = [];
  const errors = [];
  const onConsole = (m) => lines.push(m.text());
  const onError = (e) => errors.push(String(e));
  page.on("console", onConsole);
  page.on("pageerror", onError);
  try {
    await go();
    await page.waitForFunction(() => window.Module && Module.exitCode !== undefined, null, { timeout: 600000 });
    const code = await page.evaluate(() => Module.exitCode);
    if (errors.length || code !== 0) throw new Error(`page run failed (exit ${code}): ${errors.join("; ")}`);
    const [origin, ready] = await page.evaluate(() => [performance.timeOrigin, Module.gameStarted]);
    return { text: lines.join("\n"), origin, ready };
  } finally {
    page.off("console", onConsole);
    page.off("pageerror", onError);
  }
}

let webStepMs, webStepLine;
const webStarts = [], webReady = [];
try {
  const stepPage = await (await browser.newContext({ viewport: { width: 540, height: 960 } })).newPage();
  const step = await load(stepPage, () => stepPage.goto(query(stepArgs)));
  webStepLine = step.text.split("\n").filter((l) => l.startsWith("frame time") || l.startsWith("  ")).join("\n");
  webStepMs = parseMean(step.text);

  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  firstFrame((await load(page, () => page.goto(query(startArgs)))).text);  // the download, the profile
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  server.setOffline(true);
  await context.setOffline(true);
  for (let i = 0; i < runs; ++i) {
    const { text, origin, ready } = await load(page, () => page.reload());
    webStarts.push(firstFrame(text) - origin);
    webReady.push(ready);
  }
} finally {
  await browser.close();
  await server.close();
}

const nativeStartMs = median(nativeStarts), webStartMs = median(webStarts);
const list = (v) => v.map((x) => x.toFixed(0)).join(" ");
console.log(`native: ${nativeStepOut.trim()}`);
console.log(`page:   ${webStepLine}`);
console.log(`frame step, mean: page ${webStepMs} ms, native ${nativeStepMs} ms, ratio ${(webStepMs / nativeStepMs).toFixed(2)} (goal <= 1.5)`);
console.log(`start to first frame, runs (ms): native ${list(nativeStarts)}; page ${list(webStarts)}`);
console.log(`start to first frame, median of ${runs}: page ${webStartMs.toFixed(0)} ms, native ${nativeStartMs.toFixed(0)} ms, ` +
            `ratio ${(webStartMs / nativeStartMs).toFixed(2)} (goal <= 2)`);
// Where the page's start goes: up to the runtime being ready (files from the cache, the wasm
// compiled, IndexedDB read), then main to the first frame as native's whole start is.
console.log(`page's runtime ready, median: ${median(webReady).toFixed(0)} ms after navigation start`);
