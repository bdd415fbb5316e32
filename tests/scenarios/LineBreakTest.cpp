// Japanese and Chinese texts as they wrap on the game's screens at phone sizes: a wrapped line
// never ends inside a word.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/scene/Layout.h"
#include "engine/ui/Text.h"
#include "platform/headless/Inspect.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

struct Phone {
  const char* name;
  float w, h, dpi;
};
const Phone kPhones[] = {{"720x1280", 720, 1280, 280}, {"1080x1920", 1080, 1920, 420}, {"390x844at3x", 1170, 2532, 480}};

class LineBreakTest : public ScenarioTest {
 protected:
  // Every visible text of the screen on top, with the lines it is drawn in.
  void collect() {
    std::vector<nf::Text*> texts;
    app->topScreenRoot().getComponentsInChildren<nf::Text>(texts);
    for (nf::Text* t : texts) {
      if (!t || t->text.empty() || !t->isActiveAndEnabled() || !nf::isVisible(*t->node())) continue;
      const std::vector<std::string> lines = t->resolvedLines();
      if (lines.size() > 1) wrapped[t->text].insert(lines);
    }
  }
  // The screens whose texts wrap: the privacy prompt and the tutorial of a first launch, then
  // the menu, its dialogs, the game's dialogs, the game over and the daily challenge.
  void visitEveryScreen(const char* language, const Phone& phone) {
    const nf::Vec2 size{phone.w, phone.h};
    closeApp();
    for (const auto& entry : std::filesystem::directory_iterator(data.path)) std::filesystem::remove_all(entry.path());
    launch([&](nf::App& a) { a.prefs().setString("Language", language); }, size, phone.dpi);
    run("wait 3");
    collect();
    run("click BtnAcceptClick\nwait 2");
    collect();

    const std::string full = "1,1,1,1,1,1,1,1,1", hole = "0,0,1,1,1,1,1,1,1";
    const std::string fullC = "4,4,4,4,4,4,4,4,4", holeC = "0,0,4,4,4,4,4,4,4";
    data.write("progress.xml", progressXml({hole, hole, full, full, full, full, full, full, full},
                                           {holeC, holeC, fullC, fullC, fullC, fullC, fullC, fullC, fullC}));
    launchReturning(
        [&](nf::App& a) {
          a.prefs().setString("Language", language);
          a.prefs().setInt("GameStatus", 1);
          a.prefs().setInt("CurrentScore", 250);
          a.prefs().setInt("BestScore", 200);
          a.prefs().setInt("FirstLevelLoad", 0);
          a.prefs().setInt("TotalBombCount", 0);
          a.prefs().setString("GamePlayBlocks", "12-101,34-102,NA-103");
        },
        size, phone.dpi);
    run("wait 2");
    collect();
    run("click BtnSettingClick\nwait 1");
    collect();
    run("back\nwait 1\nback\nwait 1");
    collect();
    run("back\nwait 1\nclick BtnContinueClick\nwait 1.5");
    collect();
    run("click BtnPauseClick\nwait 1");
    collect();
    run("back\nwait 1\nclick BtnBombClick\nwait 1");
    collect();
    run("back\nwait 1\nplace 0 0 0\nwait 3.5");
    collect();
    run("wait 3");
    collect();

    launchReturning(
        [&](nf::App& a) {
          a.prefs().setString("Language", language);
        },
        size, phone.dpi);
    run("wait 2\nclick BtnDailyChallengeClick\nwait 1");
    collect();
    run("click BtnOkClick\nwait 2");
    collect();

    // A game whose only block fits nowhere: the rescue offer, then the bomb it arms.
    std::array<std::string, 9> diagonal;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) diagonal[size_t(r)] += std::string(c ? "," : "") + (r == c ? "0" : "1");
    data.write("progress.xml", progressXml(diagonal, diagonal));
    launchReturning(
        [&](nf::App& a) {
          a.prefs().setString("Language", language);
          a.prefs().setInt("GameStatus", 1);
          a.prefs().setString("GamePlayBlocks", "7-101");
          a.prefs().setInt("FirstLevelLoad", 1);
          a.prefs().setInt("UserCoins", 500);
        },
        size, phone.dpi);
    run("wait 2\nclick BtnContinueClick\nwait 3.2");
    collect();
    run("click CoinBtnPressed\nwait 0.8");
    collect();
  }

  std::map<std::string, std::set<std::vector<std::string>>> wrapped;  // text -> its layouts seen
};

// The text without its break marks.
std::string unmarked(std::string s) {
  const std::string mark = "\u200B";
  for (size_t at; (at = s.find(mark)) != std::string::npos;) s.erase(at, mark.size());
  return s;
}
size_t occurrences(const std::string& s, const std::string& word) {
  size_t n = 0;
  for (size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + word.size())) ++n;
  return n;
}

struct Words {
  const char* language;
  std::vector<std::string> words;
};

class WrappedLines : public LineBreakTest, public ::testing::WithParamInterface<Words> {};

TEST_P(WrappedLines, NeverEndInsideAWord) {
  const std::string language = GetParam().language;
  for (const Phone& phone : kPhones) {
    SCOPED_TRACE(language + " at " + phone.name);
    visitEveryScreen(language.c_str(), phone);
  }
  for (const std::string& word : GetParam().words) {
    size_t seen = 0;
    for (const auto& [text, layouts] : wrapped) {
      const size_t inText = occurrences(unmarked(text), word);
      seen += inText;
      for (const auto& lines : layouts) {
        size_t inLines = 0;
        std::string drawn;
        for (const std::string& line : lines) {
          inLines += occurrences(unmarked(line), word);
          drawn += "[" + unmarked(line) + "]";
        }
        EXPECT_EQ(inLines, inText) << language << ": \"" << word << "\" is broken in " << drawn;
      }
    }
    EXPECT_GT(seen, 0u) << language << ": no wrapped text holds \"" << word << "\"";
  }
}

// Words of the texts that wrap at these sizes: the privacy prompt, the daily challenge's
// explanation, the rescue and bomb offers, the review and quit prompts, the menu's pills.
const Words kWords[] = {
    {"Japanese",
     {"遊んでね", "保存されました", "カウンター", "ライン", "消して", "減らしましょう", "評価して", "励みに",
      "ありがとうございます", "広告", "表示", "利用状況", "把握", "サービス", "利用して", "プライバシー", "ポリシー",
      "同意して", "爆弾", "消せます", "盤面", "作れます", "ゲーム"}},
    {"Chinese-simplified",
     {"了解", "接受", "帮助", "很大", "格子", "计数器", "减少", "游戏", "隐私", "政策", "开始", "空间", "棋盘", "评分"}},
    {"Chinese-traditional",
     {"了解", "接受", "幫助", "很大", "格子", "計數器", "減少", "遊戲", "隱私權", "政策", "開始", "空間", "棋盤", "評分"}},
};
INSTANTIATE_TEST_SUITE_P(Languages, WrappedLines, ::testing::ValuesIn(kWords), [](const ::testing::TestParamInfo<Words>& i) {
  std::string name = i.param.language;
  name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
  return name;
});

}  // namespace
}  // namespace ninefold::scenario
