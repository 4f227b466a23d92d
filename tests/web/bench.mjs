// Frame-step cost in the browser beside the native binary, in one run: both play level 5 with
// seed 1 for the same frames in a window (native under Xvfb, the page in headless Chromium with
// swiftshader WebGL) and report the game's own --frame-times readout, the CPU time of the frame
// step on the main thread (steady_clock, which is performance.now() in the page). Also the time
// from the runtime being ready (the download done) to the first frame drawn. Goal: the page's
// mean step within 1.5 x native's.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve } from "./serve.mjs";

const { chromium } = createRequire(path.join(process.env.LOOPSNAKE_WEB_NODE_MODULES, "x"))("playwright-core");
const frames = process.env.LOOPSNAKE_BENCH_FRAMES || "600";
const args = ["--seed", "1", "--level", "5", "--frames", frames, "--frame-times", "--no-debug"];
const parse = (text) => Number((/mean ([0-9.]+) ms/.exec(text) || [])[1]);

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "loopsnake-bench-"));
const nativeOut = execFileSync("xvfb-run", ["-a", "-s", "-screen 0 540x960x24", process.env.LOOPSNAKE_NATIVE, ...args,
                                            "--data-dir", dataDir],
                               { env: { ...process.env, ALSOFT_DRIVERS: "null" } }).toString();
fs.rmSync(dataDir, { recursive: true, force: true });
const nativeMs = parse(nativeOut);

const server = await serve(process.env.LOOPSNAKE_WEB_SITE);
const browser = await chromium.launch({
  executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(), headless: true,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
const page = await (await browser.newContext({ viewport: { width: 540, height: 960 } })).newPage();
let line = "";
page.on("console", (m) => { if (m.text().startsWith("frame time")) line = m.text(); });
const q = new URLSearchParams();
for (const a of args) q.append("arg", a);
await page.goto(server.url + "?" + q);
await page.waitForFunction(() => window.Module && Module.exitCode !== undefined, null, { timeout: 600000 });
await browser.close();
await server.close();
const webMs = parse(line);
console.log(`native: ${nativeOut.trim()}`);
console.log(`page:   ${line}`);
console.log(`frame step, mean: page ${webMs} ms, native ${nativeMs} ms, ratio ${(webMs / nativeMs).toFixed(2)} (goal <= 1.5)`);
