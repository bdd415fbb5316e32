// The menu and the dialogs it opens, as the player reads and sees them: dates and numbers in
// the chosen language, the quit popup speaking of a saved game only when one is there, and
// the daily challenge's introduction drawing its counter cells with the daily board's look.
#include <cmath>

#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

#define NBSP "\u00A0"

std::string textOf(const Json& node) { return node["text"].isNull() ? std::string() : node["text"].text(); }

TEST_F(ScenarioTest, TheMenuWritesTheDateAndNumbersInTheChosenLanguage) {
  struct Case {
    const char* language;
    const char* date;  // 5 March 2024, the device's date
    const char* best;  // 12760
    const char* coins; // 2345
    const char* percent;  // the daily caption's progress, 48 of 96
  };
  const Case cases[] = {
      {"English", "March 5", "12,760", "2,345", "50%"},
      {"German", "5. März", "12.760", "2.345", "50" NBSP "%"},
      {"French", "5 mars", "12" NBSP "760", "2" NBSP "345", "50\u202F%"},
      {"Russian", "5 марта", "12" NBSP "760", "2" NBSP "345", "50" NBSP "%"},
      {"Greek", "5 Μαρτίου", "12.760", "2.345", "50%"},
      {"Spanish", "5 de marzo", "12.760", "2345", "50" NBSP "%"},
      {"Japanese", "3月5日", "12,760", "2,345", "50%"},
      {"Malay", "5 Mac", "12,760", "2,345", "50%"},
      {"Turkish", "5 Mart", "12.760", "2.345", "%50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    launchReturning([&](nf::App& a) {
      a.prefs().setString("Language", c.language);
      a.prefs().setInt("BestScore", 12760);
      a.prefs().setInt("UserCoins", 2345);
      a.prefs().setInt("DailyProgress", 48);
    });
    run("wait 2");
    EXPECT_EQ(textOf(node("BtnDailyChallenge/DCPlayTxt")), c.date);
    EXPECT_EQ(textOf(node("BestScore/Txt_ScoreDisplay")), c.best);
    EXPECT_EQ(textOf(node("CoinCounter/Amount")), c.coins);
    EXPECT_EQ(textOf(node("BtnDailyChallenge/DCCountinuetxt")), std::string(c.date) + " \u00B7 " + c.percent);
  }
}

TEST_F(ScenarioTest, TheGameScreenWritesTheScoreAndBestInTheChosenLanguage) {
  data.write("progress.xml", progressWithRowZeroOpen());
  launchReturning([](nf::App& a) {
    a.prefs().setString("Language", "German");
    a.prefs().setInt("GameStatus", 1);
    a.prefs().setInt("CurrentScore", 2760);
    a.prefs().setInt("BestScore", 12760);
  });
  run("wait 2\nclick BtnContinueClick\nwait 2");
  ASSERT_EQ(top(), "GamePlay");
  EXPECT_EQ(textOf(node("text_Score")), "2.760");
  EXPECT_EQ(textOf(node("BestScoreDisplay/BestScore")), "12.760");
}

TEST_F(ScenarioTest, ALanguageChosenInTheSettingsRewritesTheMenusDateAndNumbers) {
  launchReturning([](nf::App& a) {
    a.prefs().setInt("BestScore", 12760);
    a.prefs().setInt("GameStatusDaily", 1);  // a daily game under way: its caption shows the progress
    a.prefs().setInt("DailyProgress", 24);
  });
  run("wait 2\nclick BtnSettingClick\nwait 1\nclick BtnLanguageClick\nwait 1\nclick BtnLanguageClick German\nwait 1");
  run("back\nwait 1\nback\nwait 1");
  ASSERT_EQ(top(), "MainMenu");
  EXPECT_EQ(textOf(node("BtnDailyChallenge/DCCountinuetxt")), "5. März \u00B7 25" NBSP "%");
  EXPECT_EQ(textOf(node("BestScore/Txt_ScoreDisplay")), "12.760");
}

TEST_F(ScenarioTest, TheQuitPopupMentionsASavedGameOnlyWhenThereIsOne) {
  struct Case {
    const char* what;
    int normalSaved, dailySaved;
    bool promisesSave;
  };
  const Case cases[] = {
      {"nothing saved", 0, 0, false},
      {"a square game saved", 1, 0, true},
      {"a daily challenge saved", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launchReturning([&](nf::App& a) {
      a.prefs().setInt("GameStatus", c.normalSaved);
      a.prefs().setInt("GameStatusDaily", c.dailySaved);
    });
    run("wait 2\nback\nwait 0.6");
    ASSERT_EQ(top(), "QuitGamePopup");
    EXPECT_EQ(textShown("Your game is saved. Come back soon!"), c.promisesSave);
    EXPECT_EQ(textShown("Come back soon!"), !c.promisesSave);
  }
}

// The colour of the pixel at a point given as fractions of a node's rect.
nf::Color pixelIn(const nf::App& app, const Json& rect, float fx, float fy) {
  const int x = static_cast<int>(rect[0].number() + rect[2].number() * fx);
  const int y = static_cast<int>(rect[1].number() + rect[3].number() * fy);
  const uint8_t* p = app.framePixels() + (static_cast<size_t>(y) * static_cast<size_t>(app.frameWidth()) + x) * 4;
  return nf::Color::rgba8(p[0], p[1], p[2], p[3]);
}

// How far apart two colours are, in 8-bit steps of the worst channel.
int distance(nf::Color a, nf::Color b) {
  return static_cast<int>(std::lround(255 * std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)})));
}

TEST_F(ScenarioTest, TheDailyIntroDrawsCounterCellsAsTheDailyBoardDoes) {
  launchReturning();
  run("wait 2\nclick BtnDailyChallengeClick\nwait 1");
  ASSERT_EQ(top(), "DailyChallengeIntro");
  // Cell 1 of the picture holds the counter 3.
  const Json introTile = node("Illustration/Cell1/img_Placed");
  ASSERT_TRUE(introTile["visible"].boolean());
  const Json introCount = node("Illustration/Cell1/img_Placed/bomb");
  EXPECT_EQ(introCount["text"].text(), "3");
  const nf::Color introFill = pixelIn(*app, introTile["rect"], 0.2f, 0.5f);
  const nf::Color introCorner = pixelIn(*app, introTile["rect"], 0.5f, 0.12f);

  run("click BtnOkClick\nwait 1.5");
  ASSERT_EQ(top(), "GamePlay");
  std::string counterCell;
  const Json board = game();
  for (const Json& c : board["cells"].items())
    if (!c["counter"].isNull()) counterCell = std::to_string(c["id"].integer());
  ASSERT_FALSE(counterCell.empty());
  const Json boardTile = node(counterCell + "/img_Placed");
  const Json boardCount = node(counterCell + "/img_Placed/bomb");
  ASSERT_TRUE(boardTile["visible"].boolean());

  // The same solid tile and the same number colour: no outline ring, no gold digits.
  EXPECT_EQ(introTile["color"].items().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(introTile["color"][i].number(), boardTile["color"][i].number(), 1e-3) << "tile colour " << i;
    EXPECT_NEAR(introCount["color"][i].number(), boardCount["color"][i].number(), 1e-3) << "number colour " << i;
  }
  EXPECT_LE(distance(introFill, pixelIn(*app, boardTile["rect"], 0.2f, 0.5f)), 14);
  EXPECT_LE(distance(introCorner, pixelIn(*app, boardTile["rect"], 0.5f, 0.12f)), 14);
}

}  // namespace
}  // namespace ninefold::scenario
