// The harness against real widgets: clicks and taps go through the pointer router, texts and
// nodes are read from the drawn tree, screenshots hold what the renderer drew.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/BackKey.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "HarnessFixture.h"

namespace nf::test {
namespace {

// Records the frames in which the back key went down.
class BackProbe : public Component {
 public:
  // Polled once a frame, so a key that stayed down for two frames would leave two entries.
  void Update() override {
    if (BackKey::wentDown()) downs.push_back(world()->clock().frameCount());
  }
  std::vector<long> downs;
};

class HarnessUiTest : public HarnessTest {
 protected:
  // Builds a menu of three visible buttons, 200 high with centres 300 apart so that they do not
  // overlap, plus an inactive button and a fully transparent text. French and German share a
  // handler name, so only the argument tells them apart.
  HarnessUiTest() {
    screen = app.uiRoot().createChild("Menu");
    screen->stretchToParent();
    // With the gate closed the press still reaches this callback but counts nothing.
    button(screen, "Play", "BtnPlayClick", "", {0, 300}, [this] {
      if (gateOpen) ++plays;
    });
    button(screen, "French", "BtnLanguageClick", "French", {0, 0}, [this] { languages.push_back("French"); });
    button(screen, "German", "BtnLanguageClick", "German", {0, -300}, [this] { languages.push_back("German"); });
    button(screen, "Hidden", "BtnHiddenClick", "", {0, -600}, [] {})->setActive(false);
    Node* faded = screen->createChild("Faded");
    faded->anchoredPosition = {300, 700};
    // Alpha 0 leaves the node active but not visible, which the texts and node tests rely on.
    faded->addComponent<Text>("invisible", 40, Color{1, 1, 1, 0});
    probe = screen->addComponent<BackProbe>();
  }

  // The name also makes the label text, so Play shows "Play now", while click looks for the
  // handler. The node is returned so that the caller can change it, as is done for Hidden.
  Node* button(Node* parent, const std::string& name, const std::string& handler, const std::string& arg,
               Vec2 pos, std::function<void()> fn) {
    Node* n = parent->createChild(name);
    n->setSize(400, 200);
    n->anchoredPosition = pos;
    n->addComponent<Image>(Color{0.2f, 0.6f, 0.3f, 1});
    n->addComponent<Button>(handler, std::move(fn), arg);
    Node* label = n->createChild("Label");
    label->stretchToParent();
    label->addComponent<Text>(name + " now", 48, Color{1, 1, 1, 1});
    return n;
  }

