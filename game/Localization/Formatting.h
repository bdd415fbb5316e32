// Numbers, dates and placeholders as each language writes them. Every function takes the
// language by its list name; the overloads without one use the language in use. A name the
// list does not have is written the English way.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Device.h"

namespace ninefold {

// Digits grouped by three with the language's separator: "12,345" (English), "12.345"
// (German), "12 345" with a no-break space (French, Russian), "1234" but "12.345" (Spanish).
std::string formatNumber(int64_t value, std::string_view language);
std::string formatNumber(int64_t value);
// A whole percentage as the language writes it: "44%", "44\u00A0%" (German), "%44" (Turkish).
std::string formatPercent(int value, std::string_view language);
std::string formatPercent(int value);

// The month on its own, as a heading shows it: "March", "März", "Март", "3月". Month 1..12;
// "" outside.
std::string monthName(int month, std::string_view language);
std::string monthName(int month);
// Day and month: "March 5", "5. März", "5 марта", "3月5日", "1er mars".
std::string formatDayMonth(const nf::LocalDateTime& date, std::string_view language);
std::string formatDayMonth(const nf::LocalDateTime& date);
// Day, month and year: "March 5, 2024", "5. März 2024", "2024年3月5日".
std::string formatDate(const nf::LocalDateTime& date, std::string_view language);
std::string formatDate(const nf::LocalDateTime& date);

// Replaces {0}, {1}, ... by the arguments; a placeholder without an argument stays as written,
// "{{" and "}}" give single braces.
std::string formatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace ninefold
