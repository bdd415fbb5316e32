// Figures of the web build on a phone-sized page in the system's Chromium, served gzipped from
// localhost, each against a yardstick taken in the same run (shared machines are noisy):
// - a first visit: every byte the server sends until the service worker holds the build and
//   the network is quiet (its copy included; each file should travel once);
// - the first drawn frame, against a reference page that fills a canvas of the same size once;
// - the first tappable button (the privacy prompt's, with the input gate open);
// - the work per frame while a finger drags a block.
// Prints one JSON document.
//   node bench/web/bench.mjs [--runs N]     (build first: scripts/serve-web.sh or tests/web/run.sh;
//                                            NF_WEB_SITE picks another build folder)
import * as h from "../../tests/web/helpers.mjs";

const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 5;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : null;
};
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : null;
};
const round = (x, d = 1) => (x === null ? null : Math.round(x * 10 ** d) / 10 ** d);
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The yardstick page: a canvas as large as the game's (device pixels), filled once with one
// putImageData, the way the game shows its frames.
const REFERENCE = `<!doctype html>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;background:#161a30}canvas{position:fixed;inset:0;width:100%;height:100%}</style>
<canvas id="c"></canvas>
<script>
  const c = document.getElementById("c");
  c.width = Math.round(innerWidth * devicePixelRatio);
  c.height = Math.round(innerHeight * devicePixelRatio);
  const img = new ImageData(c.width, c.height);
  new Uint32Array(img.data.buffer).fill(0xff301a16);
  c.getContext("2d", { alpha: false }).putImageData(img, 0, 0);
  window.nfFirstFrameAt = performance.now();
</script>`;

// Every response the server sends, as {path, status, bytes}.
const sent = [];
async function quietNetwork(ms) {
  let seen = -1;
  while (seen !== sent.length) {
    seen = sent.length;
    await sleep(ms);
  }
}

async function referenceVisit(env) {
  const context = await h.phoneContext(env.browser);
  const page = await context.newPage();
  await page.goto(env.base + "reference.html");
  await page.waitForFunction(() => window.nfFirstFrameAt);
  const at = await page.evaluate(() => window.nfFirstFrameAt);
  await context.close();
  return at;
}

