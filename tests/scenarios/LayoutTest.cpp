// The game screen in every window shape the game supports (phones, tablets, landscape windows),
// on both boards: cells a finger can aim at, every tray block picked wherever its slot is
// pressed, buttons whose touch areas keep apart and clear of the banner's strip; and a window
// resized in the middle of a game keeps the game and lays it out again.
#include <cmath>

#include "engine/scene/Layout.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/Scripts/Gameplay/PieceManager.h"
#include "tests/scenarios/ScenarioFixture.h"
#include "tests/scenarios/Windows.h"

namespace ninefold::scenario {
namespace {

// Five in a column in every slot: the tallest blocks the tray shows.
constexpr const char* kTallOffer = "26-101,26-102,26-103";

bool overlap(const nf::Rect& a, const nf::Rect& b) {
  return a.x < b.right() - 0.5f && b.x < a.right() - 0.5f && a.y < b.bottom() - 0.5f && b.y < a.bottom() - 0.5f;
}
std::string str(const nf::Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " + std::to_string(r.h) + "]";
}

class LayoutTest : public ScenarioTest, public ::testing::WithParamInterface<Window> {
 protected:
  float pxPerDp() const { return GetParam().dpi / 160.f; }
  // The strip at the bottom where the banner shows, as tall as an anchored banner gets here.
  nf::Rect bannerStrip() const {
    const Window& w = GetParam();
    const int dp = nf::anchoredBannerHeightDp(static_cast<int>(w.w / pxPerDp()), static_cast<int>(w.h / pxPerDp()));
    const float h = static_cast<float>(dp) * pxPerDp();
    return {0, w.h - h, w.w, h};
  }
  void launchAt(const std::function<void(nf::App&)>& prefs) {
    launchReturning(prefs, {GetParam().w, GetParam().h}, GetParam().dpi);
  }
  void continueTallOffer() {
    data.write("progress.xml", progressWithRowZeroOpen());
    launchAt([](nf::App& a) {
      a.prefs().setInt("GameStatus", 1);
      a.prefs().setString("GamePlayBlocks", kTallOffer);
    });
    run("wait 2\nclick BtnContinueClick\nwait 1.2");
    ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  }
  GamePlay& session() { return *GamePlay::Instance(); }

  // The smallest cell of the board, in dp.
  float smallestCellDp() {
    float smallest = 1e9f;
    for (const nf::Handle<Piece>& h : session().listOfPieces)
      if (Piece* p = h.get()) {
        const nf::Rect r = nf::layout::screenRect(*p->node());
        smallest = std::min({smallest, r.w, r.h});
      }
    EXPECT_LT(smallest, 1e9f) << "no cells";
    return smallest / pxPerDp();
  }

  // Every square of every tray block picks that block when pressed; the block goes back.
  void expectEverySquarePicksItsBlock() {
    for (const nf::Handle<nf::Node>& h : std::vector<nf::Handle<nf::Node>>(session().currentGivenBlocks)) {
      nf::Node* block = h.get();
      ASSERT_NE(block, nullptr);
      const int slot = block->getComponent<PieceManager>()->placePos;
      std::vector<nf::Vec2> squares;
      for (const auto& child : block->children())
        if (child->name().find("Shadow") == std::string::npos && child->name().find("MovingContent") == std::string::npos)
          squares.push_back(nf::layout::screenRect(*child).center());
      ASSERT_FALSE(squares.empty());
      for (nf::Vec2 p : squares) expectPressPicks(p, block, "slot " + std::to_string(slot) + " square");
      // Anywhere in the slot's area: its corners and its middle, squares or not.
      nf::Node* area = app->topScreenRoot().findChild("Tray")->findChild("TraySlot" + std::to_string(slot));
      ASSERT_NE(area, nullptr);
      const nf::Rect r = nf::layout::screenRect(*area);
      EXPECT_GE(std::min(r.w, r.h) / pxPerDp(), 48.f) << "slot " << slot << " area " << str(r);
      for (nf::Vec2 f : {nf::Vec2{0.5f, 0.5f}, {0.05f, 0.05f}, {0.95f, 0.05f}, {0.05f, 0.95f}, {0.95f, 0.95f}})
        expectPressPicks({r.x + r.w * f.x, r.y + r.h * f.y}, block, "slot " + std::to_string(slot) + " area");
    }
  }
  void expectPressPicks(nf::Vec2 p, nf::Node* block, const std::string& what) {
    run("down " + at(p));
    EXPECT_EQ(session().TargetPieceObject.get(), block) << what << " pressed at " << at(p);
    // Released where it was pressed: the block flies back to its slot.
    run("up " + at(p) + "\nwait 0.6");
  }

