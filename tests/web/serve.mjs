// A static file server for the built page on 127.0.0.1 (any free port unless one is given).
// Prints the address on its first line. `goOffline()` (when imported) makes it refuse requests.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import url from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
};

export function serve(root, port = 0) {
  let offline = false;
  const server = http.createServer((req, res) => {
    if (offline) { req.socket.destroy(); return; }
    const rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    let file = path.join(root, path.normalize(rel).replace(/^(\.\.[/\\])+/, ""));
    if (file.endsWith(path.sep)) file = path.join(file, "index.html");
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end("not found"); return; }
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                           "Cache-Control": "no-cache" });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve({
    server,
    url: `http://127.0.0.1:${server.address().port}/`,
    setOffline(v) { offline = v; },
    close() { return new Promise((r) => { server.closeAllConnections?.(); server.close(r); }); },
  })));
}

if (process.argv[1] === url.fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || ".";
  const s = await serve(root, Number(process.argv[3] || 0));
  console.log(`Open ${s.url} in a browser (Ctrl+C stops the server)`);
}