async function firstVisit(env) {
  const context = await h.phoneContext(env.browser);
  const page = await context.newPage();
  // Notes the first animation frame in which the privacy prompt's button can be tapped: the
  // prompt on top, its button visible, the input gate open. (The check runs before the game's
  // own frame, so it may see the button one display frame late.)
  await page.addInitScript(() => {
    // When the runtime is up (wasm compiled and instantiated, fonts unpacked), just before main().
    let module;
    Object.defineProperty(window, "Module", {
      configurable: true,
      get: () => module,
      set: (m) => {
        module = m;
        const before = m.onRuntimeInitialized;
        m.onRuntimeInitialized = () => {
          window.nfRuntimeAt = performance.now();
          if (before) before();
        };
      },
    });
    const look = () => {
      try {
        if (window.Module && Module.nfFirstFrameAt && Module.ninefoldQuery) {
          const stack = JSON.parse(Module.ninefoldQuery("screens")).stack;
          if (stack[stack.length - 1] === "PrivacyPolicyAsk" && Module.ninefoldButton("BtnAcceptClick").rect &&
              Module.ninefoldProbe("input").input) {
            window.nfTappableAt = performance.now();
            return;
          }
        }
      } catch (e) {
        // the runtime is not up yet
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  sent.length = 0;
  await page.goto(h.pageUrl(env.base));
  await page.waitForFunction(() => window.nfTappableAt, null, { timeout: 30000 });
  const times = await page.evaluate(() => {
    const loaded = (name) => {
      const e = performance.getEntriesByType("resource").find((r) => r.name.split("?")[0].endsWith(name));
      return e ? e.responseEnd : null;
    };
    return {
      firstFrame: Module.nfFirstFrameAt,
      tappable: window.nfTappableAt,
      jsLoaded: loaded("ninefold.js"),
      wasmLoaded: loaded("ninefold.wasm"),
      runtimeReady: window.nfRuntimeAt,
      // The shell's own marks (platform/web/main.cpp): main() begun, the app made, the game
      // installed, the first frame drawn into the framebuffer (before it is shown).
      ...Object.fromEntries(["main", "app", "content", "drawn"].map((k) => {
        const m = performance.getEntriesByName("ninefold:" + k)[0];
        return [k, m ? m.startTime : null];
      })),
    };
  });
  // The visit is done when the service worker is active and nothing more is sent.
  await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    while (reg.active.state !== "activated") await new Promise((ok) => setTimeout(ok, 20));
  });
  await quietNetwork(500);
  const files = {};
  for (const r of sent) {
    const name = r.path.replace(/^\//, "") || "index.html";
    const f = (files[name] ??= { bytes: 0, sent: 0, notModified: 0 });
    f.bytes += r.bytes;
    if (r.status === 304) f.notModified += 1;
    else f.sent += 1;
  }
  await context.close();
  return { files, times };
}

async function dragFrames(env) {
  const context = await h.phoneContext(env.browser);
  const page = await h.openGame(context, h.pageUrl(env.base));
  await h.waitForTop(page, "PrivacyPolicyAsk");
  await h.tapButton(page, "BtnAcceptClick");
  await h.waitForTop(page, "GamePlay");
  await h.waitFor(page, () => page.evaluate(() => Module.ninefoldProbe("ready")), (r) => r.ready);
  const start = (await page.evaluate(() => Module.ninefoldProbe("tray", 1))).square;
  const before = await page.evaluate(() => Module.ninefoldStats().framesRun);
  await h.touchDown(page, start);
  // Two seconds of a finger wandering over the board, one move per frame.
  await page.evaluate(() => {
    window.nfIntervals = [];
    let last = performance.now();
    const step = (t) => {
      window.nfIntervals.push(t - last);
      last = t;
      if (window.nfIntervals.length < 400) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  for (let i = 0; i < 120; ++i) {
    const a = (i / 120) * Math.PI * 4;
    await h.touchMove(page, [390 + 250 * Math.cos(a), 800 + 300 * Math.sin(a)]);
    await h.nextFrames(page, 1);
  }
  const stats = await page.evaluate(() => Module.ninefoldStats());
  const frameIntervals = await page.evaluate(() => window.nfIntervals.slice(1));
  await h.touchUp(page);
  await context.close();
  const ran = stats.framesRun - before;
  const work = stats.frameMs.slice(-Math.min(ran, stats.frameMs.length));
  return { work, frameIntervals };
}

const env = await h.setUp({
  pages: { "/reference.html": { type: "text/html; charset=utf-8", body: REFERENCE } },
  onSent: (r) => sent.push(r),
});
try {
  const visits = [];
  const references = [];
  // Alternated, so that both see the same moments of a noisy machine.
  for (let i = 0; i < runs; ++i) {
    references.push(await referenceVisit(env));
    visits.push(await firstVisit(env));
  }
  const drag = await dragFrames(env);
  const files = visits[0].files;
  const total = Object.values(files).reduce((a, f) => a + f.bytes, 0);
  const firstFrame = median(visits.map((v) => v.times.firstFrame));
  const reference = median(references);
  const tappable = median(visits.map((v) => v.times.tappable));
  const report = {
    site: h.siteDir,
    runs,
    // budget, figure, yardstick of the same run, ratio
    budgets: [
      { budget: "first visit <= 600 KiB gzip, each file once", figureKiB: round(total / 1024),
        sentMoreThanOnce: Object.entries(files).filter(([, f]) => f.sent > 1).map(([n]) => n) },
      { budget: "first drawn frame <= 3x reference", figureMs: round(firstFrame), referenceMs: round(reference),
        ratio: round(firstFrame / reference, 2) },
      { budget: "first tappable button <= 1.5 s wait + 0.5 s", figureMs: round(tappable), referenceMs: 2000,
        ratio: round(tappable / 2000, 2), afterFirstFrameMs: round(median(visits.map((v) => v.times.tappable - v.times.firstFrame))) },
    ],
    firstVisitBytes: { byFile: files, total },
    timesMs: {
      // Medians of the steps to the first frame, from the navigation's start.
      steps: Object.fromEntries(["jsLoaded", "wasmLoaded", "runtimeReady", "main", "app", "content", "drawn", "firstFrame"]
        .map((k) => [k, round(median(visits.map((v) => v.times[k])))])),
      each: visits.map((v, i) => ({
        firstFrame: round(v.times.firstFrame), reference: round(references[i]), tappable: round(v.times.tappable),
      })),
    },
    dragFrameMs: {
      frames: drag.work.length,
      workMedian: round(median(drag.work), 2),
      workP95: round(quantile(drag.work, 0.95), 2),
      workMax: round(Math.max(...drag.work), 2),
      intervalMedian: round(median(drag.frameIntervals), 2),
      intervalP95: round(quantile(drag.frameIntervals, 0.95), 2),
    },
  };
  console.log(JSON.stringify(report, null, 2));
} finally {
  await env.close();
}
