// A small static server for the web build: the right content types (wasm, manifest), gzip when
// the browser accepts it, and validators (ETag, Last-Modified) with 304 answers, as any real
// host serves the build; "no-cache" keeps the browser asking each time, so nothing hides the
// service worker's work. Plain node, no packages.
//   node server.mjs [--port N] [--root DIR]    (port 0: any free port; the URL is printed)
// startServer also takes `pages` (extra pages by path: {type, body}) and `onSent`, called with
// {path, status, bytes} once a response has gone out (bytes: on the wire, headers included).
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".ttf": "font/ttf",
};
const COMPRESS = new Set([".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".ttf"]);

export function startServer({ root, port = 0, host = "127.0.0.1", pages = {}, onSent = null }) {
  const base = resolve(root);
  const gzipped = new Map();
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, "http://localhost");
    if (onSent) {
      // One request at a time per connection (no pipelining), so the socket's count is this one's.
      const socket = req.socket, before = socket.bytesWritten;
      res.on("finish", () => onSent({ path: url.pathname, status: res.statusCode, bytes: socket.bytesWritten - before }));
    }
    try {
      let path = normalize(decodeURIComponent(url.pathname));
      if (pages[path]) {
        res.writeHead(200, { "Content-Type": pages[path].type, "Cache-Control": "no-store" });
        res.end(pages[path].body);
        return;
      }
      if (path.endsWith("/")) path += "index.html";
      const file = join(base, path);
      if (!file.startsWith(base)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      const info = await stat(file);
      const ext = extname(file);
      const gzip = COMPRESS.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "");
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${gzip ? "-gz" : ""}"`;
      const headers = {
        "Content-Type": TYPES[ext] || "application/octet-stream",
        "Cache-Control": "no-cache",
        ETag: tag,
        "Last-Modified": info.mtime.toUTCString(),
        Vary: "Accept-Encoding",
      };
      if ((req.headers["if-none-match"] || "").split(/\s*,\s*/).includes(tag)) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      let body = await readFile(file);
      if (gzip) {
        const key = file + ":" + info.mtimeMs;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (err) {
      res.writeHead(err.code === "ENOENT" || err.code === "EISDIR" ? 404 : 500, { "Content-Type": "text/plain" });
      res.end(String(err.code || err.message));
    }
  });
  return new Promise((ok) => {
    server.listen(port, host, () => ok({ server, url: `http://${host === "127.0.0.1" ? "localhost" : host}:${server.address().port}/` }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const opt = (name, def) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : def;
  };
  const { url } = await startServer({ root: opt("--root", "."), port: Number(opt("--port", 8000)) });
  console.log(`Ninefold is served at ${url}`);
}
