// Figures of the web build on a phone-sized page in the system's Chromium, served gzipped from
// localhost: the transfer of a first visit (by file), the time from navigation to the first
// drawn frame and to the first tappable button, and the work per frame while a finger drags
// a block. Prints one JSON document.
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

async function firstVisit(env) {
  const context = await h.phoneContext(env.browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  const urls = new Map();
  const files = {};
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => {
    const url = urls.get(e.requestId) || "?";
    const name = url.replace(env.base, "").replace(/\?.*$/, "") || "index.html";
    files[name] = (files[name] || 0) + e.encodedDataLength;
  });
  // A probe that notes when the first screen's button can first be tapped.
  await page.addInitScript(() => {
    const look = () => {
      try {
        if (window.Module && Module.ninefoldButton && Module.ninefoldButton("BtnAcceptClick").rect) {
          window.nfInteractiveAt = performance.now();
          return;
        }
      } catch (e) {
        // the runtime is not up yet
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await page.goto(h.pageUrl(env.base));
  await h.waitReady(page);
  await page.waitForFunction(() => window.nfInteractiveAt, null, { timeout: 30000 });
  const times = await page.evaluate(() => {
    const nav = performance.getEntriesByType("navigation")[0];
    return {
      firstFrame: Module.nfFirstFrameAt,
      interactive: window.nfInteractiveAt,
      runtimeStarted: Module.nfStartedAt,
      domContentLoaded: nav ? nav.domContentLoadedEventEnd : null,
    };
  });
  // Let the service worker's copy finish so it is not counted as part of the first visit.
  await page.evaluate(() => navigator.serviceWorker.ready);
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

const env = await h.setUp();
try {
  const visits = [];
  for (let i = 0; i < runs; ++i) visits.push(await firstVisit(env));
  const drag = await dragFrames(env);
  const files = visits[0].files;
  const pick = (re) => Object.entries(files).filter(([n]) => re.test(n)).reduce((s, [, b]) => s + b, 0);
  const core = pick(/^(index\.html|ninefold\.(js|wasm|data))$/);
  const report = {
    site: h.siteDir,
    runs,
    firstVisitBytes: {
      byFile: files,
      "html+js+wasm+latin fonts (gzip)": core,
      total: Object.values(files).reduce((a, b) => a + b, 0),
      goal: 1.5 * 1024 * 1024,
    },
    timesMs: {
      firstFrame: round(median(visits.map((v) => v.times.firstFrame))),
      interactive: round(median(visits.map((v) => v.times.interactive))),
      runtimeStarted: round(median(visits.map((v) => v.times.runtimeStarted))),
      domContentLoaded: round(median(visits.map((v) => v.times.domContentLoaded))),
      goal: 1000,
      each: visits.map((v) => ({ firstFrame: round(v.times.firstFrame), interactive: round(v.times.interactive) })),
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
