// The harness on the UI widget demo, the screen the shells show when there is no game: its
// texts and nodes can be read, its buttons clicked, and it is drawn into screenshots.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/Bitmap.h"
#include "engine/ui/Button.h"
#include "engine/ui/DemoScreen.h"
#include "HarnessFixture.h"

namespace nf::test {
namespace {

// Builds the widget demo under the app's UI root and drives it with harness scripts. The base
// fixture has already made the app when this constructor runs, so the demo is in place before the
// first script line. The tests read the JSON lines the harness prints, click buttons by handler
// name and argument, and compare screenshots with the screen size they set.
class DemoScreenTest : public HarnessTest {
 protected:
  DemoScreenTest() { demo = ui::buildDemoScreen(app.uiRoot()); }
  Node* demo = nullptr;
};

TEST_F(DemoScreenTest, TextsAndNodesCanBeRead) {
  // frames prints nothing and the other four commands print one line each. A node that is not
  // found prints null and does not stop the script.
  RunResult r = run("frames 2\ntexts\nnode BtnContinue\nnode /WidgetDemo\nnode NoSuchNode\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string texts, button, root, missing;
  std::getline(lines, texts), std::getline(lines, button), std::getline(lines, root), std::getline(lines, missing);
  // The literal is split after \xa7 because a hex escape takes in every hex digit that follows,
  // and the a of "ais" is one.
  for (const char* t : {"\"Continue\"", "\"New Game\"", "\"Fran\xc3\xa7" "ais\"", "\"\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9\""})
    EXPECT_NE(texts.find(std::string("{\"text\":") + t), std::string::npos) << t << " in " << texts;
  EXPECT_NE(button.find("\"active\":true,\"visible\":true"), std::string::npos) << button;
  EXPECT_NE(root.find("\"rect\":[0,0,1080,1920]"), std::string::npos) << root;
  EXPECT_EQ(missing, "{\"node\":null}");
}

TEST_F(DemoScreenTest, ItsButtonsCanBeClicked) {
  int clicks = 0;
  // Only the callback is replaced; click still finds the button by its handler name.
  demo->findDeep("BtnContinue")->getComponent<Button>()->onClick = [&] { ++clicks; };
  ASSERT_EQ(run("click BtnContinueClick\nclick BtnLanguageClick Deutsch\n").status, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(run("click BtnLanguageClick Klingon").status, 2);
}

TEST_F(DemoScreenTest, ScreenshotsFollowTheScreenSize) {
  struct Case {
    float w, h;
  } sizes[] = {{1080, 1920}, {1536, 2048}};
  for (const Case& c : sizes) {
    app.setScreen({c.w, c.h}, 264);
    std::string path = ::testing::TempDir() + "demo_" + std::to_string(static_cast<int>(c.w)) + ".png";
    // A picture left by an earlier run would otherwise hide a failed write.
    std::remove(path.c_str());
    ASSERT_EQ(run("frames 1\nscreenshot " + path + "\n").status, 0);
    Bitmap shot;
    ASSERT_TRUE(readPng(path, shot));
    EXPECT_EQ(shot.width, static_cast<int>(c.w));
    EXPECT_EQ(shot.height, static_cast<int>(c.h));
    // Opaque everywhere, and not one flat colour.
    EXPECT_EQ(pixelA(shot.at(0, 0)), 255u);
    EXPECT_NE(shot.at(shot.width / 2, shot.height / 2), shot.at(2, 2));
  }
}

}  // namespace
}  // namespace nf::test
