// Text the player sees goes through tr(): the English source text is the key, and the current
// language's translation comes back (the English text itself when none exists).
#pragma once
#include <string>
#include <string_view>

namespace ninefold {

std::string tr(std::string_view english);

}  // namespace ninefold
