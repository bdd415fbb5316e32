// The page around the game on a phone: what a first visit loads, that touch stays with the
// game, the back button, a hidden tab, rotation, sound, browser storage across reloads (and
// when it is full), a page without files, the recording of every visit, and the second visit
// without a network.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import * as h from "./helpers.mjs";

let env;
before(async () => {
  env = await h.setUp();
});
after(async () => {
  await env?.close();
});

// A fresh phone past the privacy prompt, in the first game (the tutorial).
async function intoFirstGame(context, params) {
  const page = await h.openGame(context, h.pageUrl(env.base, params));
  await h.waitForTop(page, "PrivacyPolicyAsk");
  await h.tapButton(page, "BtnAcceptClick");
  await h.waitForTop(page, "GamePlay");
  return page;
}

describe("first visit", () => {
  test("loads only our own files, draws at device pixels and is an installable app", async () => {
    const context = await h.phoneContext(env.browser);
    const requests = [];
    context.on("request", (r) => requests.push(r.url()));
    const page = await h.openGame(context, h.pageUrl(env.base));

    const foreign = requests.filter((u) => !u.startsWith(env.base));
    assert.deepEqual(foreign, [], "nothing from other hosts");
    assert.ok(!requests.some((u) => /-subset\.ttf$/.test(u)), "no CJK or Korean font in English");

    const layout = await page.evaluate(() => {
      const c = Module.canvas, r = c.getBoundingClientRect(), s = getComputedStyle(c);
      return {
        backing: [c.width, c.height], css: [r.width, r.height], touchAction: s.touchAction,
        viewport: document.querySelector('meta[name="viewport"]').content,
      };
    });
    assert.deepEqual(layout.css, [h.PHONE.width, h.PHONE.height]);
    assert.deepEqual(layout.backing, h.HEADLESS_SIZE);
    assert.equal(layout.touchAction, "none");
    assert.match(layout.viewport, /user-scalable=no/);
    assert.match(layout.viewport, /width=device-width/);

    const manifest = await page.evaluate(async () => {
      const href = document.querySelector('link[rel="manifest"]').href;
      const m = await (await fetch(href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const img = new Image();
        img.src = new URL(icon.src, href).href;
        await img.decode();
        icons.push({ sizes: icon.sizes, got: `${img.naturalWidth}x${img.naturalHeight}`, purpose: icon.purpose || "any" });
      }
      return { name: m.name, display: m.display, startUrl: m.start_url, icons };
    });
    assert.equal(manifest.name, "Ninefold");
    assert.equal(manifest.display, "standalone");
    for (const icon of manifest.icons) assert.equal(icon.got, icon.sizes, `icon ${icon.sizes} decodes at its size`);
    assert.ok(manifest.icons.some((i) => i.sizes === "512x512" && i.purpose === "maskable"));
    assert.ok(manifest.icons.some((i) => i.sizes === "192x192"));

    await h.waitForTop(page, "PrivacyPolicyAsk");
    assert.deepEqual(await h.screens(page), ["MainMenu", "PrivacyPolicyAsk"]);
    assert.deepEqual(page.nfErrors, []);
    await context.close();
  });
});

describe("touch", () => {
  test("a finger on the game neither scrolls nor zooms the page, and taps need no double tap", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await intoFirstGame(context);
    await page.evaluate(() => {
      window.nfTouches = [];
      for (const type of ["touchstart", "touchmove", "touchend"]) {
        window.addEventListener(type, (e) => nfTouches.push([type, e.defaultPrevented]));
      }
    });
    await h.drag(page, [390, 1400], [390, 300], 10);
    await h.tap(page, [390, 900]);
    await h.tap(page, [390, 900]);
    const after = await page.evaluate(() => ({
      scroll: [window.scrollX, window.scrollY], zoom: window.visualViewport.scale, touches: window.nfTouches,
    }));
    assert.deepEqual(after.scroll, [0, 0]);
    assert.equal(after.zoom, 1);
    assert.ok(after.touches.length >= 6);
    for (const [type, prevented] of after.touches) assert.ok(prevented, `${type} is kept from the browser`);
    assert.deepEqual(page.nfErrors, []);
    await context.close();
  });
});

