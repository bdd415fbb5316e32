// The language list, switching languages, the stored choice, and labels that follow a switch.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/FakeServices.h"
#include "engine/services/Services.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/Text.h"
#include "game/Localization/GameLocalization.h"
#include "game/Localization/Languages.h"
#include "game/Localization/LocalizedText.h"
#include "game/Localization/Tr.h"

namespace ninefold {
namespace {

// The game's package installed as the running app's, over an in-memory preference store.
class LocalizationTest : public ::testing::Test {
 protected:
  // The storage is copied before its prefs pointer is replaced, so that TearDown can put back what
  // was there. The fake services are already in place by now, as members are constructed before
  // SetUp runs, so the package is installed into them.
  void SetUp() override {
    saved_ = nf::Storage::current();
    prefs = std::make_unique<nf::PreferenceStore>(fs, "/data/preferences");
    nf::Storage::current().prefs = prefs.get();
    nf::Services::current().localization = &package;
  }
  // Runs before the members are destroyed, so the global storage no longer points at prefs when
  // the store goes away.
  void TearDown() override { nf::Storage::current() = saved_; }

  nf::FakeServices fakes;  // restores the services it found when the test ends
  // Declared before prefs, which is built over it; members are destroyed in reverse, so the store
  // goes before its file system.
  nf::MemoryFileSystem fs;
  std::unique_ptr<nf::PreferenceStore> prefs;
  GameLocalization package;

