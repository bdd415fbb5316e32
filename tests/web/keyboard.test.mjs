// Keyboard play in the browser, through the page's own key events: the tutorial's first step
// played with Tab and Enter alone (the block is chosen, lifted onto the free centre it fits
// and dropped there), Escape as the back key over the game, and the pause button reached by
// the arrows.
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

describe("keyboard", () => {
  test("the tutorial's first block is chosen, lifted and dropped with keys, Escape and the pause button pause", async () => {
    const context = await h.phoneContext(env.browser);
    const page = await h.openGame(context, h.pageUrl(env.base));
    await h.waitForTop(page, "PrivacyPolicyAsk");
    await h.tapButton(page, "BtnAcceptClick");
    await h.waitForTop(page, "GamePlay");
    await h.waitFor(page, () => h.game(page), (x) => x.tray.some((b) => b.slot === 1) && h.placedCount(x) === 8);
    await h.settle(page, 20, 2000);

    // The only block, lifted where it fits nearest the middle: the tutorial's open centre.
    await page.keyboard.press("Tab");
    await h.nextFrames(page, 2);
    await page.keyboard.press("Enter");
    await h.nextFrames(page, 20);
    await page.keyboard.press("Enter");
    const done = await h.waitFor(page, () => h.game(page), (x) => x.score === 18);
    assert.equal(done.score, 18);

    // Nothing chosen after the drop once the offer is gone: Escape is the back key.
    await h.waitFor(page, () => h.game(page), (x) => x.tray.some((b) => b.slot === 1));
    await h.settle(page, 20, 2000);
    await page.keyboard.press("Escape");
    await h.nextFrames(page, 2);
    await page.keyboard.press("Escape");
    await h.waitForTop(page, "PauseDialog");

    // Back in the game, Left with nothing chosen goes round to the last stop, the pause
    // button, and Enter presses it.
    await h.settle(page, 20, 2000);
    await page.keyboard.press("Escape");
    await h.waitForTop(page, "GamePlay");
    await h.settle(page, 20, 2000);
    await page.keyboard.press("ArrowLeft");
    await h.nextFrames(page, 2);
    await page.keyboard.press("Enter");
    await h.waitForTop(page, "PauseDialog");
    await context.close();
  });
});
