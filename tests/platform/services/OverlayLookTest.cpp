// The overlay as a player sees it, in a whole app over the widget demo: the test ad page, the
// banner strip and the consent form are drawn (PNGs beside the test binary, to look at), carry
// their labels, and take presses through the pointer router.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Bitmap.h"
#include "engine/scene/Layout.h"
#include "engine/ui/DemoScreen.h"
#include "engine/ui/ScreenRenderer.h"
#include "platform/services/PlatformServices.h"
#include "platform/headless/Inspect.h"
#include "tests/platform/HarnessFixture.h"

namespace nf::test {
namespace {

class OverlayLook : public ::testing::Test {
 protected:
  // The two frames after building the demo let the app lay out and draw once before a test reads
  // pixels or node rectangles.
  OverlayLook() : app(memoryOptions(fs)) {
    ui::buildDemoScreen(app.uiRoot());
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.frame(1.0 / 60);
  }
  // Converts seconds to the nearest whole number of 1/60 s frames: 0.5 s gives 30.5, cut to 30
  // frames, and 0.7 s gives 42.
  void wait(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  PlatformServices& ps() { return app.platformServices(); }
  void shoot(const std::string& name) {
    app.writeScreenshot(std::string(NF_TEST_OUTPUT_DIR) + "/" + name + ".png");
  }
  Color pixel(int x, int y) {
    // The frame is row by row with four bytes a pixel, so (x, y) starts at byte (y * width + x) *
    // 4. The caller must keep x and y inside the frame, as nothing here checks them.
    const uint8_t* p = app.framePixels() + (static_cast<size_t>(y) * app.frameWidth() + x) * 4;
    return Color::rgba8(p[0], p[1], p[2], p[3]);
  }
  Node* overlayNode(const std::string& path) {
    Node* r = ps().overlay() ? ps().overlay()->root() : nullptr;
    return r ? r->find(path) : nullptr;
  }
  // Presses and releases at the same point, with a frame after each so that the app handles them
  // one at a time. The ASSERT leaves only this helper: when the node is missing, the calling test
  // records the failure and carries on.
  void tapNode(const std::string& path) {
    Node* n = overlayNode(path);
    ASSERT_NE(n, nullptr) << path;
    Vec2 c = layout::screenRect(*n).center();
    app.pointerDown(c);
    frames(1);
    app.pointerUp(c);
    frames(1);
  }
  // The callback writes to a local, so the wait has to outlast the load latency; the extra 0.1 s
  // is six frames. A failed load drops its error and returns null.
  std::shared_ptr<FullScreenAd> loadAd(AdFormat f) {
    std::shared_ptr<FullScreenAd> ad;
    ps().ads().load(f, "unit", [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError>) { ad = a; });
    wait(ps().ads().settings.latency + 0.1);
    return ad;
  }

  // Must be declared before `app`, which is constructed from options that refer to it.
  MemoryFileSystem fs;
  App app;
};

// Compares red, green and blue but not alpha. The 0.03 tolerance lets a channel differ by 7 steps
// of 255 (0.027) but not by 8 (0.031).
bool near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

TEST_F(OverlayLook, TestAdPageCoversTheGameCountsDownAndClosesOnItsButton) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    SCOPED_TRACE(adFormatName(f));
    std::shared_ptr<FullScreenAd> ad = loadAd(f);
    ASSERT_TRUE(ad);
    bool closed = false;
    ad->events.closed = [&] { closed = true; };
    // With 5 s set and half a second waited, 4.5 s remain and the label still has to read 5 s.
    ps().ads().settings.length = 5;
    ad->show();
    wait(0.5);
    shoot(std::string("ad_") + adFormatName(f));
    ASSERT_NE(overlayNode("FullScreenAd/TestAdLabel"), nullptr);
    // The page is light and opaque over the dark demo screen.
    EXPECT_TRUE(near(pixel(8, app.frameHeight() / 2), Color::hex(0xeef0f3)));
    std::string all = textsJson(app);
    EXPECT_NE(all.find("\"Test Ad\""), std::string::npos);
    EXPECT_NE(all.find(f == AdFormat::Rewarded ? "Reward in 5 s" : "Closes in 5 s"), std::string::npos) << all;
    // Close is pressed with most of the countdown left, so this also checks that no format,
    // rewarded included, holds the button back until the end.
    tapNode("FullScreenAd/Close");
    frames(2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(overlayNode("FullScreenAd"), nullptr);
    frames(2);
  }
}

TEST_F(OverlayLook, BannerStripSitsAtTheBottomAndTakesItsPresses) {
  // The banner takes its width in dp, hence the division of screen pixels by the device scale.
  auto banner = ps().ads().createBanner("unit", BannerPosition::Bottom,
                                        static_cast<int>(app.screenSize().x / ps().ads().deviceScale()));
  int clicks = 0;
  banner->events.clicked = [&] { ++clicks; };
  banner->load();
  banner->show();
  wait(0.7);
  frames(2);
  shoot("banner");
  Node* strip = overlayNode("Banner/Strip");
  ASSERT_NE(strip, nullptr);
  Rect r = layout::screenRect(*strip);
  EXPECT_NEAR(r.bottom(), app.screenSize().y, 1.0);
  EXPECT_NEAR(r.w, app.screenSize().x, 1.0);
  // The height comes back in dp and is multiplied by the scale to compare with the strip's pixels.
  int heightDp = ps().ads().bannerHeightDp(static_cast<int>(app.screenSize().x / ps().ads().deviceScale()));
  EXPECT_NEAR(r.h, heightDp * ps().ads().deviceScale(), 2.0);
  EXPECT_TRUE(near(pixel(app.frameWidth() / 2, static_cast<int>(r.y + r.h * 0.9f)), Color::hex(0xffffff)));
  tapNode("Banner/Strip");
  frames(2);
  EXPECT_EQ(clicks, 1);
  banner->destroy();
  frames(1);
  EXPECT_EQ(overlayNode("Banner"), nullptr);
}

TEST_F(OverlayLook, ConsentFormShowsItsChoicesAndTheOptionsPage) {
  SimulatedConsent& c = ps().consent();
  c.settings.required = true;
  c.requestInfoUpdate(false, {});
  wait(0.5);
  // Starts with a text so that the later comparison with nullopt proves the callback ran and
  // reported no error.
  std::optional<std::string> error = std::string("not answered");
  c.loadAndShowFormIfRequired([&](std::optional<std::string> e) { error = e; });
  wait(0.5);
  shoot("consent_form");
  std::string all = textsJson(app);
  for (const char* t : {"Consent", "Do not consent", "Manage options"})
    EXPECT_NE(all.find(std::string("\"") + t + "\""), std::string::npos) << t;
  tapNode("ConsentForm/Card/ManageOptions");
  frames(1);
  shoot("consent_options");
  ASSERT_NE(overlayNode("ConsentForm/Card/OptionPersonalised"), nullptr);
  tapNode("ConsentForm/Card/OptionPersonalised");  // switched on
  tapNode("ConsentForm/Card/Confirm");
  frames(2);
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(c.status(), ConsentStatus::Obtained);
  // A declined form also ends as Obtained, so only this check shows that the switched option was
  // taken into account.
  EXPECT_TRUE(c.personalized());
  EXPECT_EQ(overlayNode("ConsentForm"), nullptr);
}

TEST_F(OverlayLook, SmallAndWideScreensKeepTheOverlayInside) {
  for (Vec2 size : {Vec2{720, 1280}, Vec2{1600, 2560}, Vec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
    app.setScreen(size, 320);
    SimulatedConsent& c = ps().consent();
    c.settings.required = true;
    // The previous size ended with consent given. The reset clears that answer, so the form is
    // required and shown again.
    c.reset();
    c.requestInfoUpdate(false, {});
    wait(0.5);
    c.loadAndShowFormIfRequired({});
    wait(0.5);
    Node* card = overlayNode("ConsentForm/Card");
    ASSERT_NE(card, nullptr);
    Rect r = layout::screenRect(*card);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.bottom(), size.y);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.right(), size.x);
    shoot("consent_" + std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
    // Answering takes the form down before the screen changes to the next size.
    tapNode("ConsentForm/Card/Consent");
    frames(2);
  }
}

}  // namespace
}  // namespace nf::test
