// Text layout: best fit shrinks long texts into their box (in every script the fonts cover) and
// keeps short ones at the largest size; wrapping breaks at spaces.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace nf;
using nf::testing::UiFixture;

TEST_F(UiFixture, BestFitShrinksTextIntoItsBox) {
  struct Case {
    const char* text;
    Vec2 box;
    bool shrinks;
  };
  const Case cases[] = {
      {"Play", {400, 100}, false},
      {"Daily Challenge of the Day", {300, 100}, true},
      {"Тренировка на каждый день", {300, 100}, true},
      {"每日挑战，每天都有新的谜题", {300, 100}, true},
      {"Continuer la partie précédente", {360, 120}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Node* n = world.root().createChild("label");
    n->sizeDelta = c.box;
    auto* t = n->addComponent<Text>(c.text, 80.f);
    t->bestFit = true;
    t->minSize = 12;
    t->maxSize = 80;
    float size = t->resolvedFontSize();
    if (c.shrinks)
      EXPECT_LT(size, 80);
    else
      EXPECT_EQ(size, 80);
    EXPECT_GE(size, 12);
    const FontLibrary& f = nf::testing::testFonts();
    auto lines = t->resolvedLines();
    EXPECT_LE(f.textHeight(int(lines.size()), FontFace::Bold, size), c.box.y + 0.5f);
    for (auto& l : lines) EXPECT_LE(f.advance(l, FontFace::Bold, size), c.box.x + 0.5f) << l;
    world.destroyImmediate(n);
  }
}

TEST_F(UiFixture, WrapBreaksAtSpacesAndNewlines) {
  Node* n = world.root().createChild("label");
  n->sizeDelta = {2000, 400};
  auto* t = n->addComponent<Text>("one two\nthree", 40.f);
  EXPECT_EQ(t->resolvedLines(), (std::vector<std::string>{"one two", "three"}));
  n->sizeDelta = {10, 400};
  t->wrap = true;
  auto lines = t->resolvedLines();
  EXPECT_EQ(lines.front(), "o");  // narrower than a word: broken between characters
  t->wrap = false;
  n->sizeDelta = {10, 400};
  EXPECT_EQ(t->resolvedLines(), (std::vector<std::string>{"one two", "three"}));
}
