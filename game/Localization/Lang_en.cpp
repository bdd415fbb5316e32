// English (en-US): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
const LanguagePack& english() {
  static const LanguagePack pack{
      "English",
      "en-US",
      "English",
      ",",
      1,
      "{0}%",
      {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
      {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
      "{M} {d}",
      "{M} {d}, {y}",
      "",
      // English is the source language: tr() gives the key itself back.
      nullptr,
      0,
  };
  return pack;
}

}  // namespace ninefold::lang
