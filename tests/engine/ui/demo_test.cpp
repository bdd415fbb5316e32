// The widget demo on a phone and a tablet: every widget is built, laid out inside the screen,
// every text fits its box, and the buttons can be found. With NF_DEMO_PNG_DIR set the frames are
// written there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiFixture.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DemoScreen.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortOrder.h"
#include "engine/ui/Toggle.h"

using namespace nf;

namespace {
// Builds the demo screen at two sizes and checks what the finished tree holds. Each size gets its
// own world, scaled before the renderer and the widgets are made, so only the fonts carry over to
// the second pass. After three steps the widget counts, the button rectangles and the text widths
// are all read from that same tree. For the counts, countOf lets the component query fill a vector
// and returns its size.
template <class T>
size_t countOf(Node& n) {
  std::vector<T*> v;
  n.getComponentsInChildren<T>(v);
  return v.size();
}
}  // namespace

TEST(DemoScreen, EveryWidgetOnPhoneAndTablet) {
  struct Case {
    Vec2 size;
    const char* file;
  };
  for (Case c : {Case{{1080, 1920}, "demo_1080x1920.png"}, Case{{1536, 2048}, "demo_1536x2048.png"}}) {
    SCOPED_TRACE(c.file);
    World world;
    CanvasScaler{}.apply(world, c.size, {}, 420);
    ScreenRenderer renderer(world, &nf::testing::testFonts());
    Node* demo = ui::buildDemoScreen(world.root());
    for (int i = 0; i < 3; ++i) world.step(1 / 60.);

    EXPECT_GT(countOf<Image>(*demo), 50u);
    EXPECT_GT(countOf<Text>(*demo), 20u);
    EXPECT_GE(countOf<Toggle>(*demo), 1u);
    EXPECT_GE(countOf<Mask>(*demo), 1u);
    EXPECT_GE(countOf<ScrollView>(*demo), 1u);
    EXPECT_GE(countOf<ParticleBurst>(*demo), 1u);
    EXPECT_GE(countOf<SortOrder>(*demo), 1u);
    EXPECT_GE(countOf<CanvasGroup>(*demo), 1u);

    auto buttons = visibleButtons(*demo);
    for (const char* h : {"BtnContinueClick", "BtnNewGameClick", "BtnHexClick", "BtnDailyClick", "BtnPauseClick"}) {
      const ButtonInfo* b = findVisibleButton(buttons, h);
      // The next lines read through the pointer, so a missing button has to end the test here; on
      // the phone pass that means the tablet is not tried.
      ASSERT_NE(b, nullptr) << h;
      EXPECT_GE(b->screenRect.x, 0);
      EXPECT_LE(b->screenRect.right(), c.size.x);
      EXPECT_LE(b->screenRect.bottom(), c.size.y);
    }
    EXPECT_NE(findVisibleButton(buttons, "BtnLanguageClick", "Deutsch"), nullptr);

    std::vector<Text*> texts;
    demo->getComponentsInChildren<Text>(texts);
    const FontLibrary& f = nf::testing::testFonts();
    for (Text* t : texts) {
      Vec2 box = layout::rectSize(*t->node());
      float size = t->resolvedFontSize();
      FontFace face = t->font == FontStyle::Bold ? FontFace::Bold : FontFace::Regular;
      // Lines are measured with the face and size the text resolved to, so any shrinking is
      // already counted. A box 300 wide accepts a line of up to 300.5.
      for (auto& line : t->resolvedLines()) EXPECT_LE(f.advance(line, face, size), box.x + 0.5f) << t->text;
    }
    // The file name differs per size, so the second picture does not overwrite the first.
    if (const char* dir = std::getenv("NF_DEMO_PNG_DIR")) writePng(renderer.framebuffer(), std::string(dir) + "/" + c.file);
  }
}
