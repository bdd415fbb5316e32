// What a player must be able to read is not covered: the armed bomb's hint on both boards, and
// the review prompt that opens over the level-complete dialog (whose board is lifted onto a
// layer of its own) drawn exactly as it is drawn alone.
#include "engine/render/Bitmap.h"
#include "engine/scene/Layout.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace ninefold::scenario {
namespace {

nf::Rect rectOf(const Json& node) {
  const Json r = node["rect"];
  return {static_cast<float>(r[0].number()), static_cast<float>(r[1].number()), static_cast<float>(r[2].number()),
          static_cast<float>(r[3].number())};
}

// Pixels inside `r` close to `c` (each channel within 40).
int pixelsNear(const nf::Bitmap& b, const nf::Rect& r, std::array<int, 3> c) {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(b.height, static_cast<int>(r.bottom())); ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(b.width, static_cast<int>(r.right())); ++x) {
      const uint32_t p = b.at(x, y);
      if (std::abs(static_cast<int>(nf::pixelR(p)) - c[0]) < 40 && std::abs(static_cast<int>(nf::pixelG(p)) - c[1]) < 40 &&
          std::abs(static_cast<int>(nf::pixelB(p)) - c[2]) < 40)
        ++n;
    }
  return n;
}

class BombHintTest : public ScenarioTest, public ::testing::WithParamInterface<bool> {};

// Armed, "Tap a cell to use the bomb" shows in gold, clear of the board.
TEST_P(BombHintTest, TheArmedBombsHintIsReadableAboveTheBoard) {
  const bool hex = GetParam();
  if (hex) {
    launchReturning();
    run("wait 2\nclick BtnPlayClick_Hex\nwait 1.2");
    Json g = game();
    const Json& b = g["tray"].items().front();
    // A drop shows the bomb button in a new game; any free cell takes the first block.
    bool placed = false;
    for (const Json& c : g["cells"].items()) {
      if (placed || c["placed"].integer() == 1) continue;
      placed = status("place " + std::to_string(b["slot"].integer()) + " " + std::to_string(c["row"].integer()) + " " +
                      std::to_string(c["col"].integer()) + "\nwait 1") == 0;
    }
    ASSERT_TRUE(placed);
  } else {
    continueSavedGame(progressWithRowZeroOpen(), "12-101,12-102,12-103", 0);
  }
  run("click BtnBombClick\nwait 0.6");
  ASSERT_TRUE(game()["bomb"]["armed"].boolean());
  const Json note = node("Note");
  ASSERT_TRUE(note["visible"].boolean());
  const nf::Rect hint = rectOf(note);
  const nf::Rect board = rectOf(node(hex ? "GridBoardTransform" : "BoardPanel"));
  EXPECT_TRUE(hint.bottom() <= board.y + 0.5f || hint.y >= board.bottom() - 0.5f)
      << "the hint lies over the board";
  const std::string shot = data.file("armed.png");
  run("screenshot " + shot);
  nf::Bitmap bmp;
  ASSERT_TRUE(nf::readPng(shot, bmp));
  // The gold of its letters (255, 214, 90) really reaches the screen.
  EXPECT_GT(pixelsNear(bmp, hint, {255, 214, 90}), static_cast<int>(hint.h * hint.h * 0.3f));
}

INSTANTIATE_TEST_SUITE_P(Boards, BombHintTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Hex" : "Square"; });

// A new best at the end of a continued game: the level-complete dialog shows the board, and
// the review prompt opens over it. Every pixel of the prompt's card is what the card shows
// when it is drawn alone: nothing of the dialog or its board comes through.
TEST_F(ScenarioTest, TheReviewPromptOverTheLevelCompleteDialogIsDrawnWhole) {
  data.write("progress.xml", progressEndingOnANewBest());
  launchReturning(prefsEndingOnANewBest);
  run("wait 2\nclick BtnContinueClick\nwait 1.2\nplace 0 0 0\nwait 6");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay", "LevelCompleteDialog", "GoogleReviewScreen"}));
  const std::string together = data.file("together.png"), alone = data.file("alone.png");
  run("screenshot " + together);
  const nf::Rect card = rectOf(node("MainContent"));
  ASSERT_GT(card.w, 10.f);
  // Its title, message and both buttons lie on the card.
  for (const char* part : {"Title", "Message", "BtnNo", "BtnLike"}) {
    const nf::Rect r = rectOf(node(part));
    EXPECT_TRUE(r.x >= card.x && r.right() <= card.right() && r.y >= card.y && r.bottom() <= card.bottom()) << part;
  }

  // A window resized under the two dialogs: the finished board stays in the dialog's slot.
  run("resize 1280 800\nframes 2");
  const nf::Rect slot = rectOf(node("/BoardSlot")), shown = rectOf(node("/GridBoardTransform"));
  EXPECT_NEAR(shown.center().x, slot.center().x, 2.f);
  EXPECT_NEAR(shown.center().y, slot.center().y, 2.f);
  EXPECT_LE(shown.w, slot.w + 2.f);
  EXPECT_LE(shown.h, slot.h + 2.f);
  run("resize 360 640\nframes 2");

  // The prompt alone: every other screen hidden (the dialog's board with its own).
  for (const char* name : {"GamePlay", "LevelCompleteDialog"})
    if (nf::Node* n = app->uiRoot().findChild("UICanvas")->findChild(name)) n->setActive(false);
  run("frames 1\nscreenshot " + alone);
  nf::Bitmap a, b;
  ASSERT_TRUE(nf::readPng(together, a));
  ASSERT_TRUE(nf::readPng(alone, b));
  int differing = 0, total = 0;
  // Inside the card, a few pixels in from its rounded edge.
  const nf::Rect inner{card.x + 40, card.y + 40, card.w - 80, card.h - 80};
  for (int y = static_cast<int>(inner.y); y < static_cast<int>(inner.bottom()); ++y)
    for (int x = static_cast<int>(inner.x); x < static_cast<int>(inner.right()); ++x) {
      ++total;
      const uint32_t p = a.at(x, y), q = b.at(x, y);
      if (std::abs(static_cast<int>(nf::pixelR(p)) - static_cast<int>(nf::pixelR(q))) > 8 ||
          std::abs(static_cast<int>(nf::pixelG(p)) - static_cast<int>(nf::pixelG(q))) > 8 ||
          std::abs(static_cast<int>(nf::pixelB(p)) - static_cast<int>(nf::pixelB(q))) > 8)
        ++differing;
    }
  ASSERT_GT(total, 0);
  EXPECT_EQ(differing, 0) << differing << " of " << total << " pixels of the card differ from the card alone";
}

}  // namespace
}  // namespace ninefold::scenario