  // The touch area of every button a player can press on the top screen: everything of it
  // that takes a press (its drawn parts and any larger transparent area), inside the window.
  struct TouchArea {
    std::string first;
    nf::Rect second;
    bool partlyShown = false;
  };
  std::vector<TouchArea> touchAreas() {
    std::vector<TouchArea> out;
    std::vector<nf::UiItem> items;
    nf::collectUi(app->topScreenRoot(), items);
    const nf::Rect window{0, 0, GetParam().w, GetParam().h};
    for (const nf::ButtonInfo& b : nf::visibleButtons(app->topScreenRoot())) {
      nf::Rect area = b.screenRect;
      for (const nf::UiItem& it : items)
        if (it.raycastable && (it.node == b.button->node() || it.node->isDescendantOf(b.button->node())))
          area = unite(area, it.clipped ? it.screenRect.intersect(it.clip) : it.screenRect);
      // A row scrolled half out of its list is pressed once it is scrolled in: only whole
      // buttons are measured.
      const nf::Rect whole = nf::layout::screenRect(*b.button->node());
      const bool partly = b.screenRect.w < whole.w - 0.5f || b.screenRect.h < whole.h - 0.5f;
      out.push_back({b.handler + (b.arg.empty() ? "" : " " + b.arg), area.intersect(window), partly});
    }
    return out;
  }
  static nf::Rect unite(const nf::Rect& a, const nf::Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
  }
  void expectButtonsApartAndAboveTheBanner() {
    const auto areas = touchAreas();
    const nf::Rect banner = bannerStrip();
    for (size_t i = 0; i < areas.size(); ++i) {
      EXPECT_FALSE(overlap(areas[i].second, banner)) << areas[i].first << " " << str(areas[i].second) << " under the banner";
      if (!areas[i].partlyShown) {
        EXPECT_GE(std::min(areas[i].second.w, areas[i].second.h) / pxPerDp(), 48.f - 0.5f)
            << top() << " " << areas[i].first << " " << str(areas[i].second) << " is smaller than a finger";
      }
      for (size_t j = i + 1; j < areas.size(); ++j)
        EXPECT_FALSE(overlap(areas[i].second, areas[j].second))
            << areas[i].first << " " << str(areas[i].second) << " overlaps " << areas[j].first << " " << str(areas[j].second);
    }
  }
  // The board's panel and the armed bomb's ring lie inside the window, above the banner.
  void expectAboveTheBanner(const std::string& path) {
    const Json r = node(path)["rect"];
    const nf::Rect rect{static_cast<float>(r[0].number()), static_cast<float>(r[1].number()), static_cast<float>(r[2].number()),
                        static_cast<float>(r[3].number())};
    EXPECT_GE(rect.x, -0.5f) << path << " " << str(rect);
    EXPECT_GE(rect.y, -0.5f) << path << " " << str(rect);
    EXPECT_LE(rect.right(), GetParam().w + 0.5f) << path << " " << str(rect);
    EXPECT_LE(rect.bottom(), bannerStrip().y + 0.5f) << path << " " << str(rect) << " runs under the banner";
  }
  // Every visible text of the top screen is drawn at least 12 dp tall.
  void expectTextsReadable() {
    std::vector<nf::UiItem> items;
    nf::collectUi(app->topScreenRoot(), items);
    for (const nf::UiItem& it : items) {
      const auto* t = dynamic_cast<const nf::Text*>(it.graphic);
      if (!t || t->text.empty() || it.ctx.alpha * t->color.a <= 0.01f) continue;
      const float dp = t->resolvedFontSize() * nf::Text::pixelScaleOf(*it.node) / pxPerDp();
      EXPECT_GE(dp, 12.f - 0.05f) << top() << " \"" << t->text << "\" is drawn " << dp << " dp tall";
    }
  }

