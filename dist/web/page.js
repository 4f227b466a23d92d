// The page around the game: loading bar, the profile's storage in IndexedDB, audio on the first
// tap, full screen, the service worker. The shipped page takes nothing from its URL.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");
  // The private data dir (XDG_DATA_HOME's default under the page's HOME) lives in IndexedDB.
  const dataRoot = "/home/web_user/.local/share";

  // Browsers start audio suspended until the player touches the page: every audio context the
  // game makes is resumed on the first tap, click or key.
  const contexts = [];
  const BaseAudioContext = window.AudioContext || window.webkitAudioContext;
  if (BaseAudioContext) {
    class TrackedAudioContext extends BaseAudioContext {
      constructor(...args) { super(...args); contexts.push(this); }
    }
    window.AudioContext = TrackedAudioContext;
    window.webkitAudioContext = TrackedAudioContext;
  }
  const resumeAudio = () => { for (const c of contexts) if (c.state !== "running") c.resume(); };
  for (const e of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(e, resumeAudio, { capture: true });

  // One IndexedDB flush at a time; a flush asked for during one runs right after it.
  let flushing = false, again = false;
  function flushStorage() {
    if (flushing) { again = true; return; }
    flushing = true;
    Module.FS.syncfs(false, (err) => {
      if (err) console.warn("loopsnake: saving to IndexedDB failed", err);
      flushing = false;
      Module.storageFlushes = (Module.storageFlushes || 0) + 1;
      if (again) { again = false; flushStorage(); }
    });
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
  window.addEventListener("keydown", (e) => {
    // The page owns full screen here; the game does not see the key.
    if (e.key === "F11") { e.preventDefault(); e.stopPropagation(); toggleFullscreen(); }
  }, { capture: true });

  function showError(text) {
    const el = document.getElementById("error");
    el.textContent = text;
    el.style.display = "block";
  }

  function boxSize() {
    const r = canvas.getBoundingClientRect();
    return `${Math.max(64, Math.round(r.width))}x${Math.max(64, Math.round(r.height))}`;
  }

  const params = window.loopsnakeTestParams ? window.loopsnakeTestParams() : { args: [], files: {} };
  window.Module = {
    canvas,
    // The window opens at the canvas's box in the page's layout (CSS pixels; SDL multiplies by
    // the device pixel ratio for the drawable), as a desktop window opens at --size.
    // A player's page runs quiet (no FPS overlay, only problems logged); only the test page's
    // own options can ask otherwise.
    arguments: ["--size", boxSize(), ...(params.args.length ? params.args : ["--no-debug"])],
    flushStorage,
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdirTree(dataRoot);
      FS.mount(Module.IDBFS, {}, dataRoot);
      for (const [path, text] of Object.entries(params.files)) FS.writeFile(path, text);
      Module.addRunDependency("idbfs");
      FS.syncfs(true, (err) => {
        if (err) console.warn("loopsnake: reading IndexedDB failed", err);
        Module.removeRunDependency("idbfs");
      });
    }],
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, "");
    },
    onRuntimeInitialized() {
      loading.style.display = "none";
      Module.gameStarted = performance.now();
    },
    onGameExit(code) { Module.exitCode = code; },
    onAbort(what) { showError("The game stopped: " + what); },
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  };
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    showError("The graphics context was lost; reload the page.");
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("loopsnake: no offline copy", e));
  }
})();
