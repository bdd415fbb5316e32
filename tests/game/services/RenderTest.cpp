// The service layer's screens as the player sees them, rendered to PNG files (NF_SERVICES_PNG_DIR,
// else the temp folder): the review request, the consent error and the cross-promotion popup.
// The checks read pixels where the look promises something: the dimmed game behind, the
// panel lighter than the backdrop, the gold stars and the primary button in their colours.
#include <cstdlib>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/scene/Layout.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenRenderer.h"
#include "game/Scripts/UI_Dialogs/ConsentError.h"
#include "game/Templates/UiKit.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/common/Pictures.h"

namespace ninefold::testing {
namespace {

std::string pngPath(const std::string& name) { return picturePath("NF_SERVICES_PNG_DIR", name); }

struct Rgb {
  int r, g, b;
  int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

class ServicesRender : public ServicesApp {
 protected:
  void open(const std::string& screenName, nf::Vec2 size = {1080, 1920}) {
    world->setScreen({size, 1, {0, 0, size.x, size.y}, 420});
    nf::CanvasScaler{}.apply(*world, size, {0, 0, size.x, size.y}, 420);
    renderer = std::make_unique<nf::ScreenRenderer>(*world, &testFonts());
    install();
    nf::Node* menu = canvas->createChild("MenuStandIn");
    menu->stretchToParent();
    ui::makeScreenBackground(menu);
    ui::makePillButton(menu, "Play", "", "Play", ui::PillStyle::Primary, {600, 170}, {0, -200});
    screen = StackManager::Instance()->SpawnUIScreen(screenName, false, true);
    wait(0.8);  // the pop-in is over
  }
  void TearDown() override {
    renderer.reset();
    ServicesApp::TearDown();
  }
  void save(const std::string& name) {
    renderer->invalidate();
    renderer->render();
    ASSERT_TRUE(nf::writePng(renderer->framebuffer(), pngPath(name)));
  }
  Rgb pixel(nf::Vec2 p) const {
    const nf::Framebuffer& fb = renderer->framebuffer();
    const uint32_t v = fb.pixels[static_cast<size_t>(p.y) * static_cast<size_t>(fb.width) + static_cast<size_t>(p.x)];
    return {static_cast<int>(nf::pixelR(v)), static_cast<int>(nf::pixelG(v)), static_cast<int>(nf::pixelB(v))};
  }
  Rgb centreOf(const std::string& node, float fy = 0.5f) const {
    nf::Node* n = screen->findDeep(node);
    EXPECT_NE(n, nullptr) << node;
    if (!n) return {0, 0, 0};
    const nf::Rect r = nf::layout::screenRect(*n);
    return pixel({r.x + r.w * 0.5f, r.y + r.h * fy});
  }
  // The panel's own colour a little inside its top edge, away from text.
  Rgb panelPixel() const {
    const nf::Rect r = nf::layout::screenRect(*screen->findDeep("MainContent"));
    return pixel({r.x + r.w * 0.12f, r.y + r.h * 0.5f});
  }

  std::unique_ptr<nf::ScreenRenderer> renderer;
  nf::Node* screen = nullptr;
};

TEST_F(ServicesRender, TheReviewRequest) {
  open("GoogleReviewScreen");
  save("services_review.png");
  const Rgb star = centreOf("Star2", 0.55f);
  EXPECT_GT(star.r, 200);
  EXPECT_GT(star.g, 150);
  EXPECT_LT(star.b, 120);
  const Rgb backdrop = pixel({40, 40});
  EXPECT_LT(backdrop.luma(), panelPixel().luma());
  const Rgb like = centreOf("BtnLike", 0.2f);
  EXPECT_GT(like.g, like.r);
}

TEST_F(ServicesRender, TheConsentError) {
  open("ConsentError");
  screen->getComponent<ConsentError>()->SetError("The privacy options form could not be loaded (offline).");
  step();
  save("services_consent_error.png");
  EXPECT_LT(pixel({40, 40}).luma(), panelPixel().luma());
  const Rgb ok = centreOf("BtnClose", 0.2f);
  EXPECT_GT(ok.g, ok.r);
}

TEST_F(ServicesRender, TheCrossPromotionPopupAtPhoneAndTabletSize) {
  open("SudokuAdsPopup");
  save("services_sudoku.png");
  const Rgb tryNow = centreOf("BtnTryNow", 0.2f);
  EXPECT_GT(tryNow.r, 200);
  EXPECT_LT(tryNow.b, 120);
  const Rgb given = centreOf("Tile0", 0.15f);
  EXPECT_GT(given.b, given.r);  // the blue-violet given digits
  renderer.reset();
  dropWorld();
  newWorld();
  open("SudokuAdsPopup", {1536, 2048});
  save("services_sudoku_tablet.png");
  const nf::Rect panel = nf::layout::screenRect(*screen->findDeep("MainContent"));
  EXPECT_GE(panel.x, 0);
  EXPECT_LE(panel.x + panel.w, 1536);
}

}  // namespace
}  // namespace ninefold::testing
