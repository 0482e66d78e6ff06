/*
 * Works out the drawer's width, where the 380 limit takes over from a window about 452 wide, and
 * its version line.
 */
#include "home/menu/core/home_menu_layout.h"

#include <algorithm>

namespace orvane::home {

double homeMenuWidth(double windowWidth) { return std::min(0.84 * windowWidth, 380.0); }

std::string homeMenuVersionText(const std::string& versionName, const std::string& buildNumber) {
  if (versionName.empty()) return {};
  return "v" + versionName + (buildNumber.empty() ? "" : "+" + buildNumber);
}

}  // namespace orvane::home
