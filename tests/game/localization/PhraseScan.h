// Finds the texts the game passes to tr(), trf(), trKey() and localize() as string literals, so that a
// test can hold them against the phrase tables. Comments are skipped; adjacent literals are
// joined as the compiler joins them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ninefold::testing {

struct FoundPhrase {
  std::string text;
  int line = 0;
};

// The source with comments blanked out (line breaks kept, so lines still count right).
std::string stripComments(std::string_view src);
std::vector<FoundPhrase> scanPhrases(std::string_view src);

}  // namespace ninefold::testing
