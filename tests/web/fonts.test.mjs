// Texts in the languages whose fonts are not in the first download: the font comes over the
// network only when such a language is chosen (through the settings, with taps), it is still
// there on a visit without network, texts laid out before it arrived are laid out again, and
// its cut-down copy draws the game's texts as the full font does in the headless build.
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

const HAS = {
  Japanese: /[\u3040-\u30ff\u4e00-\u9fff]/,
  Korean: /[\uac00-\ud7a3]/,
  "Chinese-simplified": /[\u4e00-\u9fff]/,
};
const FONT = { Japanese: /DroidSansFallback-subset/, "Chinese-simplified": /DroidSansFallback-subset/, Korean: /NanumSquareRound[BR]-subset/ };

async function toLanguages(page) {
  await h.waitForTop(page, "PrivacyPolicyAsk");
  await h.tapButton(page, "BtnAcceptClick");
  await h.waitForTop(page, "GamePlay");
  await h.settle(page);
  await page.goBack();
  await h.waitForTop(page, "PauseDialog");
  await h.tapUntilTop(page, "BtnHomeClick", "MainMenu");
  await h.tapUntilTop(page, "BtnSettingClick", "SettingsDialog");
  await h.tapUntilTop(page, "BtnLanguageClick", "LanguageDialog");
}

// The list scrolls: a finger pushes it up until the language's row shows, then taps it.
async function tapLanguage(page, language) {
  const shown = () => page.evaluate((l) => !!Module.ninefoldButton("BtnLanguageClick", l).rect, language);
  for (let i = 0; i < 8 && !(await shown()); ++i) {
    await h.touchDown(page, [h.HEADLESS_SIZE[0] / 2, 1100]);
    for (let k = 1; k <= 10; ++k) {
      await h.touchMove(page, [h.HEADLESS_SIZE[0] / 2, 1100 - 40 * k]);
      await h.nextFrames(page, 1);
    }
    await h.touchUp(page);
    await h.settle(page);
  }
  await h.tapButton(page, "BtnLanguageClick", language);
}

describe("fonts on demand", () => {
  for (const language of ["Japanese", "Korean"]) {
    test(`${language}: fetched when chosen, drawn as the headless build draws it`, async () => {
      const context = await h.phoneContext(env.browser);
      const fetched = [];
      context.on("request", (r) => fetched.push(r.url()));
      const page = await h.openGame(context, h.pageUrl(env.base));
      await toLanguages(page);
      assert.ok(!fetched.some((u) => FONT[language].test(u)), "not loaded before it is needed");

      await tapLanguage(page, language);
      await h.waitFor(page, async () => fetched.some((u) => FONT[language].test(u)), (x) => x);
      const texts = await h.waitFor(page, () => h.query(page, "texts"), (t) => t.texts.some((x) => HAS[language].test(x.text)));
      assert.ok(texts.texts.some((x) => HAS[language].test(x.text)));
      await page.waitForFunction(() => Module.ninefoldQuery("log").indexOf("Could not fetch") < 0);

      // Back on the main menu, everything in the new language.
      await h.tapUntilTop(page, "BtnCloseClick", "SettingsDialog");
      await h.tapUntilTop(page, "BtnCloseClick", "MainMenu");
      await h.settle(page, 30, 3000);
      const chosen = h.decodePng(await h.canvasPng(page));

      // The next visit, offline, starts in that language: the font comes from the service
      // worker after the first texts were laid out, and they are laid out again.
      await page.evaluate(() => navigator.serviceWorker.ready);
      const prefs = await h.query(page, "prefs");
      await context.setOffline(true);
      await page.reload();
      await h.waitReady(page);
      const top = await h.waitFor(page, () => h.screens(page), (st) => ["MainMenu", "GamePlay"].includes(st[st.length - 1]));
      const home = [];
      if (top[top.length - 1] === "GamePlay") {
        await h.settle(page);
        await page.goBack();
        await h.waitForTop(page, "PauseDialog");
        await h.tapUntilTop(page, "BtnHomeClick", "MainMenu");
        home.push("back", "wait 1", "click BtnHomeClick");
      }
      await h.settle(page, 30, 3000);
      const relaunched = h.decodePng(await h.canvasPng(page));
      const same = h.comparePictures(relaunched, chosen, 24, h.ABOVE_BANNER);
      if (same.differing > 0.005) {
        h.saveArtifact(`menu-${language}-chosen.png`, h.encodePng(chosen));
        h.saveArtifact(`menu-${language}-relaunched.png`, h.encodePng(relaunched));
      }
      assert.ok(same.differing <= 0.005, `relaunched: ${(same.differing * 100).toFixed(2)} % of pixels differ`);

      // The headless build, with the whole font, draws the same menu.
      // The same device: the preferences the page had stored before its reload.
      const stored = [];
      for (const type of ["int", "float", "text"]) {
        for (const [k, v] of Object.entries(prefs[type])) stored.push(`pref set ${type} ${k} ${v}`);
      }
      const ref = h.runHeadless(["wait 4", ...home, "wait 2", "screenshot SHOT"], [[...stored, "quit"]]);
      const d = h.comparePictures(relaunched, h.decodePng(ref.png), 24, h.ABOVE_BANNER);
      if (d.differing > 0.005) {
        h.saveArtifact(`menu-${language}-web.png`, h.encodePng(relaunched));
        h.saveArtifact(`menu-${language}-headless.png`, ref.png);
        h.saveArtifact(`menu-${language}-diff.png`, h.differencePng(relaunched, h.decodePng(ref.png)));
      }
      assert.ok(d.differing <= 0.005, `${(d.differing * 100).toFixed(2)} % of pixels differ from the harness (see ${h.artifactDir})`);
      assert.deepEqual(page.nfErrors, []);
      await context.close();
    });
  }
});