describe("system events", () => {
  test("the back button opens the pause dialog on the game screen, and is caught again", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await intoFirstGame(context);
    await h.settle(page);
    await page.goBack();
    await h.waitForTop(page, "PauseDialog");
    assert.deepEqual(await h.screens(page), ["GamePlay", "PauseDialog"]);
    // Still on the page, with the trap set for the next press.
    assert.equal(await page.evaluate(() => history.state && history.state.ninefold), "trap");
    assert.ok(page.url().startsWith(env.base));
    await context.close();
  });

  test("a hidden tab pauses the app and runs no frames; showing it resumes", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await intoFirstGame(context);
    const setHidden = (hidden) =>
      page.evaluate((hide) => {
        for (const [k, v] of [["hidden", hide], ["visibilityState", hide ? "hidden" : "visible"]]) {
          Object.defineProperty(document, k, { configurable: true, get: () => v });
        }
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    await setHidden(true);
    const first = await page.evaluate(() => Module.ninefoldStats());
    await h.nextFrames(page, 30);
    const later = await page.evaluate(() => Module.ninefoldStats());
    assert.equal(first.paused, true);
    assert.equal(later.framesRun, first.framesRun, "no frame while hidden");
    await setHidden(false);
    await h.nextFrames(page, 10);
    const back = await page.evaluate(() => Module.ninefoldStats());
    assert.equal(back.paused, false);
    assert.ok(back.framesRun > later.framesRun, "frames again once visible");
    assert.deepEqual(await h.screens(page), ["GamePlay"]);
    assert.deepEqual(page.nfErrors, []);
    await context.close();
  });

  test("turning the phone lays the screen out again at the new size", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await intoFirstGame(context);
    const before = await page.evaluate(() => Module.ninefoldStats());
    assert.deepEqual([before.width, before.height], h.HEADLESS_SIZE);
    await page.setViewportSize({ width: h.PHONE.height, height: h.PHONE.width });
    const turned = await h.waitFor(page, () => page.evaluate(() => Module.ninefoldStats()),
      (s) => s.width === h.PHONE.height * h.PHONE.scale);
    assert.deepEqual([turned.width, turned.height], [h.HEADLESS_SIZE[1], h.HEADLESS_SIZE[0]]);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [turned.width, turned.height]);
    // Every visible text is inside the new screen.
    for (const t of (await h.query(page, "texts")).texts) {
      assert.ok(t.rect[0] >= -1 && t.rect[0] + t.rect[2] <= turned.width + 1, `"${t.text}" fits across`);
    }
    await context.close();
  });

  test("the first tap starts the sound, and the mixer is pulled", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await intoFirstGame(context);
    const stats = await h.waitFor(page, () => page.evaluate(() => Module.ninefoldStats()),
      (s) => s.audio.state === "running" && s.audio.pulledFrames > 0);
    assert.equal(stats.audio.state, "running");
    await context.close();
  });
});

