// The game's screens in every language: each label is translated and fits its box (best fit may
// shrink it, but never below its smallest size or far below the English), and PNGs of the
// screens in the languages with other scripts or long words, to look at (written into
// NF_LOCALIZATION_PNG_DIR when it is set).
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Resources.h"
#include "engine/ui/ScreenRenderer.h"
#include "engine/ui/Text.h"
#include "game/Controllers/RescueDialog.h"
#include "game/Localization/GameLocalization.h"
#include "game/Localization/Languages.h"
#include "game/Scripts/UI_Dialogs/CommonPopup.h"
#include "game/Templates/LoadingScreen.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace ninefold::testing {
namespace {

const nf::FontLibrary& fonts() {
  static nf::FontLibrary* f = [] {
    auto* lib = new nf::FontLibrary();
    lib->loadDirectory(NF_FONT_DIR);
    return lib;
  }();
  return *f;
}

std::string pngPath(const std::string& name) { return std::string(std::getenv("NF_LOCALIZATION_PNG_DIR")) + "/" + name; }

// The screens opened over the game screen; those without a template yet are skipped.
const char* const kScreens[] = {"PauseDialog",     "QuitGamePopup",      "CommonPopup",    "RescueDialog",
                                "BombPurchase",    "LevelCompleteDialog", "LevelUp",       "DailyChallengeIntro",
                                "PrivacyPolicyAsk", "GoogleReviewScreen", "ConsentError",  "SudokuAdsPopup",
                                "SettingsDialog",  "LanguageDialog"};

struct Label {
  std::string where;  // screen/node
  std::string text;
  float size = 0;     // as drawn
  bool fits = true;
};

bool fitsBox(const nf::Text& t) {
  const nf::FontLibrary& f = fonts();
  const nf::FontFace face = t.font == nf::FontStyle::Bold ? nf::FontFace::Bold : nf::FontFace::Regular;
  const nf::Vec2 box = nf::layout::rectSize(*t.node());
  const float size = t.resolvedFontSize();
  std::vector<nf::TextLine> lines;
  if (t.wrap) {
    lines = f.wrap(t.text, face, size, std::max(1.f, box.x));
  } else {
    lines.push_back({t.text, f.advance(t.text, face, size)});
  }
  float widest = 0;
  for (const nf::TextLine& l : lines) widest = std::max(widest, l.width);
  const float height = f.textHeight(int(lines.size()), face, size, t.lineSpacing);
  // Half a pixel of slack for rounding; glyph overhang is the renderer's business.
  return widest <= box.x + 0.5f && height <= box.y + 0.5f;
}

// Words that a translation would change: two letters or more, no numbers (values such as "x2"
// or "Version 1.0.0" are put together from parts), not the game's name, and not a language's own
// name, which the language list shows the same in every language.
bool isWording(const std::string& s) {
  if (s == "Ninefold") return false;
  int letters = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') return false;
    letters += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  for (const LanguagePack* p : languagePacks())
    if (s == p->nativeName) return false;
  return letters >= 2;
}

void collect(nf::Node* n, const std::string& path, std::vector<Label>& out) {
  if (auto* t = n->getComponent<nf::Text>(); t && !t->text.empty())
    out.push_back({path, t->text, t->resolvedFontSize(), fitsBox(*t)});
  for (const auto& c : n->children()) collect(c.get(), path + "/" + c->name(), out);
}

class ScreenTexts : public DialogApp {
 protected:
  void start(const std::string& language) {
    nf::Text::setFonts(&fonts());
    install();
    nf::Services::current().localization = &package;
    EXPECT_TRUE(package.setLanguage(language));
    profile->UpdateUserCoins(1240 - profile->GetUserCoins());
    open("GamePlay");
    wait(1.2);
  }
  void finish() {
    nf::Text::setFonts(nullptr);
    TearDown();
    SetUp();
  }
  void closeToGame() {
    StackManager* st = StackManager::Instance();
    while (!screens().empty() && top() != "GamePlay") {
      nf::Node* t = st->PeekScreen();
      if (!t) break;
      if (auto* r = t->getComponent<RescueScreen>()) r->isVideoClicked = true;  // keep the game on
      // The level-complete dialog's own close leaves the game: take it off directly.
      if (top() == "LevelCompleteDialog") {
        st->PopScreeen();
        t->destroy();
      } else {
        st->OnBackButtonPressed(true);
      }
      step();
    }
    wait(0.6);
  }
  nf::Node* show(const std::string& name) {
    if (name == "CommonPopup") {
      nf::Node* n = CommonPopup::ShowInternetError();
      wait(0.5);
      return n;
    }
    nf::Node* n = open(name);
    if (name == "LevelUp") wait(3);  // the coins land and the count ends
    return n;
  }
  // Every label of the game screen and of each dialog over it, in one language.
  std::vector<Label> labelsIn(const std::string& language, bool savePngs) {
    start(language);
    std::vector<Label> labels;
    if (nf::Node* game = StackManager::Instance()->PeekScreen()) collect(game, "GamePlay", labels);
    if (savePngs) save(language, "GamePlay");
    for (const char* name : kScreens) {
      if (!nf::Resources::hasTemplate(name)) continue;
      nf::Node* n = show(name);
      if (!n) continue;
      collect(n, name, labels);
      if (savePngs) save(language, name);
      closeToGame();
    }
    // The home and loading screens start flows of their own: the loading screen is looked at as
    // built, the menu as a returning player meets it (consent given, tutorial done), each over
    // the game and taken away afterwards.
    prefs->setInt("PrivacyPolicy", 1);
    prefs->setInt("HelpShow", 4);
    prefs->setInt("FromLoading", 1);
    for (const char* name : {kLoadingScreenTemplate, "MainMenu"}) {
      if (!nf::Resources::hasTemplate(name)) continue;
      nf::Node* n = canvas->addChild(nf::Resources::build(name));
      if (std::string(name) == "MainMenu") wait(0.5);
      collect(n, name, labels);
      if (savePngs) save(language, name);
      world->destroyImmediate(n);
    }
    finish();
    return labels;
  }
  // A renderer only for the picture: one drawing per frame of every wait would be slow.
  void save(const std::string& language, const std::string& screen) {
    nf::ScreenRenderer renderer(*world, &fonts());
    renderer.render();
    EXPECT_TRUE(nf::writePng(renderer.framebuffer(), pngPath("lang_" + language + "_" + screen + ".png")));
  }