  Node* screen = nullptr;
  BackProbe* probe = nullptr;
  bool gateOpen = true;
  int plays = 0;
  std::vector<std::string> languages;
};

TEST_F(HarnessUiTest, ClickTapsTheVisibleButtonThroughTheRouter) {
  // German is clicked before French, against the order of creation, so a click that ignored the
  // argument would show in the list.
  RunResult r = run("click BtnPlayClick\nclick BtnLanguageClick German\nclick BtnLanguageClick French\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(languages, (std::vector<std::string>{"German", "French"}));
}

TEST_F(HarnessUiTest, ClickFailsForButtonsThatCannotBePressed) {
  for (const char* line : {"click BtnHiddenClick", "click BtnLanguageClick Klingon", "click BtnMissing"}) {
    RunResult r = run(line);
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find("no visible button"), std::string::npos) << r.err;
  }
  // The button is still drawn, but one that cannot be pressed fails like a hidden one.
  screen->findChild("Play")->getComponent<Button>()->interactable = false;
  EXPECT_EQ(run("click BtnPlayClick").status, 2);
}

TEST_F(HarnessUiTest, ClickSucceedsWhenTheGameRefusesTheTap) {
  // The status says that the tap was delivered, not what the game did with it.
  gateOpen = false;
  EXPECT_EQ(run("click BtnPlayClick").status, 0);
  EXPECT_EQ(plays, 0);
}

TEST_F(HarnessUiTest, ClickLooksOnlyAtTheTopScreen) {
  // The popup has no buttons, and Play stays active beneath it, so the failure comes from where
  // click searches.
  Node* popup = app.uiRoot().createChild("Popup");
  popup->stretchToParent();
  app.hooks.topScreen = [popup] { return popup; };
  EXPECT_EQ(run("click BtnPlayClick").status, 2);
  EXPECT_EQ(plays, 0);
}

TEST_F(HarnessUiTest, TapAndDragReachTheRouter) {
  ASSERT_EQ(run("tap 540 660").status, 0);  // the Play button: canvas (0, 300) is 300 px above the centre
  EXPECT_EQ(plays, 1);
  // A press that slides off the button does not click it.
  ASSERT_EQ(run("drag 540 660 540 1500 0.25").status, 0);
  EXPECT_EQ(plays, 1);
  // The same press spelled out by hand. The button covers x 340 to 740 and y 560 to 760, so this
  // small move stays on it and the release counts as a click.
  ASSERT_EQ(run("down 540 660\nmove 545 662\nup 545 662\n").status, 0);
  EXPECT_EQ(plays, 2);
}

TEST_F(HarnessUiTest, BackKeyGoesDownForOneFrame) {
  // The first command runs frames 1 and 2, back runs frame 3 itself, and the last two frames must
  // no longer see the key go down.
  ASSERT_EQ(run("frames 2\nback\nframes 2\n").status, 0);
  EXPECT_EQ(probe->downs, (std::vector<long>{3}));
}

TEST_F(HarnessUiTest, TextsListsVisibleTextsInDrawingOrder) {
  // The label of the inactive button and the transparent text are left out. Rects are left, top,
  // width and height in pixels from the top left: Play's centre is at (540, 960 - 300), so its 400
  // by 200 box starts at (340, 560).
  RunResult r = run("texts");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"texts\":[{\"text\":\"Play now\",\"rect\":[340,560,400,200]},"
            "{\"text\":\"French now\",\"rect\":[340,860,400,200]},"
            "{\"text\":\"German now\",\"rect\":[340,1160,400,200]}]}\n");
}

TEST_F(HarnessUiTest, NodeReportsTextColourAndRect) {
  RunResult r = run("node Play/Label\nnode /Menu/Play\nnode Hidden\nnode Faded\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string label, play, hidden, faded;
  std::getline(lines, label), std::getline(lines, play), std::getline(lines, hidden), std::getline(lines, faded);
  EXPECT_EQ(label,
            "{\"path\":\"" + screen->findChild("Play")->findChild("Label")->path() +
                "\",\"active\":true,\"visible\":true,\"text\":\"Play now\",\"rect\":[340,560,400,200],"
                "\"color\":[1,1,1,1]}");
  // Play has an image and no text of its own, so its text is null and the colour is the image's;
  // the label's text is not passed up to it.
  EXPECT_NE(play.find("\"text\":null"), std::string::npos) << play;
  EXPECT_NE(play.find("\"color\":[0.2,0.6,0.3,1]"), std::string::npos) << play;
  EXPECT_NE(hidden.find("\"active\":false,\"visible\":false"), std::string::npos) << hidden;
  // Active and visible are separate: the transparent text is active but cannot be seen.
  EXPECT_NE(faded.find("\"active\":true,\"visible\":false"), std::string::npos) << faded;
}

TEST_F(HarnessUiTest, ScreenshotHoldsTheDrawnFrame) {
  std::string path = ::testing::TempDir() + "harness_ui_shot.png";
  std::remove(path.c_str());
  // No script has run yet, so the picture cannot depend on an earlier frame.
  long before = frameCount();
  ASSERT_EQ(run("screenshot " + path).status, 0);
  EXPECT_EQ(frameCount(), before);  // drawn as it stands, no frame run
  Bitmap shot;
  ASSERT_TRUE(readPng(path, shot));
  ASSERT_EQ(shot.width, 1080);
  ASSERT_EQ(shot.height, 1920);
  // Inside the Play button, clear of its label; and the empty background.
  Color inside = pixelColor(shot.at(350, 570)), outside = pixelColor(shot.at(20, 20));
  // The point (350, 570) is 10 pixels in from the button's top left corner. The tolerance leaves
  // room for channels stored as whole numbers up to 255.
  EXPECT_NEAR(inside.g, 0.6f, 0.02f);
  EXPECT_NEAR(inside.r, 0.2f, 0.02f);
  EXPECT_LT(outside.g, 0.3f);
}

}  // namespace
}  // namespace nf::test
