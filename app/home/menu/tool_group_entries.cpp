/*
 * Filters the fixed card lists of three tool groups through the home menu port's availability
 * test, so a group lists just the tools that pass.
 */
#include "home/menu/tool_group_entries.h"

#include "home/menu/core/planning_tabs.h"
#include "home/menu/ports.h"

namespace orvane::home {

std::vector<std::string> availableToolEntries(std::span<const std::string_view> cards) {
  const HomeMenuPort& port = homeMenuPort.get();
  std::vector<std::string> entries;
  for (const std::string_view card : cards) {
    // Without an installed test no card passes, and the result is empty.
    if (port.isToolCardAvailable && port.isToolCardAvailable(std::string(card))) entries.emplace_back(card);
  }
  return entries;
}

std::vector<std::string> starToolEntries() { return availableToolEntries(kStarToolCards); }
std::vector<std::string> sunMoonToolEntries() { return availableToolEntries(kSunMoonToolCards); }
std::vector<std::string> exposureToolEntries() { return availableToolEntries(kExposureToolCards); }

}  // namespace orvane::home
