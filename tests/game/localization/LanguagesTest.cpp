// The language list, switching languages, and the stored choice.
#include <gtest/gtest.h>

#include "engine/services/FakeServices.h"
#include "engine/services/Services.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "game/Localization/GameLocalization.h"
#include "game/Localization/Languages.h"
#include "game/Localization/Tr.h"

namespace ninefold {
namespace {

TEST(Languages, ListHasTheTwentyFourNamesInOrder) {
  const std::vector<std::string> expected{
      "Chinese-simplified", "Chinese-traditional", "Czech",   "Danish",   "Dutch",      "English",
      "Finnish",            "French",              "German",  "Greek",    "Indonesia",  "Italian",
      "Japanese",           "Korean",              "Malay",   "Norwegian", "Polish",    "Portuguese",
      "Romanian",           "Russian",             "Spanish", "Swedish",  "Turkish",    "Vietnamese"};
  EXPECT_EQ(languageNames(), expected);
}

}  // namespace
}  // namespace ninefold
