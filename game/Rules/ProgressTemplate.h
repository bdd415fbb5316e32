// The progress template: the cleared form of a progress file, shipped with the app as the
// resource text "template" and used for "progress.xml" or "progress_daily.xml" while that
// file does not exist yet (or had to be put aside).
#pragma once
#include <string_view>

namespace ninefold {

// Name of the template in the resource store.
inline constexpr const char* kProgressTemplateName = "template";

// The template text, byte for byte what a cleared progress document is saved as.
std::string_view progressTemplateText();

}  // namespace ninefold