 private:
  nf::Storage saved_;
};

// The comparison covers order as well as spelling. These names are also the identifiers that
// setLanguage takes and the preference store keeps, so a renamed entry would no longer match a
// choice stored earlier. A new package starts in English until it is told otherwise.
TEST(Languages, ListHasTheTwentyFourNamesInOrder) {
  const std::vector<std::string> expected{
      "Chinese-simplified", "Chinese-traditional", "Czech",     "Danish",   "Dutch",     "English",
      "Finnish",            "French",              "German",    "Greek",    "Indonesia", "Italian",
      "Japanese",           "Korean",              "Malay",     "Norwegian", "Polish",   "Portuguese",
      "Romanian",           "Russian",             "Spanish",   "Swedish",  "Turkish",   "Vietnamese"};
  EXPECT_EQ(languageNames(), expected);
  GameLocalization package;
  EXPECT_EQ(package.languages(), expected);
  EXPECT_EQ(package.currentLanguage(), "English");
}

// insert reports false in second when the value is already in the set, so a duplicate is named at
// the pack that repeats it.
TEST(Languages, EachHasItsOwnLocaleAndNativeName) {
  std::set<std::string> locales, natives;
  for (const LanguagePack* p : languagePacks()) {
    EXPECT_TRUE(locales.insert(p->locale).second) << p->name;
    EXPECT_TRUE(natives.insert(p->nativeName).second) << p->name;
  }
  EXPECT_STREQ(findLanguage("Chinese-traditional")->locale, "zh-TW");
  EXPECT_STREQ(findLanguage("Indonesia")->locale, "id-ID");
  EXPECT_STREQ(findLanguage("Norwegian")->nativeName, "Norsk");
}

// A refused name must leave everything as it was: "french" returns false, the language and the
// stored choice stay German, and no change is raised. A name that is taken updates all of them,
// with one signal.
TEST_F(LocalizationTest, OnlyExactNamesOfTheListAreTaken) {
  struct Case {
    const char* name;
    bool taken;
  };
  const Case cases[] = {
      {"French", true},          {"Chinese-simplified", true}, {"Indonesia", true},
      {"french", false},         {"FRENCH", false},            {" French", false},
      {"French ", false},        {"Chinese-Simplified", false}, {"Chinese simplified", false},
      {"Indonesian", false},     {"Norwegian Bokmal", false},  {"fr-FR", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    package.setLanguage("German");
    int raised = 0;
    // Connected after the reset to German, so that switch is not counted. The connection ends with
    // each round, before the counter it refers to goes out of scope.
    nf::ScopedConnection conn = package.languageChanged.connect([&](const std::string&) { ++raised; });
    EXPECT_EQ(package.setLanguage(c.name), c.taken);
    EXPECT_EQ(package.currentLanguage(), c.taken ? c.name : "German");
    EXPECT_EQ(prefs->getString(kLanguagePrefKey, ""), c.taken ? c.name : "German");
    EXPECT_EQ(raised, c.taken ? 1 : 0);
  }
}

TEST_F(LocalizationTest, SwitchingChangesTheTextsAndRaisesTheChangeOnce) {
  std::vector<std::string> raised;
  nf::ScopedConnection conn = package.languageChanged.connect([&](const std::string& l) {
    // Kept in order, so the check after the loop covers both the sequence of switches and the
    // absence of extra signals.
    raised.push_back(l);
    // Listeners already read the new language and its texts.
    EXPECT_EQ(currentLanguage(), l);
  });
  struct Case {
    const char* language;
    const char* paused;
    const char* level;
  };
  const Case cases[] = {
      {"French", "Pause", "Niveau 7"},   {"Japanese", "一時停止", "レベル7"}, {"Russian", "Пауза", "Уровень 7"},
      {"Vietnamese", "Tạm dừng", "Cấp 7"}, {"Korean", "일시 정지", "레벨 7"}, {"English", "Paused", "Level 7"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(package.setLanguage(c.language));
    EXPECT_EQ(tr("Paused"), c.paused) << c.language;
    EXPECT_EQ(trf("Level {0}", 7), c.level) << c.language;
  }
  // The last case leaves English in use, so the call that follows selects the current language
  // again and the count must stay at six.
  EXPECT_EQ(raised, (std::vector<std::string>{"French", "Japanese", "Russian", "Vietnamese", "Korean", "English"}));
  package.setLanguage("English");
  EXPECT_EQ(raised.size(), 6u) << "choosing the language in use again is no change";
}

TEST_F(LocalizationTest, TextsWithoutTranslationStayEnglish) {
  package.setLanguage("German");
  EXPECT_EQ(tr("A text nobody translated"), "A text nobody translated");
  // The pattern has no German translation and stays English, but its numbers still follow the
  // current language: 12000 is written "12.000".
  EXPECT_EQ(trf("{0} of {1}", 3, 12000), "3 of 12.000");
  // With no package installed, tr returns its key and the language reads as English, so code that
  // asks for texts this early still gets readable ones.
  nf::Services::current().localization = nullptr;
  EXPECT_EQ(tr("Paused"), "Paused");
  EXPECT_EQ(currentLanguage(), "English");
}

TEST_F(LocalizationTest, TheChoiceSurvivesARestart) {
  ASSERT_TRUE(package.setLanguage("Polish"));
  // A second package shares only the preference store with the first. Constructing it does not
  // read the store; the choice arrives with restoreStored.
  GameLocalization next;  // the next launch
  EXPECT_EQ(next.currentLanguage(), "English");
  next.restoreStored();
  EXPECT_EQ(next.currentLanguage(), "Polish");
}

// Starting each round from Greek shows that the fallback really switches to English and does not
// just keep the language in use.
TEST_F(LocalizationTest, AStoredNameOutsideTheListFallsBackToEnglish) {
  for (const char* stored : {"Klingon", "polish", ""}) {
    package.setLanguage("Greek");
    // Has to come after setLanguage, which writes its own name to the same key and would overwrite
    // this one.
    prefs->setString(kLanguagePrefKey, stored);
    package.restoreStored();
    EXPECT_EQ(package.currentLanguage(), "English") << stored;
  }
}

// Without a store a switch still works for the running package, but nothing is kept: restoreStored
// finds no choice and returns to English, dropping Turkish.
TEST_F(LocalizationTest, WorksWithoutAPreferenceStore) {
  nf::Storage::current().prefs = nullptr;
  EXPECT_TRUE(package.setLanguage("Turkish"));
  package.restoreStored();
  EXPECT_EQ(package.currentLanguage(), "English");
}

TEST_F(LocalizationTest, InstallMakesTheSharedPackageTheAppsOwnWithTheStoredChoice) {
  prefs->setString(kLanguagePrefKey, "Swedish");
  // A package installed already (a test's own) is left in place.
  EXPECT_FALSE(installLocalization());
  EXPECT_EQ(nf::Services::current().localization, &package);

  // With the slot empty, installing puts the shared package there and restores the stored choice
  // in the same call.
  nf::Services::current().localization = nullptr;
  EXPECT_TRUE(installLocalization());
  EXPECT_EQ(nf::Services::current().localization, &gameLocalization());
  EXPECT_EQ(currentLanguage(), "Swedish");
  EXPECT_EQ(tr("Settings"), "Inställningar");
  // Installing again (a new app in the same process) reads the store again.
  prefs->setString(kLanguagePrefKey, "Malay");
  // The shared package is already in the slot, which counts as success, unlike the foreign package
  // refused above.
  EXPECT_TRUE(installLocalization());
  EXPECT_EQ(currentLanguage(), "Malay");
  // The shared package is not a member of the fixture, so its language would otherwise carry over
  // into later tests in the same process.
  gameLocalization().setLanguage("English");
}

// A localized label remembers its English key and arguments, not just the text shown, so it can be
// written anew after each switch.
TEST_F(LocalizationTest, LocalizedLabelsFollowTheLanguage) {
  nf::World world;
  nf::Node* node = world.root().createChild("Title");
  nf::Text* label = node->addComponent<nf::Text>();
  localize(label, "Resume");
  EXPECT_EQ(label->text, "Resume");
  nf::Node* count = world.root().createChild("Count");
  nf::Text* countLabel = count->addComponent<nf::Text>();
  // The argument is kept along with the pattern: after the switch to French the same "3" is filled
  // into "Niveau {0}".
  localize(countLabel, "Level {0}", {"3"});
  EXPECT_EQ(countLabel->text, "Level 3");

  package.setLanguage("French");
  EXPECT_EQ(label->text, "Reprendre");
  EXPECT_EQ(countLabel->text, "Niveau 3");

  // An inactive label catches up when it shows again.
  node->setActive(false);
  package.setLanguage("German");
  EXPECT_EQ(label->text, "Reprendre");
  node->setActive(true);
  EXPECT_EQ(label->text, "Weiter");

  // A copy keeps following on its own.
  nf::Node* copy = world.root().addChild(node->clone());
  package.setLanguage("Italian");
  EXPECT_EQ(copy->getComponent<nf::Text>()->text, "Riprendi");
  EXPECT_EQ(label->text, "Riprendi");

  // Destroyed labels are let go.
  world.destroyImmediate(node);
  package.setLanguage("Spanish");
  // label was destroyed with its node, so only the copy may be read from here on.
  EXPECT_EQ(copy->getComponent<nf::Text>()->text, "Reanudar");
}

}  // namespace
}  // namespace ninefold

namespace ninefold {
namespace {

// These labels are not registered with localize; they just hold what tr returned. A switch
// replaces a text only when the whole of it is a known phrase, which is why parts joined together
// and plain numbers stay unchanged.
TEST_F(LocalizationTest, OpenScreensChangeTheirWholePhrasesWithTheLanguage) {
  nf::World world;
  auto label = [&](nf::Node& parent, const std::string& name, const std::string& text) {
    nf::Text* t = parent.createChild(name)->addComponent<nf::Text>();
    t->setText(text);
    return t;
  };
  nf::Text* title = label(world.root(), "Title", tr("Settings"));
  nf::Text* hidden = label(world.root(), "Hidden", tr("So close!"));
  // Unlike a label set up with localize, which catches up when shown again, an inactive label here
  // has its new text as soon as setLanguage returns.
  hidden->node()->setActive(false);
  // Placed under the persistent root to cover nodes outside the ordinary scene root.
  nf::Text* kept = label(world.persistentRoot(), "Kept", tr("Language"));
  // The joined text "200 Coins" is no phrase of the tables, although its second part is, so it is
  // left alone in each step.
  nf::Text* price = label(world.root(), "Price", "200" + tr(" Coins"));
  // Stays "2,760" even in German, where formatNumber groups with a point: a switch does not
  // reformat numbers already written.
  nf::Text* number = label(world.root(), "Score", "2,760");

  std::vector<std::string> seenByListeners;
  // Declared after the world, so it disconnects before the world and the title label it reads are
  // destroyed.
  nf::ScopedConnection conn = package.languageChanged.connect([&](const std::string&) { seenByListeners.push_back(title->text); });

  struct Step {
    const char* language;
    const char* title;
    const char* hidden;
    const char* kept;
  };
  // Each step starts from the language before it, so texts are also replaced from one translation
  // to another, and the last step leads back to the English keys.
  const Step steps[] = {
      {"French", "Paramètres", "Presque\u00A0!", "Langue"},
      {"Japanese", "設定", "あと少し！", "言語"},
      {"German", "Einstellungen", "Knapp daneben!", "Sprache"},
      {"English", "Settings", "So close!", "Language"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.language);
    ASSERT_TRUE(package.setLanguage(s.language));
    EXPECT_EQ(title->text, s.title);
    EXPECT_EQ(hidden->text, s.hidden);
    EXPECT_EQ(kept->text, s.kept);
    EXPECT_EQ(price->text, "200 Coins") << "a text put together from parts stays as its owner wrote it";
    EXPECT_EQ(number->text, "2,760");
    EXPECT_EQ(seenByListeners.back(), s.title) << "labels are up to date when the change is announced";
  }
}

}  // namespace
}  // namespace ninefold

namespace ninefold {
namespace {

// "Continue" (the menu, open under the settings) and "Resume" (the pause dialog) share a word in
// many languages; the menu's meaning is the one an open screen shows after a switch.
TEST_F(LocalizationTest, ASharedWordOnAnOpenScreenKeepsTheMenusMeaning) {
  nf::World world;
  nf::Text* t = world.root().createChild("Continue")->addComponent<nf::Text>();
  // In these languages both keys have the same translation, so the label's text alone cannot tell
  // which key it came from. German tells them apart, "Fortsetzen" for Continue and "Weiter" for
  // Resume, and so shows which one was chosen.
  for (const char* from : {"Portuguese", "Czech", "Swedish", "Chinese-simplified"}) {
    SCOPED_TRACE(from);
    package.setLanguage(from);
    // Written again in each round, because the previous one left the German text in the label.
    t->setText(tr("Continue"));
    // Guards the premise: if a translation changes and the two words differ, the round would pass
    // without testing the ambiguity.
    ASSERT_EQ(tr("Continue"), tr("Resume")) << "no longer the same word: pick another pair";
    package.setLanguage("German");
    EXPECT_EQ(t->text, "Fortsetzen");
  }
}

}  // namespace
}  // namespace ninefold
