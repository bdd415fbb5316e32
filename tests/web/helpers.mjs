// Shared pieces of the browser tests: the system's Chromium through Playwright core, the build
// served by server.mjs, a phone context with touch, real touch input through the browser's
// input pipeline (CDP), the page's debug hooks, and PNG comparison with the headless harness.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { deflateSync, inflateSync } from "node:zlib";
import { chromium } from "playwright-core";
import { startServer } from "./server.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "../..");
export const siteDir = process.env.NF_WEB_SITE || join(repo, "build/web/site");
export const headlessBin =
  process.env.NF_HEADLESS || join(repo, "build/headless/platform/headless/ninefold-headless");
// Where failing tests leave their screenshots for a look.
export const artifactDir = process.env.NF_WEB_ARTIFACTS || join(repo, "build/web/test-artifacts");

// The phone the tests play on: 390 x 844 CSS pixels at 2 device pixels each, touch only.
export const PHONE = { width: 390, height: 844, scale: 2 };
// The same screen for the harness: framebuffer pixels, and 160 dots per CSS inch as the shell
// reckons a touch screen.
export const HEADLESS_SIZE = [PHONE.width * PHONE.scale, PHONE.height * PHONE.scale];
export const HEADLESS_DPI = 160 * PHONE.scale;
export const START_DATE = "2024-01-01T12:00:00";
// Rows above the strip at the bottom where the simulated banner ad shows when it has loaded.
export const ABOVE_BANNER = HEADLESS_SIZE[1] - 70 * PHONE.scale;

export function chromiumPath() {
  if (process.env.NF_CHROMIUM) return process.env.NF_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = join(dir, name);
      if (existsSync(p)) return p;
    }
  }
  return null;
}

export async function launchBrowser() {
  const args = [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--force-color-profile=srgb", "--autoplay-policy=no-user-gesture-required",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: chromiumPath(), args, headless: true });
}

// The server, one browser and a fresh profile folder for a test file; `serverOptions` go to
// startServer (extra pages, a note of every response).
export async function setUp(serverOptions = {}) {
  if (!existsSync(join(siteDir, "ninefold.wasm"))) throw new Error(`no web build in ${siteDir} (run tests/web/run.sh)`);
  const { server, url } = await startServer({ ...serverOptions, root: siteDir, host: "127.0.0.1" });
  const base = url.replace("localhost", "127.0.0.1");
  const browser = await launchBrowser();
  return {
    base,
    browser,
    async close() {
      await browser.close();
      await new Promise((ok) => server.close(ok));
    },
  };
}

// A new phone: empty storage, no service worker yet.
export async function phoneContext(browser, extra = {}) {
  return browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.scale,
    hasTouch: true,
    isMobile: true,
    ...extra,
  });
}

export function pageUrl(base, params = {}) {
  const q = new URLSearchParams({ seed: "1", date: START_DATE, ...params });
  return `${base}?${q}`;
}

// Opens the game and waits for its first drawn frame; page errors fail the test.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.nfErrors = [];
  page.on("pageerror", (e) => page.nfErrors.push(e.message));
  await page.goto(url);
  await waitReady(page);
  return page;
}

// Waits for the first drawn frame, then switches the simulated ad network's fill off, as the
// harness runs that make the reference pictures do: ads arrive on their own timing, and a
// full-screen one in one picture and not in the other says nothing about either build.
export async function waitReady(page) {
  await page.waitForFunction(() => window.Module && Module.nfFirstFrameAt && Module.ninefoldQuery, null, {
    timeout: 30000,
  });
  await page.evaluate(() => {
    try {
      Module.ninefoldQuery("ads fill off");
    } catch (e) {
      // a build without the ad controls
    }
  });
}

export async function query(page, line) {
  return JSON.parse(await page.evaluate((l) => Module.ninefoldQuery(l), line));
}

export async function screens(page) {
  return (await query(page, "screens")).stack;
}

export async function waitFor(page, what, predicate, timeout = 20000) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    last = await what();
    if (predicate(last)) return last;
    if (Date.now() > until) throw new Error(`timed out waiting; last state: ${JSON.stringify(last)}`);
    await page.waitForTimeout(100);
  }
}

export async function waitForTop(page, name, timeout) {
  return waitFor(page, () => screens(page), (s) => s[s.length - 1] === name, timeout);
}

