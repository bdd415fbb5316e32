// What one language brings to the game: its name as the language list passes it, its locale,
// how it writes numbers and dates, and the translations of the English phrases. Each language
// fills one pack in its own Lang_xx.cpp; Languages.cpp lists them in the order of the list.
#pragma once
#include <cstddef>

namespace ninefold {

struct Phrase {
  const char* english;  // the text as the code passes it to tr()
  const char* text;     // the same text in the pack's language
};

struct LanguagePack {
  const char* name;        // exact, case-sensitive: "Chinese-simplified", "French", ...
  const char* locale;      // BCP 47 code: "zh-CN", "fr-FR", ...
  const char* nativeName;  // how the language calls itself: "Français", "日本語", ...
  // Between groups of three digits; minGroupingDigits 2 leaves four-digit numbers whole
  // ("1234" but "12 345"), as Spanish and Polish write them.
  const char* groupSeparator;
  int minGroupingDigits;
  // A percentage with {0} for the number: "{0}%", "{0}\u00A0%" (German), "{0}\u202F%" (French,
  // a narrow no-break space), "%{0}" (Turkish).
  const char* percentPattern;
  // Month names on their own (a heading: "März", "Март") and inside a date ("5. März",
  // "5 марта"); the two differ where the language declines the month.
  const char* monthsStandalone[12];
  const char* monthsInDate[12];
  // Patterns with {d} day, {M} month name inside a date, {m} month number, {y} year.
  const char* dayMonthPattern;
  const char* fullDatePattern;
  // Written after the day number on the first of a month ("1er mars"); "" for most.
  const char* firstDaySuffix;
  const Phrase* phrases;
  size_t phraseCount;
};

// One function per language (Lang_xx.cpp), in the order of the language list.
namespace lang {
const LanguagePack& chineseSimplified();
const LanguagePack& chineseTraditional();
const LanguagePack& czech();
const LanguagePack& danish();
const LanguagePack& dutch();
const LanguagePack& english();
const LanguagePack& finnish();
const LanguagePack& french();
const LanguagePack& german();
const LanguagePack& greek();
const LanguagePack& indonesian();
const LanguagePack& italian();
const LanguagePack& japanese();
const LanguagePack& korean();
const LanguagePack& malay();
const LanguagePack& norwegian();
const LanguagePack& polish();
const LanguagePack& portuguese();
const LanguagePack& romanian();
const LanguagePack& russian();
const LanguagePack& spanish();
const LanguagePack& swedish();
const LanguagePack& turkish();
const LanguagePack& vietnamese();
}  // namespace lang

}  // namespace ninefold
