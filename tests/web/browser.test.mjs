// The browser build in a real browser: Debian's Chromium, headless, WebGL on swiftshader, driven
// through playwright-core. Needs the test build's page (LOOPSNAKE_WEB_SITE, the web-test preset's
// site/ folder) and the native binary (LOOPSNAKE_NATIVE) for the side-by-side dump.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { serve } from "./serve.mjs";

// The pinned driver lives in the cache (scripts/web/install-deps.sh prints where).
const { chromium } = createRequire(path.join(process.env.LOOPSNAKE_WEB_NODE_MODULES, "x"))("playwright-core");

const site = process.env.LOOPSNAKE_WEB_SITE;
const native = process.env.LOOPSNAKE_NATIVE;
const chromiumPath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
let server, browser;  // launch() gives the browser a new empty user data dir of its own

before(async () => {
  server = await serve(site);
  browser = await chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync",
           "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/// The page's address with the game's command line (test build only) and a script.
function gameUrl(args = [], script = "") {
  const q = new URLSearchParams();
  for (const a of args) q.append("arg", a);
  if (script) q.set("script", script);
  const s = q.toString();
  return server.url + (s ? "?" + s : "");
}

async function openGame(context, args, script) {
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  await page.goto(gameUrl(args, script));
  await page.waitForFunction(() => window.Module && Module.gameStarted, null, { timeout: 90000 });
  return { page, problems };
}

/// Waits for a run with --frames to end and returns its --dump (written to /tmp/dump.json).
async function finishedDump(page) {
  await page.waitForFunction(() => Module.exitCode !== undefined, null, { timeout: 180000 });
  assert.equal(await page.evaluate(() => Module.exitCode), 0);
  return JSON.parse(await page.evaluate(() => Module.FS.readFile("/tmp/dump.json", { encoding: "utf8" })));
}

/// Clicks (or taps) at a point of the game's 540 x 960 layout, wherever the canvas is on the page.
async function layoutPoint(page, x, y) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + (x / 540) * box.width, y: box.y + (y / 960) * box.height };
}

function withoutWarnings(dump) {
  const d = structuredClone(dump);
  if (d.log) { delete d.log.warnings; delete d.log.warningCount; }
  return d;
}

test("the start screen comes up and a real click on Play starts level 1, paying its energy", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const { page, problems } = await openGame(context);
  await page.waitForTimeout(1500);
  const shot = await page.screenshot();
  assert.ok(shot.length > 20000, `the start screen's picture is drawn (${shot.length} bytes of PNG)`);
  const play = await layoutPoint(page, 270, 690);
  await page.mouse.click(play.x, play.y);
  // The tab is closed a second after the energy is paid: the save must be in IndexedDB by then.
  await page.waitForTimeout(1000);
  await page.close();
  const again = await openGame(context, ["--frames", "5", "--dump", "/tmp/dump.json"]);
  const d = await finishedDump(again.page);
  assert.ok(d.profile.Vigor < 60, `the energy paid for the level stays paid (Vigor ${d.profile.Vigor})`);
  assert.deepEqual(problems.concat(again.problems), []);
  await context.close();
});

test("a scripted level plays as the native binary plays it (level 5, seed 1, 240 frames)", async () => {
  const script = "0.5 joystick 1 0\n1.5 joystick 0 -1\n2.5 joystick -1 0\n3.5 joystick 0 1\n";
  const args = ["--seed", "1", "--level", "5", "--frames", "240"];
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "loopsnake-native-"));
  fs.writeFileSync(path.join(tmp, "s.txt"), script);
  execFileSync(native, ["--headless", ...args, "--data-dir", path.join(tmp, "data"), "--script",
                        path.join(tmp, "s.txt"), "--dump", path.join(tmp, "dump.json")],
               { env: { ...process.env, ALSOFT_DRIVERS: "null" }, stdio: "ignore" });
  const nativeDump = JSON.parse(fs.readFileSync(path.join(tmp, "dump.json"), "utf8"));
  fs.rmSync(tmp, { recursive: true, force: true });

  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const { page } = await openGame(context, [...args, "--dump", "/tmp/dump.json"], script);
  const webDump = await finishedDump(page);
  await context.close();
  assert.deepEqual(withoutWarnings(webDump), withoutWarnings(nativeDump));
});

test("on a phone-sized touch screen a drag anywhere steers the snake", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true,
                                             isMobile: true, deviceScaleFactor: 3 });
  const { page } = await openGame(context, ["--seed", "1", "--level", "5", "--frames", "300",
                                            "--dump", "/tmp/dump.json"]);
  const cdp = await context.newCDPSession(page);
  const from = await layoutPoint(page, 270, 600);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent",
                                      { type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y }] });
  await page.waitForTimeout(500);
  await touch("touchStart", from);
  for (let i = 1; i <= 10; ++i) await touch("touchMove", { x: from.x + 8 * i, y: from.y });
  // Held to the right until the run ends: the snake turns toward +x and goes that way (it may
  // reach the east fence and slide along it); left alone it would end far to the west.
  const d = await finishedDump(page);
  await context.close();
  assert.ok(d.snake.headPosition[0] > 5, `head at ${d.snake.headPosition} did not turn right`);
});

test("after one visit the game loads and plays with the network cut", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const { page } = await openGame(context);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  server.setOffline(true);
  await context.setOffline(true);
  try {
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.gameStarted, null, { timeout: 90000 });
    await page.waitForTimeout(500);
    const shot = await page.screenshot();
    assert.ok(shot.length > 20000, "the start screen is drawn offline");
  } finally {
    server.setOffline(false);
    await context.close();
  }
});

test("a hidden tab pauses the game as the app's pause does, and showing it again resumes", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const { page } = await openGame(context);
  await page.waitForTimeout(1500);
  // Headless Chromium keeps every tab visible, so the page is told what a browser tells it when
  // its tab goes out of sight and comes back: the visibility state and its event.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(500);
  await setHidden(false);
  await page.waitForTimeout(1000);
  // The analytics session ends when the app goes to the background and starts again on return.
  const calls = await page.evaluate(() => Module.FS.readFile(
      "/home/web_user/.local/share/loopsnake/analytics.jsonl", { encoding: "utf8" })
    .trim().split("\n").map((l) => JSON.parse(l).call).filter((c) => c === "start" || c === "end"));
  assert.deepEqual(calls, ["start", "end", "start"]);
  await context.close();
});
