// The game in the browser on a touch phone, played with taps and finger drags through the
// browser's own input: the tutorial on a fresh profile, the first saved game continued after a
// reload, and the pictures against the headless harness's of the same moments.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import * as h from "./helpers.mjs";

let env;
before(async () => {
  env = await h.setUp();
});
after(async () => {
  await env?.close();
});

const prefInt = async (page, key) => (await h.query(page, "prefs")).int[key];

// The two tutorial steps: the middle block onto the centre, a row and then a column cleared.
async function playTutorial(page) {
  for (const [help, score] of [[1, 18], [2, 36]]) {
    await h.waitFor(page, () => prefInt(page, "HelpShow"), (v) => v === help);
    const g = await h.waitFor(page, () => h.game(page), (x) => x.tray.some((b) => b.slot === 1) && h.placedCount(x) === 8);
    const free = g.cells.filter((c) => c.placed !== 1).map((c) => [c.row, c.col]);
    const line = g.cells.filter((c) => c.placed === 1);
    assert.ok(line.every((c) => c.row === 4) || line.every((c) => c.col === 4), "a row or a column waits at the centre");
    assert.ok(free.some(([r, c]) => r === 4 && c === 4));
    await h.placeByTouch(page, 1, 4, 4);
    const done = await h.waitFor(page, () => h.game(page), (x) => x.score === score && h.placedCount(x) === 0);
    assert.equal(done.score, score);
  }
  await h.waitFor(page, () => prefInt(page, "HelpShow"), (v) => v === 3);
  return h.waitFor(page, () => h.game(page), (x) => x.tray.length === 3);
}

async function acceptPrivacy(page) {
  await h.waitForTop(page, "PrivacyPolicyAsk");
  await h.tapButton(page, "BtnAcceptClick");
  await h.waitForTop(page, "GamePlay");
}

// Compares the canvas with the harness's frame after `script`; both start fresh with seed 1.
async function expectLikeHeadless(page, name, script, tolerance = 0.005) {
  await h.settle(page, 30, 3000);
  const web = await h.canvasPng(page);
  const ref = h.runHeadless([...script, "screenshot SHOT"]);
  assert.ok(ref.png, "the harness wrote its picture");
  const a = h.decodePng(web), b = h.decodePng(ref.png);
  const d = h.comparePictures(a, b, 24, h.ABOVE_BANNER);
  if (!d.sameSize || d.differing > tolerance) {
    h.saveArtifact(`${name}-web.png`, web);
    h.saveArtifact(`${name}-headless.png`, ref.png);
    if (d.sameSize) h.saveArtifact(`${name}-diff.png`, h.differencePng(a, b));
  }
  assert.ok(d.sameSize, `${name}: same size as the harness's frame`);
  assert.ok(d.differing <= tolerance, `${name}: ${(d.differing * 100).toFixed(2)} % of pixels differ (see ${h.artifactDir})`);
}

describe("first game", () => {
  test("the tutorial is played with taps and drags, the first game is saved and goes on after a reload", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await h.openGame(context, h.pageUrl(env.base));
    await acceptPrivacy(page);
    let g = await playTutorial(page);
    assert.equal(g.over, false);
    assert.notEqual(await prefInt(page, "GameStatus"), 1, "the tutorial is not saved");

    // The first drop of the normal game is saved at once.
    const block = g.tray[0];
    const at = h.fittingCell(g, block.shape);
    assert.ok(at, "an empty board takes the block");
    await h.placeByTouch(page, block.slot, at[0], at[1]);
    g = await h.waitFor(page, () => h.game(page), (x) => h.placedCount(x) === block.shape.length);
    await h.waitFor(page, () => prefInt(page, "GameStatus"), (v) => v === 1);
    const saved = await page.evaluate(() => localStorage.getItem("ninefold:/data/progress.xml"));
    assert.ok(saved && saved.includes("<"), "the board is in browser storage");
    const before = { score: g.score, cells: h.placedCells(g), tray: g.tray.map((b) => b.pieceId) };
    assert.ok(before.score > 36);

    // The next visit opens on the main menu, which offers to continue the saved board.
    await page.reload();
    await h.waitReady(page);
    await h.waitForTop(page, "MainMenu");
    await h.tapButton(page, "BtnContinueClick");
    await h.waitForTop(page, "GamePlay");
    const again = await h.waitFor(page, () => h.game(page), (x) => h.placedCount(x) > 0);
    assert.equal(again.score, before.score);
    assert.deepEqual(h.placedCells(again), before.cells);
    assert.deepEqual(page.nfErrors, []);
    await context.close();
  });
});

describe("the same pictures as the headless build", () => {
  test("the privacy prompt and the tutorial's first step", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await h.openGame(context, h.pageUrl(env.base));
    await h.waitForTop(page, "PrivacyPolicyAsk");
    await expectLikeHeadless(page, "privacy", ["wait 4"]);
    await h.tapButton(page, "BtnAcceptClick");
    await h.waitForTop(page, "GamePlay");
    await h.waitFor(page, () => h.game(page), (x) => x.tray.some((b) => b.slot === 1));
    // The tutorial's hand keeps moving: a little more room.
    await expectLikeHeadless(page, "tutorial", ["wait 4", "click BtnAcceptClick", "wait 3"], 0.01);
    await context.close();
  });

  test("the first offer after the tutorial", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await h.openGame(context, h.pageUrl(env.base));
    await acceptPrivacy(page);
    await playTutorial(page);
    await expectLikeHeadless(page, "first-offer", [
      "wait 4", "click BtnAcceptClick", "wait 1.5", "place 1 4 4", "wait 0.7", "wait 1", "place 1 4 4", "wait 0.7",
      "wait 3",
    ]);
    await context.close();
  });
});
