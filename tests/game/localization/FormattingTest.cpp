// Numbers, percentages, month names, dates and placeholders per language.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/Localization/Formatting.h"
#include "game/Localization/Languages.h"

namespace ninefold {
namespace {

// A macro rather than a constant, because the compiler joins only adjacent literals: "1" NBSP
// "240" becomes one string with the no-break space inside it. A named const char* could not be
// spliced in this way.
#define NBSP "\u00A0"

// The cases pin two things per language: the separator and the length at which grouping starts. A
// minus sign does not count as a digit, so -1234 becomes "-1,234".
TEST(Formatting, NumbersAreGroupedTheLanguagesWay) {
  struct Case {
    int64_t value;
    const char* language;
    const char* expected;
  };
  // The smallest int64_t is here because its magnitude does not fit in int64_t: a formatter that
  // simply negated the value before writing the digits would overflow. Language names match by
  // exact case, which is why "german" gets the English comma and not the German point.
  const Case cases[] = {
      {0, "English", "0"},
      {999, "English", "999"},
      {1240, "English", "1,240"},
      {1234567, "English", "1,234,567"},
      {-1234, "English", "-1,234"},
      {std::numeric_limits<int64_t>::min(), "English", "-9,223,372,036,854,775,808"},
      {1240, "German", "1.240"},
      {1234567, "Turkish", "1.234.567"},
      {1240, "French", "1" NBSP "240"},
      {1234567, "Russian", "1" NBSP "234" NBSP "567"},
      {2760, "Swedish", "2" NBSP "760"},
      // Four digits stay whole in Spanish and Polish; grouping starts at five.
      {1240, "Spanish", "1240"},
      {12400, "Spanish", "12.400"},
      {9999, "Polish", "9999"},
      {12345, "Polish", "12" NBSP "345"},
      {1240, "Japanese", "1,240"},
      {1240, "Chinese-traditional", "1,240"},
      {1240, "Malay", "1,240"},
      {1240, "Vietnamese", "1.240"},
      // Not a language of the list: written the English way.
      {1240, "Klingon", "1,240"},
      {1240, "german", "1,240"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value, c.language), c.expected) << c.value << " " << c.language;
}

// Three things vary: the side the sign stands on, whether a space parts it from the number, and
// which space. Turkish puts the sign first, French uses the narrow U+202F, and German, Russian and
// Swedish use U+00A0. The two spaces look alike in a failure message but do not compare equal.
TEST(Formatting, PercentagesAreWrittenTheLanguagesWay) {
  struct Case {
    int value;
    const char* language;
    const char* expected;
  };
  const Case cases[] = {
      {44, "English", "44%"},      {44, "German", "44" NBSP "%"}, {44, "French", "44\u202F%"},
      {44, "Turkish", "%44"},      {0, "Turkish", "%0"},          {100, "Russian", "100" NBSP "%"},
      {44, "Swedish", "44" NBSP "%"}, {44, "Japanese", "44%"},    {44, "Chinese-simplified", "44%"},
      {44, "Korean", "44%"},       {44, "Greek", "44%"},          {44, "Klingon", "44%"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatPercent(c.value, c.language), c.expected) << c.value << " " << c.language;
}

// Each pack's percentage agrees with how its translator wrote "96%" in the daily goal.
TEST(Formatting, EveryPacksPercentageIsTheFormOfItsOwnTranslations) {
  // This must match the English key in the phrase tables letter for letter. If the wording changes
  // there, no entry matches, goal stays English, and packs that write the percentage differently
  // fail: German would look for "96", a no-break space and "%" in a text that holds "96%".
  const std::string key = "Reach 96% to complete the day.";
  for (const LanguagePack* pack : languagePacks()) {
    std::string goal = key;  // the source language has no table
    for (size_t i = 0; i < pack->phraseCount; ++i)
      if (pack->phrases[i].english == key) goal = pack->phrases[i].text;
    // A substring search, since the percentage may stand anywhere in the translated sentence.
    EXPECT_NE(goal.find(formatPercent(96, pack->name)), std::string::npos) << pack->name << ": " << goal;
  }
}

// These are the standalone forms, which differ from those inside a date: Russian gives "Март" here
// but "5 марта" with a day. Months run from 1 to 12, and a number outside that range gives an
// empty string.
TEST(Formatting, MonthNamesOnTheirOwn) {
  struct Case {
    int month;
    const char* language;
    const char* expected;
  };
  const Case cases[] = {
      {3, "English", "March"},  {12, "German", "Dezember"}, {3, "Russian", "Март"},     {3, "Polish", "Marzec"},
      {3, "Czech", "Březen"},   {3, "Greek", "Μάρτιος"},    {3, "Finnish", "Maaliskuu"}, {3, "French", "Mars"},
      {3, "Japanese", "3月"},   {3, "Korean", "3월"},       {3, "Chinese-simplified", "三月"},
      {3, "Vietnamese", "Tháng 3"}, {8, "Turkish", "Ağustos"},
      {0, "English", ""},       {13, "French", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(monthName(c.month, c.language), c.expected) << c.month << " " << c.language;
}

TEST(Formatting, DatesWithTheMonthDeclinedWhereTheLanguageDoes) {
  const nf::LocalDateTime fifth{2024, 3, 5, 12, 0, 0};
  // The first of the month has its own case because some languages write it as an ordinal: French
  // has "1er mars" but "5 mars", Portuguese "1º de março".
  const nf::LocalDateTime first{2024, 3, 1, 12, 0, 0};
  const nf::LocalDateTime christmas{2023, 12, 23, 9, 30, 0};
  struct Case {
    nf::LocalDateTime date;
    const char* language;
    const char* dayMonth;
    const char* full;
  };
  // Month 0 has no name, and both forms are then empty as a whole rather than a date with a gap in
  // it. The unknown language falls back to the English order and month name.
  const Case cases[] = {
      {fifth, "English", "March 5", "March 5, 2024"},
      {christmas, "English", "December 23", "December 23, 2023"},
      {fifth, "German", "5. März", "5. März 2024"},
      {fifth, "French", "5 mars", "5 mars 2024"},
      {first, "French", "1er mars", "1er mars 2024"},
      {first, "Portuguese", "1º de março", "1º de março de 2024"},
      {fifth, "Spanish", "5 de marzo", "5 de marzo de 2024"},
      {fifth, "Russian", "5 марта", "5 марта 2024" NBSP "г."},
      {fifth, "Polish", "5 marca", "5 marca 2024"},
      {fifth, "Czech", "5. března", "5. března 2024"},
      {fifth, "Greek", "5 Μαρτίου", "5 Μαρτίου 2024"},
      {fifth, "Finnish", "5. maaliskuuta", "5. maaliskuuta 2024"},
      {fifth, "Japanese", "3月5日", "2024年3月5日"},
      {fifth, "Chinese-simplified", "3月5日", "2024年3月5日"},
      {fifth, "Korean", "3월 5일", "2024년 3월 5일"},
      {fifth, "Vietnamese", "5 tháng 3", "5 tháng 3, 2024"},
      {fifth, "Turkish", "5 Mart", "5 Mart 2024"},
      {fifth, "Unknown", "March 5", "March 5, 2024"},
      {nf::LocalDateTime{2024, 0, 5}, "English", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatDayMonth(c.date, c.language), c.dayMonth) << c.language;
    EXPECT_EQ(formatDate(c.date, c.language), c.full) << c.language;
  }
}

// The number between the braces is an index from zero into args, so arguments can be reordered or
// repeated. Doubled braces stand for literal ones: "{{0}} is {0}" with "5" gives "{0} is 5".
// Braces without a number are copied unchanged, and "{10}" must be read as ten, not as one
// followed by a stray zero.
TEST(Formatting, PlaceholdersTakeTheirArgumentsByNumber) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {"Level {0}", {"7"}, "Level 7"},
      {"{1} / {0}", {"a", "b"}, "b / a"},
      {"{0}{0}", {"x"}, "xx"},
      {"{0} and {2}", {"a"}, "a and {2}"},  // no argument: the placeholder stays visible
      {"{{0}} is {0}", {"5"}, "{0} is 5"},
      {"{x} {} {", {"5"}, "{x} {} {"},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(formatText(c.pattern, c.args), c.expected) << c.pattern;
}

}  // namespace
}  // namespace ninefold
