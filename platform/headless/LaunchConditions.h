// The launch conditions of the harness's command line, put into a built app before its content
// is installed, through the same settings the harness commands of the same names change.
#pragma once
#include <string>

namespace nf {

class App;
struct LaunchConditions;

// False with a reason when a condition cannot be met (a remote document that cannot be read).
bool applyLaunchConditions(App& app, const LaunchConditions& conditions, std::string& error);

}  // namespace nf