  GameLocalization package;
};

TEST_F(ScreenTexts, EveryLabelFitsInEveryLanguage) {
  std::map<std::string, Label> english;
  for (const Label& l : labelsIn("English", false)) english[l.where] = l;
  ASSERT_FALSE(english.empty());

  std::ostringstream faults;
  for (const LanguagePack* p : languagePacks()) {
    if (std::string(p->name) == kSourceLanguage) continue;
    std::set<std::string> keys;
    for (size_t i = 0; i < p->phraseCount; ++i) keys.insert(p->phrases[i].english);
    for (const Label& l : labelsIn(p->name, false)) {
      auto en = english.find(l.where);
      if (en == english.end()) continue;
      // Still the English words and no translation says so on purpose ("OK", "Combo!"): the text
      // reached the label without tr(), or through tr() of a text the tables lack.
      if (l.text == en->second.text && isWording(l.text) && !keys.count(l.text))
        faults << "\n  " << p->name << " " << l.where << " \"" << l.text << "\" is not translated";
      const float ratio = en->second.size <= 0 ? 1.f : l.size / en->second.size;
      // Well below half the English size a label no longer reads as the same kind of text.
      if (!l.fits || ratio < 0.5f)
        faults << "\n  " << p->name << " " << l.where << " \"" << l.text << "\" size " << l.size << " ("
               << int(ratio * 100) << "% of English)" << (l.fits ? "" : ", does not fit");
    }
  }
  EXPECT_TRUE(faults.str().empty()) << "labels untranslated, overflowing or shrunk too far:" << faults.str();
}

// Drawing and encoding a hundred and fifty full screens takes a while: scripts/pictures.sh runs
// this (into NF_LOCALIZATION_PNG_DIR) when the pictures are wanted; the suite leaves it out.
TEST_F(ScreenTexts, PicturesInOtherScriptsAndLongWords) {
  if (!std::getenv("NF_LOCALIZATION_PNG_DIR")) GTEST_SKIP() << "scripts/pictures.sh runs this with a folder for the pictures";
  for (const char* language : {"English", "Japanese", "Chinese-traditional", "Korean", "Vietnamese", "Russian", "German",
                               "Greek", "Finnish"}) {
    SCOPED_TRACE(language);
    const std::vector<Label> labels = labelsIn(language, true);
    EXPECT_FALSE(labels.empty());
  }
}

}  // namespace
}  // namespace ninefold::testing
