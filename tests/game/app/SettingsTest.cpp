// The settings and language dialogs and the small labels: switches and their end states, the
// store and privacy links, the language list with its exact names, the version label, the date
// labels and the tablet rule.
#include "tests/game/app/AppFixture.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Controllers/AudioManager.h"
#include "game/Scripts/UI_Dialogs/LanguageDialog.h"
#include "game/Scripts/UI_Dialogs/SettingsDialog.h"
#include "game/Scripts/UI_TextSet/DateLabels.h"
#include "game/Scripts/UI_TextSet/SetAppVersion.h"
#include "game/Scripts/UI_TextSet/SetTabletView.h"
#include "game/Templates/ColorBlindSymbols.h"

namespace ninefold::testing {
namespace {

using Quorvane::Controllers::AudioManager;

// Helpers for tests on the open settings dialog. They search the screen on top and use what they
// find without a null check, so the dialog must be on top when they run.
class SettingsTest : public AppTest {
 protected:
  // Preferences and audio states a test wants shown must be set before this call, because it
  // starts the app and opens the dialog in one go. The ASSERT leaves only this helper, not the
  // calling test.
  void openSettings() {
    returningPlayer();
    start();
    run("click BtnSettingClick\nwait 0.8");
    ASSERT_EQ(screens(), (std::vector<std::string>{"MainMenu", "SettingsDialog"}));
  }
  // Knob side and lit-track alpha of a switch.
  struct SwitchState {
    float knobX, litAlpha;
  };
  // Looks the switch up by node name at any depth, then reads its direct children "On" (the knob)
  // and "EnableBG" (the lit track).
  SwitchState state(const std::string& name) {
    nf::Node* sw = top()->findDeep(name);
    return {sw->findChild("On")->anchoredPosition.x, sw->findChild("EnableBG")->getComponent<nf::Image>()->alpha()};
  }
  // Checks the resting position, so a script has to wait out the switch's movement first. On means
  // the knob at +20 with the track fully lit; off means -20 and alpha 0.
  void expectSwitch(const std::string& name, bool on) {
    SCOPED_TRACE(name);
    SwitchState s = state(name);
    EXPECT_FLOAT_EQ(s.knobX, on ? 20.f : -20.f);
    EXPECT_FLOAT_EQ(s.litAlpha, on ? 1.f : 0.f);
  }
  std::string versionText() { return top()->findDeep("Txt_Version")->getComponent<nf::Text>()->text; }
};

TEST_F(SettingsTest, SwitchesOpenOnTheStoredStatesAndToggle) {
  // The fixture sets sound and music to true, so turning music off here gives the two switches
  // different states and a mix-up between them would show.
  AudioManager::SetMusicStatus(false);
  pref("notificationsEnabled", 0);
  openSettings();
  expectSwitch("Btn_Sound", true);
  expectSwitch("Btn_Music", false);
  expectSwitch("Btn_Notification", false);
  expectSwitch("Btn_ColorBlind", false);

  // Switches act at the press (no 0.3 s delay), each behind the 0.5 s lock.
  run("click OnSoundBtnPressed\nwait 0.6\nclick OnMusicBtnPressed\nwait 0.6");
  EXPECT_FALSE(AudioManager::SoundStatus);
  EXPECT_TRUE(AudioManager::MusicStatus);
  EXPECT_EQ(pref("isSoundEnabled"), 1);  // stored inverted
  EXPECT_EQ(pref("isMusicEnabled"), 0);
  expectSwitch("Btn_Sound", false);
  expectSwitch("Btn_Music", true);

  // Notifications 0 -> 1 -> 0; a press inside the lock is ignored.
  run("click OnNotificationClick\nclick OnNotificationClick\nwait 0.6");
  // Had both presses counted, the value would have gone 0 -> 1 -> 0; a 1 shows that one was
  // dropped.
  EXPECT_EQ(pref("notificationsEnabled"), 1);
  run("click OnNotificationClick\nwait 0.6");
  EXPECT_EQ(pref("notificationsEnabled"), 0);
  expectSwitch("Btn_Notification", false);

  int changes = 0;
  // The connection is declared after the counter its handler writes to, so it is destroyed first
  // and the handler cannot outlive the counter.
  nf::ScopedConnection c = ColorBlindPatterns::OnColorBlindPatternsChanged.connect([&](bool) { ++changes; });
  run("click OnColorBlindClick\nwait 0.6");
  EXPECT_EQ(pref("ColorBlindPatterns"), 1);
  EXPECT_EQ(changes, 1);
  expectSwitch("Btn_ColorBlind", true);
}

TEST_F(SettingsTest, RateOpensTheStorePageAndPrivacyChoicesFollowTheConsentService) {
  openSettings();
  // The fixture has reset the service hooks, so nothing asks for the privacy choices yet and the
  // button is hidden.
  EXPECT_FALSE(shown("MainContent/Btn_PersonalizeAds"));
  std::string urls = run("click BtnRateUsClick\nwait 0.5\nurls");
  EXPECT_NE(urls.find("https://play.google.com/store/apps/details?id=" + app.device().storeIdentifier()),
            std::string::npos)
      << urls;

  int forms = 0;
  AppServices::PrivacyButtonFlag = [] { return true; };
  AppServices::OpenPrivacyOptions = [&] { ++forms; };
  // The flag hook was set while the dialog was already open, so the dialog is closed and opened
  // again to build it with the new answer.
  run("click BtnCloseClick\nwait 0.8\nclick BtnSettingClick\nwait 0.8");
  ASSERT_TRUE(shown("MainContent/Btn_PersonalizeAds"));
  run("click BtnPersonalizeAdsClick\nwait 0.5");
  EXPECT_EQ(forms, 1);
}

TEST(Links, StoreLinksBecomeTheStoresWebPage) {
  EXPECT_EQ(browserUrlFor("market://details?id=com.ninefold.puzzle"),
            "https://play.google.com/store/apps/details?id=com.ninefold.puzzle");
  EXPECT_EQ(browserUrlFor("https://example.com/privacy"), "https://example.com/privacy");
  EXPECT_EQ(browserUrlFor("market://search?q=x"), "market://search?q=x");
}

TEST_F(SettingsTest, TheVersionLabelIsBuiltWholeAndFollowsTheLanguage) {
  // Must exist before the dialog opens, so that the label is built from this table; its destructor
  // puts the previous localization back.
  WithLanguages langs;
  openSettings();
  EXPECT_EQ(versionText(), "Version 1.0.0");
  // A second opening would expose a label that appends to its own text, as in "Version 1.0.0
  // 1.0.0".
  run("click BtnCloseClick\nwait 0.8\nclick BtnSettingClick\nwait 0.8");
  EXPECT_EQ(versionText(), "Version 1.0.0");
  langs.table.setLanguage("Spanish");
  // Announces the change to the open dialog, whose label must follow without being reopened. The
  // bytes C3 B3 are the UTF-8 form of the accented o.
  profile().LanguageChangedFunction("Spanish");
  EXPECT_EQ(versionText(), "Versi\xC3\xB3n 1.0.0");
}

TEST_F(SettingsTest, TheLanguageListSetsExactNamesAndTicksOneRow) {
  WithLanguages langs;
  std::vector<std::string> announced;
  nf::ScopedConnection c =
      UserProfile::LanguageChangesEvent.connect([&](const std::string& l) { announced.push_back(l); });
  openSettings();
  run("click BtnLanguageClick\nwait 1.2");
  ASSERT_EQ(screens().back(), "LanguageDialog");
  // Collects every ticked row in the order of kLanguageNames, so a second tick left behind makes
  // the list longer and fails the comparison. It searches the top screen, so the language dialog
  // must be there.
  auto ticked = [&] {
    std::vector<std::string> out;
    for (const char* l : kLanguageNames)
      if (nf::Node* row = top()->findDeep(l); row && row->findChild("Toggle")->activeSelf()) out.push_back(l);
    return out;
  };
  EXPECT_EQ(ticked(), std::vector<std::string>{"English"});
  // Two rows within the lock: the second is ignored.
  run("click BtnLanguageClick French\nclick BtnLanguageClick German\nwait 0.6");
  EXPECT_EQ(langs.table.currentLanguage(), "French");
  EXPECT_EQ(announced, std::vector<std::string>{"French"});
  EXPECT_EQ(ticked(), std::vector<std::string>{"French"});

  // A name outside the table moves the tick and is announced, but the language stays.
  auto* dialog = top()->getComponent<LanguageDialog>();
  // Calls the dialog directly with a lower-case name but the real "German" row, so the name and
  // the ticked row disagree.
  dialog->LanguageChange("german", top()->findDeep("German"));
  EXPECT_EQ(langs.table.currentLanguage(), "French");
  EXPECT_EQ(announced.back(), "german");

  // Reopened, the list ticks the current language alone.
  run("click BtnCloseClick\nwait 0.8\nclick BtnLanguageClick\nwait 1.2");
  EXPECT_EQ(ticked(), std::vector<std::string>{"French"});
}

TEST(LanguageNames, ExactAndCaseSensitive) {
  // Adding or removing a language means changing this count as well.
  EXPECT_EQ(kLanguageNames.size(), 24u);
  for (const char* l : kLanguageNames) {
    EXPECT_TRUE(isKnownLanguage(l)) << l;
    EXPECT_STRNE(languageDisplayName(l), "") << l;
  }
  // Near misses: wrong case, a trailing space, a different separator, a shortened or altered name,
  // and the empty string.
  for (const char* l : {"french", "FRENCH", "English ", "Chinese-Simplified", "Chinese", "Indonesian", ""})
    EXPECT_FALSE(isKnownLanguage(l)) << l;
}

TEST(DateLabels, MonthNamesAndDaysWithoutLeadingZeros) {
  struct Case {
    nf::LocalDateTime date;
    const char *monthDay, *month, *day;
  };
  // Times at both ends of the day check that the hour does not move the date, and February 29
  // checks a leap day.
  const Case cases[] = {
      {{2024, 3, 5, 9, 0, 0}, "March 5", "March", "5"},
      {{2024, 3, 12, 0, 0, 0}, "March 12", "March", "12"},
      {{2025, 1, 1, 23, 59, 59}, "January 1", "January", "1"},
      {{2024, 2, 29, 12, 0, 0}, "February 29", "February", "29"},
      {{2024, 10, 10, 12, 0, 0}, "October 10", "October", "10"},
      {{2024, 12, 31, 12, 0, 0}, "December 31", "December", "31"},
      {{2024, 9, 30, 12, 0, 0}, "September 30", "September", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monthDay);
    EXPECT_EQ(formatMonthDay(c.date), c.monthDay);
    EXPECT_EQ(formatMonth(c.date), c.month);
    EXPECT_EQ(formatDayOfMonth(c.date), c.day);
  }
}

TEST_F(AppTest, TheDailyCaptionShowsTheDeviceDate) {
  returningPlayer();
  // The date is set before the start so that the menu builds its caption from it. No daily game is
  // saved, so the caption is the play text and not the continue text.
  run("date 2024-03-05T08:00:00");
  start();
  nf::Node* caption = onTop("BtnDailyChallenge/DCPlayTxt");
  ASSERT_TRUE(caption && caption->activeInHierarchy());
  EXPECT_EQ(caption->getComponent<nf::Text>()->text, "March 5");
}

// A tablet needs a large diagonal and a long side less than twice the short one, in either
// orientation. For example, 2400 x 1080 at 100 dpi is about 26 inches, but its ratio of 2.22 rules
// it out, while 1280 x 800 at 320 dpi has a ratio of 1.6 but is only about 4.7 inches.
TEST(TabletRule, DiagonalAndAspectAtTheirBorders) {
  struct Case {
    const char* what;
    nf::Vec2 px;
    float dpi;
    bool tablet;
  };
  const Case cases[] = {
      {"4:3 tablet, 9.7 in", {2048, 1536}, 264, true},
      {"portrait tablet", {1536, 2048}, 264, true},
      {"tall phone, any size", {2400, 1080}, 100, false},
      {"exactly 2:1, large", {2000, 1000}, 100, false},
      {"just under 2:1", {1999, 1000}, 100, true},
      {"small 16:10", {1280, 800}, 320, false},
      {"diagonal exactly 6.5 in", {780, 0}, 120, false},
      {"no dots per inch: infinite diagonal", {1600, 1200}, 0, true},
      {"a 0 x 0 window", {0, 0}, 0, false},
      {"one side 0", {1024, 0}, 96, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isTabletScreen(c.px, c.dpi), c.tablet) << c.what;
  // The diagonal of 2048 x 1536 is 2560 pixels, and 2560 / 264 is about 9.697.
  EXPECT_NEAR(diagonalInches({2048, 1536}, 264), 9.697f, 0.01f);
}

// With update set, the game and pause screens give 0, level complete gives 0.25 and the other
// names tried give 1. Without it the result is 1 even for those screens. Names are case-sensitive,
// so "gameplay" counts as an ordinary screen.
TEST(TabletRule, MatchPerScreen) {
  struct Case {
    const char* screen;
    bool update;
    float match;
  };
  const Case cases[] = {{"GamePlay", true, 0},       {"PauseDialog", true, 0},     {"LevelCompleteDialog", true, 0.25f},
                        {"MainMenu", true, 1},       {"SettingsDialog", true, 1},  {"GamePlay", false, 1},
                        {"LevelCompleteDialog", false, 1}, {"gameplay", true, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(tabletMatchFor(c.screen, c.update), c.match) << c.screen;
}

// On a tablet the layout follows the screen on top; closing a dialog applies the rule below.
TEST_F(AppTest, TheTabletLayoutFollowsTheTopScreen) {
  app.setScreen({1536, 2048}, 264);
  returningPlayer();
  start();
  nf::Node* canvas = StackManager::Instance()->UICanvas.get();
  auto* view = canvas->getComponent<SetTabletView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isTablet);
  view->DoUpdateScale = true;
  StackManager* s = StackManager::Instance();
  s->SpawnUIScreen("PauseDialog", false, 0, true, true);
  // No frame runs between opening the screen and this check, so the match has to be applied within
  // the call itself.
  EXPECT_FLOAT_EQ(view->appliedMatch(), 0);
  s->SpawnUIScreen("CommonPopup", false, 0, true, true);
  // The popup has no value of its own and takes 1; closing it must bring back the pause dialog's
  // 0.
  EXPECT_FLOAT_EQ(view->appliedMatch(), 1);
  s->OnBackButtonPressed(true);
  EXPECT_FLOAT_EQ(view->appliedMatch(), 0);
  EXPECT_EQ(view->curruntScreen, "PauseDialog");
  s->OnBackButtonPressed(true);
  EXPECT_FLOAT_EQ(view->appliedMatch(), 1);
  EXPECT_EQ(view->curruntScreen, "MainMenu");
  s->SpawnUIScreen("LevelCompleteDialog", false, 0, true, true);
  EXPECT_FLOAT_EQ(view->appliedMatch(), 0.25f);
}

TEST_F(AppTest, APhoneHasNoTabletLayout) {
  app.setScreen({1080, 2400}, 420);
  returningPlayer();
  start();
  auto* view = StackManager::Instance()->UICanvas.get()->getComponent<SetTabletView>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isTablet);
  StackManager::Instance()->SpawnUIScreen("PauseDialog", false, 0, true, true);
  // The pause dialog would give 0 on a tablet. The -1 lies outside the values the rule gives and
  // shows that no match was applied.
  EXPECT_FLOAT_EQ(view->appliedMatch(), -1);
}

}  // namespace
}  // namespace ninefold::testing
