// Lookup of the player's language; English when no localization package is installed.
#include "game/Localization/Tr.h"

#include "engine/services/Localization.h"
#include "engine/services/Services.h"

namespace ninefold {

std::string tr(std::string_view english) {
  if (nf::Localization* l = nf::Services::current().localization) return l->translate(std::string(english));
  return std::string(english);
}

}  // namespace ninefold
