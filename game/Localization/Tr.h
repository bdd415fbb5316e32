// Text the player sees goes through tr(): the English source text is the key, and the current
// language's translation comes back (the English text itself when none exists). Texts with
// values carry numbered placeholders, {0}, {1}, ..., and go through trf() with the values;
// whole numbers among them are written with the language's digit grouping.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/Localization/Formatting.h"

namespace ninefold {

std::string tr(std::string_view english);

// Marks an English text that is kept now and passed to tr() later (a table of rows, a caption
// handed to a builder), so that the check for missing translations finds it. Returns it as is.
constexpr const char* trKey(const char* english) { return english; }

namespace detail {
template <class T>
std::string trArg(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "1" : "0";
  } else if constexpr (std::is_integral_v<T>) {
    return formatNumber(static_cast<int64_t>(v));
  } else {
    return std::string(v);
  }
}
}  // namespace detail

// trf("Level {0}", 7) is "Level 7" in English and "Niveau 7" in French.
template <class... A>
std::string trf(std::string_view english, const A&... args) {
  return formatText(tr(english), std::vector<std::string>{detail::trArg(args)...});
}

}  // namespace ninefold
