// Every screen in the languages whose words run longest or draw tallest: no visible text is
// drawn smaller than 12 dp, buttons that stand together share one text size, and a dialog's
// title keeps clear of its close button.
#include <cmath>

#include "engine/render/Font.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Text.h"
#include "platform/headless/Inspect.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

class TextFitTest : public ScenarioTest {
 protected:
  // Screen pixels of 12 dp on the test's screen.
  float minimumPixels() const { return nf::kMinimumTextDp * app->world().screen().dpi / 160.f; }

  // Every visible, non-empty text of the screen on top, with the size it is drawn at in pixels.
  std::vector<std::pair<std::string, float>> drawnTexts() {
    std::vector<nf::Text*> texts;
    app->topScreenRoot().getComponentsInChildren<nf::Text>(texts);
    std::vector<std::pair<std::string, float>> out;
    for (nf::Text* t : texts) {
      if (!t || t->text.empty() || !t->isActiveAndEnabled() || !nf::isVisible(*t->node())) continue;
      out.push_back({t->text, t->resolvedFontSize() * nf::Text::pixelScaleOf(*t->node())});
    }
    return out;
  }
  void expectReadable(const std::string& where) {
    for (const auto& [text, px] : drawnTexts())
      EXPECT_GE(px, minimumPixels() - 0.01f) << where << ": \"" << text << "\" is drawn at " << px << " px";
  }
  float drawnSize(const std::string& path) {
    nf::Node* n = nf::findNodeByPath({&app->topScreenRoot()}, path);
    nf::Text* t = n ? n->getComponent<nf::Text>() : nullptr;
    if (!t) {
      ADD_FAILURE() << "no text at " << path;
      return 0;
    }
    return t->resolvedFontSize() * nf::Text::pixelScaleOf(*n);
  }
  void expectSameSize(const std::string& where, const std::vector<std::string>& paths) {
    const float first = drawnSize(paths.front());
    for (const std::string& p : paths) EXPECT_NEAR(drawnSize(p), first, 0.05f) << where << ": " << p;
  }
  // The widest line of the title, as drawn, ends at least `gap` pixels before the close button.
  void expectTitleClear(const std::string& where) {
    nf::Node* title = nf::findNodeByPath({&app->topScreenRoot()}, "MainContent/Title");
    nf::Node* close = nf::findNodeByPath({&app->topScreenRoot()}, "MainContent/CloseButton/Face");
    ASSERT_TRUE(title && close) << where;
    const nf::Text* t = title->getComponent<nf::Text>();
    const float k = nf::Text::pixelScaleOf(*title);
    float widest = 0;
    for (const std::string& line : t->resolvedLines())
      widest = std::max(widest, nf::Text::fonts()->advance(line, nf::FontFace::Bold, t->resolvedFontSize()) * k);
    const float titleRight = nf::layout::screenRect(*title).center().x + widest / 2;
    EXPECT_GE(nf::layout::screenRect(*close).x - titleRight, 4 * app->world().screen().dpi / 160.f)
        << where << ": the title \"" << t->text << "\" runs to the close button";
  }
};

TEST_F(TextFitTest, EveryScreenIsReadableAndTogetherButtonsShareOneSizeInEveryLongLanguage) {
  const char* languages[] = {"English", "German",   "Malay",    "French",  "Greek",
                             "Romanian", "Portuguese", "Japanese", "Russian", "Chinese-simplified", "Korean"};
  for (const char* language : languages) {
    SCOPED_TRACE(language);
    data.write("progress.xml", progressWithRowZeroOpen());
    launchReturning([&](nf::App& a) {
      a.prefs().setString("Language", language);
      a.prefs().setInt("GameStatus", 1);
      a.prefs().setInt("BestScore", 12760);
      // The earlier language's run saw the daily introduction and saved a daily game.
      a.prefs().setInt("IsDailyIntro", 0);
      a.prefs().setInt("GameStatusDaily", 0);
      a.prefs().setInt("AdsSudoku", 1);  // no cross-promotion popup over the menu
    });
    run("wait 2");
    ASSERT_EQ(top(), "MainMenu");
    expectReadable("menu");
    expectSameSize("menu", {"NewGame/Label", "BtnHex/Label"});

    run("click BtnSettingClick\nwait 1");
    ASSERT_EQ(top(), "SettingsDialog");
    expectReadable("settings");
    expectSameSize("settings", {"Btn_SoundRow/Label", "Btn_MusicRow/Label", "Btn_NotificationRow/Label",
                                "Btn_ColorBlindRow/Label"});
    expectTitleClear("settings");
    run("click BtnLanguageClick\nwait 1.2");
    ASSERT_EQ(top(), "LanguageDialog");
    expectReadable("language list");
    expectTitleClear("language list");
    run("back\nwait 1\nback\nwait 1\nback\nwait 1");
    ASSERT_EQ(top(), "QuitGamePopup");
    expectReadable("quit popup");
    run("back\nwait 1\nclick BtnDailyChallengeClick\nwait 1");
    ASSERT_EQ(top(), "DailyChallengeIntro");
    expectReadable("daily intro");
    run("click BtnOkClick\nwait 2");
    ASSERT_EQ(top(), "GamePlay");
    expectReadable("daily game");
    run("wait 1\nclick BtnPauseClick\nwait 1");
    ASSERT_EQ(top(), "PauseDialog");
    expectReadable("pause");
  }
}

}  // namespace
}  // namespace ninefold::scenario
