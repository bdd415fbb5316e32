// Every screen in the languages whose words run longest or draw tallest: no visible text is
// drawn smaller than 12 dp, buttons that stand together share one text size, and a dialog's
// title keeps clear of its close button.
#include <cmath>

#include "engine/render/Font.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Text.h"
#include "platform/headless/Inspect.h"
#include "tests/scenarios/ScenarioFixture.h"
#include "tests/scenarios/Windows.h"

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
  // The widest line of the title at `titlePath`, as drawn, keeps at least 4 dp from the face of
  // the button at `buttonPath` beside it (a dialog's close button, the game's pause button).
  void expectTitleClear(const std::string& where, const std::string& titlePath = "MainContent/Title",
                        const std::string& buttonPath = "MainContent/CloseButton/Face") {
    nf::Node* title = nf::findNodeByPath({&app->topScreenRoot()}, titlePath);
    nf::Node* button = nf::findNodeByPath({&app->topScreenRoot()}, buttonPath);
    ASSERT_TRUE(title && button) << where;
    const nf::Text* t = title->getComponent<nf::Text>();
    const float k = nf::Text::pixelScaleOf(*title);
    float widest = 0;
    for (const std::string& line : t->resolvedLines())
      widest = std::max(widest, nf::Text::fonts()->advance(line, nf::FontFace::Bold, t->resolvedFontSize()) * k);
    const float middle = nf::layout::screenRect(*title).center().x;
    const nf::Rect face = nf::layout::screenRect(*button);
    const float gap = face.center().x > middle ? face.x - (middle + widest / 2) : (middle - widest / 2) - face.right();
    EXPECT_GE(gap, 4 * app->world().screen().dpi / 160.f)
        << where << ": the title \"" << t->text << "\" runs to " << buttonPath;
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

// In every window, in the languages whose titles run longest: the settings and language titles
// keep clear of their close buttons, the daily game's title of the pause button.
class TitleClearanceTest : public TextFitTest, public ::testing::WithParamInterface<Window> {};

TEST_P(TitleClearanceTest, TitlesKeepClearOfTheButtonsBesideThem) {
  for (const char* language : {"German", "Malay", "Portuguese", "Greek"}) {
    SCOPED_TRACE(language);
    launchReturning(
        [&](nf::App& a) {
          a.prefs().setInt("IsDailyIntro", 1);
          a.prefs().setInt("AdsSudoku", 1);
          a.prefs().setString("Language", language);
        },
        {GetParam().w, GetParam().h}, GetParam().dpi);
    run("wait 2\nclick BtnSettingClick\nwait 1");
    ASSERT_EQ(top(), "SettingsDialog");
    expectTitleClear("settings");
    run("click BtnLanguageClick\nwait 1.2");
    ASSERT_EQ(top(), "LanguageDialog");
    expectTitleClear("language list");
    run("back\nwait 1\nback\nwait 1\nclick BtnDailyChallengeClick\nwait 2");
    ASSERT_EQ(top(), "GamePlay");
    expectTitleClear("daily game", "DailyInfo/DailyChallengeText", "BtnPause/Face");
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TitleClearanceTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ninefold::scenario