// Waits until the picture stands still: no new frame shown for several animation frames in a
// row (the app itself may keep stepping for its timers), or at most `maxMs` when something
// loops (the tutorial's hand). Returns whether it stood still.
export async function settle(page, idleFrames = 20, maxMs = 4000) {
  return page.evaluate(
    ([n, max]) =>
      new Promise((ok) => {
        let idle = 0, last = -1;
        const until = performance.now() + max;
        const step = () => {
          const s = Module.ninefoldStats();
          idle = s.framesShown === last ? idle + 1 : 0;
          last = s.framesShown;
          if (idle >= n) ok(true);
          else if (performance.now() > until) ok(false);
          else requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      }),
    [idleFrames, maxMs],
  );
}

export async function nextFrames(page, n = 1) {
  await page.evaluate(
    (k) => new Promise((ok) => {
      const step = () => (--k <= 0 ? ok() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }),
    n,
  );
}

// ---- Touch through the browser's own input pipeline, in framebuffer pixels (as the harness).
async function cdpOf(page) {
  if (!page.nfCdp) page.nfCdp = await page.context().newCDPSession(page);
  return page.nfCdp;
}

const toCss = (p) => ({ x: p[0] / PHONE.scale, y: p[1] / PHONE.scale });

export async function touchDown(page, p) {
  const c = toCss(p);
  await (await cdpOf(page)).send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...c, id: 1 }] });
}
export async function touchMove(page, p) {
  const c = toCss(p);
  await (await cdpOf(page)).send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ ...c, id: 1 }] });
}
export async function touchUp(page) {
  await (await cdpOf(page)).send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

export async function tap(page, p) {
  await touchDown(page, p);
  await nextFrames(page, 2);
  await touchUp(page);
  await nextFrames(page, 2);
}

// A finger drag: down, one move per animation frame along the line, up at the end.
export async function drag(page, from, to, steps = 20) {
  await touchDown(page, from);
  await nextFrames(page, 1);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touchMove(page, [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
    await nextFrames(page, 1);
  }
  await touchUp(page);
  await nextFrames(page, 2);
}

export const centre = (rect) => [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];

// Taps the visible button of the top screen whose press handler is `handler`, where the
// harness `click` would, once it shows, has stopped moving (dialogs pop in) and the game's input
// gate is open again (a player waits for the screen to answer).
export async function tapButton(page, handler, arg) {
  let previous = null;
  const found = await waitFor(
    page,
    () => page.evaluate(([h, a]) => {
      const b = Module.ninefoldButton(h, a);
      const gate = Module.ninefoldProbe("input");
      return { ...b, input: gate.none ? true : gate.input };
    }, [handler, arg || ""]),
    (b) => {
      const still = !!b.rect && previous !== null && JSON.stringify(b.rect) === previous && b.input !== false;
      previous = b.rect ? JSON.stringify(b.rect) : null;
      return still;
    },
  );
  await tap(page, centre(found.rect));
}

// ---- Pictures.
export async function canvasPng(page) {
  const url = await page.evaluate(() => Module.canvas.toDataURL("image/png"));
  return Buffer.from(url.substring(url.indexOf(",") + 1), "base64");
}

// Decodes 8-bit RGB or RGBA PNG files (what the harness and the canvas write) to RGBA.
export function decodePng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const tag = buf.toString("latin1", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (tag === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("only 8-bit, non-interlaced PNG");
      type = data[9];
    } else if (tag === "IDAT") idat.push(data);
    else if (tag === "IEND") break;
    pos += 12 + len;
  }
  const channels = type === 6 ? 4 : type === 2 ? 3 : 0;
  if (!channels) throw new Error(`PNG colour type ${type} not handled`);
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const cur = Buffer.alloc(stride), prev = Buffer.alloc(stride);
  const out = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      cur[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = cur[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? cur[x * channels + 3] : 255;
    }
    cur.copy(prev);
  }
  return { width, height, data: out };
}

// How far two pictures are apart: the share of pixels whose colour differs by more than
// `threshold` in some channel, and the largest difference.
// `rows` limits the comparison to the rows above it (the banner ad's strip comes and goes with
// the simulated ad network's timing).
export function comparePictures(a, b, threshold = 24, rows = a.height) {
  if (a.width !== b.width || a.height !== b.height) {
    return { sameSize: false, differing: 1, maxDiff: 255 };
  }
  let differing = 0, maxDiff = 0;
  for (let i = 0; i < rows * a.width * 4; i += 4) {
    let d = 0;
    for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.data[i + k] - b.data[i + k]));
    if (d > threshold) ++differing;
    if (d > maxDiff) maxDiff = d;
  }
  return { sameSize: true, differing: differing / (a.width * rows), maxDiff };
}

// RGBA pixels to an 8-bit RGBA PNG (no filtering: these files are for looking at).
export function encodePng({ width, height, data }) {
  const table = new Int32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c;
  });
  const crc = (b) => {
    let c = -1;
    for (const x of b) c = table[(c ^ x) & 255] ^ (c >>> 8);
    return (c ^ -1) >>> 0;
  };
  const chunk = (tag, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(tag, 4, "latin1");
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) data.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr),
    chunk("IDAT", deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}

// The first picture dimmed, with the pixels that differ from the second in red.
export function differencePng(a, b, threshold = 24) {
  const out = Buffer.alloc(a.data.length);
  for (let i = 0; i < a.data.length; i += 4) {
    let d = 0;
    for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.data[i + k] - (b.data[i + k] ?? 0)));
    if (d > threshold) out.set([255, 0, 0, 255], i);
    else out.set([a.data[i] >> 2, a.data[i + 1] >> 2, a.data[i + 2] >> 2, 255], i);
  }
  return encodePng({ width: a.width, height: a.height, data: out });
}

