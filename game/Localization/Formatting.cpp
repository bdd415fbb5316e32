// Number grouping, percentages, month names and date patterns from the language packs, and placeholders.
#include "game/Localization/Formatting.h"

#include "game/Localization/Languages.h"

namespace ninefold {
namespace {

// Groups from the right by counting the digits still to come. 12345 has n = 5 and gets its
// separator at i = 2, where three digits remain: "12,345" in English.
std::string groupDigits(int64_t value, const LanguagePack& pack) {
  const bool negative = value < 0;
  // The unsigned magnitude, so that the most negative value does not overflow.
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  const std::string digits = std::to_string(magnitude);
  const size_t n = digits.size();
  // With minGroupingDigits 1 grouping starts at four digits; with 2 it starts at five, so 1234
  // stays whole. The sign is not counted.
  const bool group = n >= size_t(3 + pack.minGroupingDigits);
  std::string out = negative ? "-" : "";
  for (size_t i = 0; i < n; ++i) {
    if (group && i > 0 && (n - i) % 3 == 0) out += pack.groupSeparator;
    out += digits[i];
  }
  return out;
}

std::string fillDate(const char* pattern, const nf::LocalDateTime& date, const LanguagePack& pack) {
  // The month indexes a twelve-entry list, so one outside 1..12 gives ""; day and year are written
  // unchecked.
  if (date.month < 1 || date.month > 12) return {};
  std::string out;
  for (const char* p = pattern; *p; ++p) {
    // p[1] is tested before p[2], so a pattern ending in "{" is not read past its terminator.
    if (*p == '{' && p[1] && p[2] == '}') {
      switch (p[1]) {
        case 'd':
          out += std::to_string(date.day);
          if (date.day == 1) out += pack.firstDaySuffix;
          break;
        case 'M': out += pack.monthsInDate[date.month - 1]; break;
        case 'm': out += std::to_string(date.month); break;
        case 'y': out += std::to_string(date.year); break;
        default: out.append(p, 3); break;
      }
      // The loop's own ++p then steps over the closing brace.
      p += 2;
      continue;
    }
    out += *p;
  }
  return out;
}

}  // namespace

std::string formatNumber(int64_t value, std::string_view language) { return groupDigits(value, packOrEnglish(language)); }
std::string formatNumber(int64_t value) { return groupDigits(value, currentPack()); }

std::string formatPercent(int value, std::string_view language) {
  const LanguagePack& pack = packOrEnglish(language);
  // The number is grouped first and then put in for {0}, so a minus sign stays with the digits: -5
  // in "{0}%" gives "-5%".
  return formatText(pack.percentPattern, {groupDigits(value, pack)});
}
std::string formatPercent(int value) { return formatPercent(value, currentLanguage()); }

std::string monthName(int month, std::string_view language) {
  if (month < 1 || month > 12) return {};
  return packOrEnglish(language).monthsStandalone[month - 1];
}
std::string monthName(int month) { return monthName(month, currentLanguage()); }

std::string formatDayMonth(const nf::LocalDateTime& date, std::string_view language) {
  const LanguagePack& pack = packOrEnglish(language);
  return fillDate(pack.dayMonthPattern, date, pack);
}
std::string formatDayMonth(const nf::LocalDateTime& date) { return formatDayMonth(date, currentLanguage()); }

std::string formatDate(const nf::LocalDateTime& date, std::string_view language) {
  const LanguagePack& pack = packOrEnglish(language);
  return fillDate(pack.fullDatePattern, date, pack);
}
std::string formatDate(const nf::LocalDateTime& date) { return formatDate(date, currentLanguage()); }

std::string formatText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Doubled braces are taken before placeholders, so "{{0}}" gives "{0}" and not the argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      // At most three digits are read, which keeps index within 999; "{1000}" then finds no
      // closing brace and is copied as written.
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 3)
        index = index * 10 + size_t(pattern[j++] - '0');
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        // The argument is not scanned again, so braces inside it stay as they are.
        out += args[index];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace ninefold
