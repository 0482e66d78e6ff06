#pragma once

#include <string>

namespace orvane::home {

// The drawer's width for a window: 0.84 of it, at most 380 logical pixels.
double homeMenuWidth(double windowWidth);

// The version line under the menu's title: "v" + the version name, then "+"
// and the build number when there is one; empty without a version name.
std::string homeMenuVersionText(const std::string& versionName, const std::string& buildNumber);

}  // namespace orvane::home