export function saveArtifact(name, buf) {
  mkdirSync(artifactDir, { recursive: true });
  const p = join(artifactDir, name);
  writeFileSync(p, buf);
  return p;
}

// Runs the headless harness on the same screen with a script; returns its output lines and
// the PNG of the screenshot the script takes into the file named SHOT.
// `earlier`: scripts of launches before it on the same device (same data folder).
export function runHeadless(scriptLines, earlier = []) {
  if (!existsSync(headlessBin)) throw new Error(`no headless harness at ${headlessBin}`);
  const dir = mkdtempSync(join(tmpdir(), "ninefold-webref-"));
  try {
    const shot = join(dir, "shot.png");
    const data = join(dir, "data");
    mkdirSync(data);
    const launch = (lines) => execFileSync(
      headlessBin,
      ["--data", data, "--size", String(HEADLESS_SIZE[0]), String(HEADLESS_SIZE[1]), "--dpi", String(HEADLESS_DPI),
        "--seed", "1", "-"],
      { input: lines.map((l) => l.replace("SHOT", shot)).join("\n") + "\n", encoding: "utf8", timeout: 120000 },
    );
    for (const lines of earlier) launch(["ads fill off", ...lines]);
    const out = launch(["ads fill off", ...scriptLines]);
    const png = existsSync(shot) ? readFileSync(shot) : null;
    return { lines: out.split("\n").filter((l) => l.length > 0), png };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// ---- The game (the probe is platform/web/GameProbe.h).
export async function game(page) {
  return query(page, "game");
}

export const placedCount = (g) => g.cells.filter((c) => c.placed === 1).length;
export const placedCells = (g) => g.cells.filter((c) => c.placed === 1).map((c) => [c.row, c.col]).sort();

const probe = (page, what, a = 0, b = 0) => page.evaluate(([w, x, y]) => Module.ninefoldProbe(w, x, y), [what, a, b]);

// Drags the tray block of `slot` with a finger so that its first square lands on cell (row,
// col), the way the harness `place` does it: press the first square, lift, measure where the
// held copy's first square is against the cell, glide there, rest, let go.
export async function placeByTouch(page, slot, row, col) {
  const start = (await waitFor(page, async () => {
    const ready = await probe(page, "ready");
    return ready.ready ? probe(page, "tray", slot) : { none: true };
  }, (t) => !t.none)).square;
  await touchDown(page, start);
  await nextFrames(page, 1);
  let pointer = [start[0], start[1] - 40];
  await touchMove(page, pointer);
  // The copy grows to its board size over 0.2 s.
  await page.waitForTimeout(300);
  await nextFrames(page, 2);
  for (let attempt = 0; attempt < 3; ++attempt) {
    const held = await probe(page, "held");
    const cell = await probe(page, "cell", row, col);
    if (held.none || cell.none) break;
    const target = centre(cell.rect);
    const end = [pointer[0] + target[0] - held.square[0], pointer[1] + target[1] - held.square[1]];
    const far = Math.hypot(end[0] - pointer[0], end[1] - pointer[1]);
    if (attempt > 0 && far < cell.rect[3] / 8) break;
    for (let i = 1; i <= 10; ++i) {
      await touchMove(page, [pointer[0] + ((end[0] - pointer[0]) * i) / 10, pointer[1] + ((end[1] - pointer[1]) * i) / 10]);
      await nextFrames(page, 1);
    }
    pointer = end;
    await nextFrames(page, 3);
  }
  await touchUp(page);
  await nextFrames(page, 2);
}

// Where a shape ([row offset, column offset] pairs, first entry at the placing cell) fits on
// the free cells of a square board, scanning from the centre outwards.
export function fittingCell(g, shape) {
  const free = new Set(g.cells.filter((c) => c.placed !== 1).map((c) => `${c.row},${c.col}`));
  const rows = Math.max(...g.cells.map((c) => c.row)) + 1, cols = Math.max(...g.cells.map((c) => c.col)) + 1;
  const order = [];
  for (let r = 0; r < rows; ++r) for (let c = 0; c < cols; ++c) order.push([r, c]);
  order.sort((a, b) => Math.hypot(a[0] - rows / 2, a[1] - cols / 2) - Math.hypot(b[0] - rows / 2, b[1] - cols / 2));
  const [r0, c0] = shape[0];
  for (const [r, c] of order) {
    if (shape.every(([dr, dc]) => free.has(`${r + dr - r0},${c + dc - c0}`))) return [r, c];
  }
  return null;
}

// Taps a button until the screen it opens is on top, as a player taps again when a screen
// still sliding in let the first tap go by (at most three taps).
export async function tapUntilTop(page, handler, top, arg) {
  for (let attempt = 0; ; ++attempt) {
    await tapButton(page, handler, arg);
    try {
      return await waitForTop(page, top, 3000);
    } catch (err) {
      if (attempt >= 2) throw err;
    }
  }
}