describe("browser storage", () => {
  test("preferences live on across a reload", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await intoFirstGame(context);
    const prefs = await h.query(page, "prefs");
    assert.equal(prefs.int.PrivacyPolicy, 1);
    await page.reload();
    await h.waitReady(page);
    await h.waitForTop(page, "GamePlay");
    const stack = await h.screens(page);
    assert.ok(!stack.includes("PrivacyPolicyAsk"), "no privacy prompt once accepted");
    assert.equal((await h.query(page, "prefs")).int.PrivacyPolicy, 1);
    await context.close();
  });

  test("a full storage refuses a write and keeps the previous file whole", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await intoFirstGame(context);
    const key = "ninefold:/data/preferences";
    const saved = await page.evaluate((k) => localStorage.getItem(k), key);
    assert.ok(saved && saved.length > 0);
    // Fill what is left of the quota.
    await page.evaluate(() => {
      let chunk = "x".repeat(1 << 20), i = 0;
      while (chunk.length > 16) {
        try {
          localStorage.setItem("filler:" + i++, chunk);
        } catch (e) {
          chunk = chunk.substring(chunk.length / 2);
        }
      }
    });
    // A change that the preference store writes at once.
    await page.evaluate(() => Module.ninefoldQuery("pref set text WebQuotaProbe " + "y".repeat(4096)));
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), saved, "the old file is untouched");
    await h.nextFrames(page, 5);
    assert.deepEqual(page.nfErrors, []);
    // Room again: the next launch reads the file that was there.
    await page.evaluate(() => {
      for (const k of Object.keys(localStorage)) if (k.startsWith("filler:")) localStorage.removeItem(k);
    });
    await page.reload();
    await h.waitReady(page);
    await h.waitForTop(page, "GamePlay");
    assert.equal((await h.query(page, "prefs")).int.PrivacyPolicy, 1);
    await context.close();
  });

  test("the page has no files: a file the game would write fails with an error, and play goes on", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await h.openGame(context, h.pageUrl(env.base));
    await assert.rejects(h.query(page, "screenshot /shot.png"), /could not write \/shot\.png/);
    assert.equal(typeof (await h.query(page, "prefs")).int, "object", "the harness still answers after the failure");
    await context.close();
  });
});

describe("session recording", () => {
  test("every visit is recorded; ?replay downloads the last one, which the harness plays to where it ended", async () => {
    const context = await h.phoneContext(env.browser, { acceptDownloads: true });
    // Ad fill off from the start, so that the recording knows it (waitReady turns it off later).
    const page = await intoFirstGame(context, { ads: "off" });
    await h.tapButton(page, "BtnPauseClick");
    await h.waitForTop(page, "PauseDialog");
    await h.tapButton(page, "BtnResumeClick");
    await h.waitForTop(page, "GamePlay");
    await h.settle(page);
    const seen = await h.query(page, "game");
    // A hidden tab pauses the app, and a pause writes the recording.
    await page.evaluate(() => {
      for (const [k, v] of [["hidden", true], ["visibilityState", "hidden"]])
        Object.defineProperty(document, k, { configurable: true, get: () => v });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    const downloading = page.waitForEvent("download");
    await page.goto(h.pageUrl(env.base, { ads: "off", replay: "" }));
    const download = await downloading;
    assert.match(download.suggestedFilename(), /^ninefold-\d{8}\.replay$/);
    mkdirSync(h.artifactDir, { recursive: true });
    const file = join(h.artifactDir, "visit.replay");
    await download.saveAs(file);

    const out = execFileSync(h.headlessBin, ["--replay", file, "-"], { input: "game\nscreens\n" }).toString();
    const [game, stack] = out.trim().split("\n").map((l) => JSON.parse(l));
    assert.deepEqual(stack.stack, ["GamePlay"]);
    assert.deepEqual(game.cells, seen.cells, "the board the visit ended on");
    assert.deepEqual(game.tray, seen.tray, "the blocks the visit ended with");
    assert.equal(game.score, seen.score);
    assert.deepEqual(page.nfErrors, []);
    await context.close();
  });
});

describe("second visit", () => {
  test("plays without the network once the service worker has the build", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await intoFirstGame(context);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await h.waitReady(page);
    await h.waitForTop(page, "GamePlay");
    assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
    // The network is really gone: what the worker does not hold cannot be had.
    const probe = await page.evaluate(() => fetch("not-in-the-build.txt").then(() => "answered", () => "failed"));
    assert.equal(probe, "failed");
    await h.tap(page, [390, 200]);
    assert.deepEqual(page.nfErrors, []);
    await context.close();
  });
});
