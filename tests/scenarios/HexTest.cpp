// A hex game from the menu played to its end, every drop checked against the hex rules (its
// squares always score, and every completed line in any of the three directions adds 20 per
// cell), while a saved square game waits untouched to be continued afterwards.
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

// The 61-cell board in axial indices: a cell wherever |row - col| <= 4.
struct HexModel {
  static constexpr int N = 9;
  std::array<std::array<bool, N>, N> filled{};
  static bool exists(int r, int c) { return r >= 0 && r < N && c >= 0 && c < N && std::abs(r - c) <= 4; }
  static HexModel fromGame(const Json& g) {
    HexModel m;
    for (const Json& c : g["cells"].items())
      m.filled[static_cast<size_t>(c["row"].integer())][static_cast<size_t>(c["col"].integer())] = c["placed"].integer() == 1;
    return m;
  }
  bool free(int r, int c) const { return exists(r, c) && !filled[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  bool fits(const Shape& s, int r, int c) const {
    for (const auto& e : s)
      if (!free(r + e[0] - s.front()[0], c + e[1] - s.front()[1])) return false;
    return true;
  }
  int drop(const Shape& s, int r, int c) {
    for (const auto& e : s) filled[static_cast<size_t>(r + e[0] - s.front()[0])][static_cast<size_t>(c + e[1] - s.front()[1])] = true;
    std::vector<std::vector<std::array<int, 2>>> lines;
    for (int k = 0; k < N; ++k) {
      std::vector<std::array<int, 2>> row, col;
      for (int j = 0; j < N; ++j) {
        if (exists(k, j)) row.push_back({k, j});
        if (exists(j, k)) col.push_back({j, k});
      }
      lines.push_back(row), lines.push_back(col);
    }
    for (int d = -4; d <= 4; ++d) {
      std::vector<std::array<int, 2>> diag;
      for (int rr = 0; rr < N; ++rr)
        if (exists(rr, rr - d)) diag.push_back({rr, rr - d});
      lines.push_back(diag);
    }
    int points = static_cast<int>(s.size());
    std::vector<std::array<int, 2>> cleared;
    for (auto& line : lines) {
      bool full = true;
      for (auto& p : line) full = full && filled[static_cast<size_t>(p[0])][static_cast<size_t>(p[1])];
      if (!full) continue;
      points += 20 * static_cast<int>(line.size());
      cleared.insert(cleared.end(), line.begin(), line.end());
    }
    for (auto& p : cleared) filled[static_cast<size_t>(p[0])][static_cast<size_t>(p[1])] = false;
    return points;
  }
};

TEST_F(ScenarioTest, AHexGameToItsEndLeavesTheSavedSquareGameAlone) {
  const std::string board = progressWithRowZeroOpen();
  data.write("progress.xml", board);
  launchReturning([](nf::App& a) {
    a.prefs().setInt("GameStatus", 1);
    a.prefs().setInt("CurrentScore", 77);
    a.prefs().setString("GamePlayBlocks", "12-101,NA-102,7-103");
  });
  run("wait 2\nclick BtnPlayClick_Hex\nwait 1.2");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  Json g = game();
  EXPECT_EQ(g["mode"].text(), "hex");
  EXPECT_EQ(g["cells"].size(), 61u);
  EXPECT_EQ(g["score"].integer(), 0);

  int score = 0, drops = 0;
  for (; drops < 150; ++drops) {
    // Every drop and every line moves the level-up meter; its popup is collected on the way.
    if (top() == "LevelUp") run("wait 3.2\nclick OnLevelUpClick\nwait 1");
    g = game();
    HexModel model = HexModel::fromGame(g);
    std::optional<Move> move;
    Shape shape;
    for (const TrayBlock& b : trayOf(g))
      for (int r = 0; r < 9 && !move; ++r)
        for (int c = 0; c < 9 && !move; ++c)
          if (model.fits(b.shape, r, c)) move = Move{b.slot, r, c}, shape = b.shape;
    if (!move) break;
    score += model.drop(shape, move->row, move->col);
    run("place " + std::to_string(move->slot) + " " + std::to_string(move->row) + " " + std::to_string(move->col) +
        "\nwait 0.9");
    Json after = game();
    ASSERT_EQ(after["score"].integer(), score) << "drop " << drops;
    ASSERT_EQ(HexModel::fromGame(after).filled, model.filled) << "drop " << drops;
  }
  EXPECT_GT(drops, 5);
  run("wait 2.5");
  EXPECT_EQ(top(), "LevelCompleteDialog");
  EXPECT_TRUE(game()["over"].boolean());

  // The square game was neither overwritten nor cleared.
  EXPECT_EQ(prefInt("GameStatus"), 1);
  EXPECT_EQ(prefInt("CurrentScore"), 77);
  EXPECT_EQ(data.read("progress.xml"), board);
  run("click BtnMainClick\nwait 1.2");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  run("click BtnContinueClick\nwait 1.2");
  g = game();
  EXPECT_EQ(g["mode"].text(), "square");
  EXPECT_EQ(g["score"].integer(), 77);
  EXPECT_EQ(SquareModel::fromGame(g).count(), 8);
}

}  // namespace
}  // namespace ninefold::scenario