  // The top screen: its card lies inside the window, its buttons are a finger's size, apart
  // and clear of the banner, and nothing of the screens below is drawn over its card.
  void expectDialog(const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(top(), name);
    expectButtonsApartAndAboveTheBanner();
    expectTextsReadable();
    nf::Node& root = app->topScreenRoot();
    nf::Node* card = root.findChild("MainContent");
    if (!card)
      if (nf::Node* safe = root.findChild("SafeArea")) card = safe->findChild("MainContent");
    if (!card) return;
    const nf::Rect c = nf::layout::screenRect(*card);
    EXPECT_GE(c.x, -0.5f) << str(c);
    EXPECT_GE(c.y, -0.5f) << str(c);
    EXPECT_LE(c.right(), GetParam().w + 0.5f) << str(c);
    EXPECT_LE(c.bottom(), GetParam().h + 0.5f) << str(c);
    std::vector<nf::UiItem> items;
    nf::collectUi(*app->world().root().findChild("UICanvas"), items);
    size_t cardAt = items.size();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].node == card) cardAt = i;
    ASSERT_LT(cardAt, items.size());
    // The board a level-complete dialog shows is part of that dialog.
    nf::Node* board = name == "LevelCompleteDialog" ? session().GridBoardTransform.get() : nullptr;
    for (size_t i = cardAt + 1; i < items.size(); ++i) {
      nf::Node* n = items[i].node;
      if (n == &root || n->isDescendantOf(&root) || (board && (n == board || n->isDescendantOf(board)))) continue;
      if (items[i].graphic->effectiveColor().a * items[i].ctx.alpha <= 0.01f) continue;
      EXPECT_FALSE(overlap(items[i].screenRect, c)) << n->name() << " of a screen below is drawn over the card";
    }
  }
};

TEST_P(LayoutTest, TheSquareBoardFitsTheWindowAndEveryTrayBlockIsPicked) {
  continueTallOffer();
  EXPECT_GE(smallestCellDp(), 36.f);
  expectAboveTheBanner("BoardPanel");
  expectEverySquarePicksItsBlock();
  expectButtonsApartAndAboveTheBanner();
  // Armed, the bomb's ring stays above the banner and its hint shows.
  run("click BtnBombClick\nwait 0.6");
  ASSERT_TRUE(game()["bomb"]["armed"].boolean());
  expectAboveTheBanner("BombPower");
  expectButtonsApartAndAboveTheBanner();
}

TEST_P(LayoutTest, TheHexBoardFitsTheWindow) {
  launchAt({});
  run("wait 2\nclick BtnPlayClick_Hex\nwait 1.2");
  ASSERT_EQ(game()["mode"].text(), "hex");
  EXPECT_GE(smallestCellDp(), 36.f);
  expectAboveTheBanner("GridBoardTransform");
  expectEverySquarePicksItsBlock();
  expectButtonsApartAndAboveTheBanner();
}

// The tutorial's caption and its single tray square keep apart, both clear of the banner.
TEST_P(LayoutTest, TheTutorialCaptionLeavesItsTraySquareFree) {
  launch([](nf::App& a) { a.prefs().setInt("PrivacyPolicy", 1); }, {GetParam().w, GetParam().h}, GetParam().dpi);
  run("wait 3");
  ASSERT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
  expectAboveTheBanner("Caption");
  const Json c = node("Caption")["rect"];
  const nf::Rect caption{static_cast<float>(c[0].number()), static_cast<float>(c[1].number()),
                         static_cast<float>(c[2].number()), static_cast<float>(c[3].number())};
  ASSERT_EQ(session().currentGivenBlocks.size(), 1u);
  nf::Node* block = session().currentGivenBlocks.front().get();
  ASSERT_NE(block, nullptr);
  const nf::Rect square = nf::layout::screenRect(*block->child(0));
  EXPECT_FALSE(overlap(caption, square)) << "caption " << str(caption) << " over the square " << str(square);
  expectPressPicks(square.center(), block, "the tutorial's square");
}


INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

// The menus and dialogs in the same windows (a phone held sideways arranges them wide).
class DialogLayoutTest : public LayoutTest {};

// Every dialog in every window: the menu's own (settings, language, quit, daily intro), the
// game's (pause, bomb refill), and the game over's (level complete with its board, the review
// prompt over it).
TEST_P(DialogLayoutTest, EveryDialogFitsTheWindowAboveWhatIsBelowIt) {
  launch({}, {GetParam().w, GetParam().h}, GetParam().dpi);
  run("wait 3");
  expectDialog("PrivacyPolicyAsk");
  run("click BtnAcceptClick\nwait 1.5");
  if (top() == "GamePlay") {
    // The first launch starts the tutorial; the menu comes on the next launch.
  }
  // A returning player with a game to finish.
  data.write("progress.xml", progressEndingOnANewBest());
  launchAt([](nf::App& a) {
    prefsEndingOnANewBest(a);
    a.prefs().setInt("TotalBombCount", 0);
  });
  run("wait 2");
  expectDialog("MainMenu");
  run("click BtnSettingClick\nwait 1");
  expectDialog("SettingsDialog");
  run("click BtnLanguageClick\nwait 1");
  expectDialog("LanguageDialog");
  run("back\nwait 1\nback\nwait 1\nback\nwait 1");
  expectDialog("QuitGamePopup");
  run("back\nwait 1");

  run("click BtnContinueClick\nwait 1.5");
  expectDialog("GamePlay");
  run("click BtnPauseClick\nwait 1");
  expectDialog("PauseDialog");
  run("back\nwait 1\nclick BtnBombClick\nwait 1");
  expectDialog("BombPurchase");
  run("back\nwait 1\nplace 0 0 0\nwait 3.5");
  expectDialog("LevelCompleteDialog");
  run("wait 3");
  expectDialog("GoogleReviewScreen");

  // The daily challenge's introduction, from a fresh menu.
  launchAt({});
  run("wait 2\nclick BtnDailyChallengeClick\nwait 1");
  expectDialog("DailyChallengeIntro");
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogLayoutTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

// A maximized window, then back to portrait, in the middle of a game: the same board, offer
// and score, laid out again for each shape, and the game goes on.
TEST_F(ScenarioTest, AResizedWindowKeepsTheGameAndLaysItOutAgain) {
  continueSavedGame(progressWithRowZeroOpen(), "12-101,12-102,12-103", 40);
  // The whole game as the harness reports it: board, offer, score, bomb and meter.
  const std::string before = run("game").at(0);
  const float portraitBoard = static_cast<float>(node("BoardPanel")["rect"][2].number());
  run("resize 1280 800");
  EXPECT_EQ(run("game").at(0), before);
  const Json landscape = node("BoardPanel")["rect"];
  // The board takes most of the window's height, beside the tray.
  EXPECT_GT(landscape[3].number(), 800 * 0.7);
  const Json tray = node("Tray")["rect"];
  EXPECT_GT(tray[0].number(), landscape[0].number() + landscape[2].number()) << "the tray sits beside the board";
  // The held block follows the new layout: it lands on the cell it is dropped on.
  run("place 0 0 0\nwait 1");
  Json after = game();
  EXPECT_EQ(after["score"].integer(), 40 + 18);
  EXPECT_EQ(SquareModel::fromGame(after).count(), 0);

  run("resize 360 640");
  EXPECT_NEAR(node("BoardPanel")["rect"][2].number(), portraitBoard, 1.0);
  run("place 1 4 4\nwait 0.6");
  after = game();
  EXPECT_EQ(after["score"].integer(), 40 + 18 + 1);
  EXPECT_TRUE(SquareModel::fromGame(after).at(4, 4));
}

}  // namespace
}  // namespace ninefold::scenario
