/*
 * Turns a list of launches into comparable words, location choices with their counts, and the rows
 * to show. The vehicle test compares two texts in one normalised form, while the location
 * functions use the pad location name exactly as stored, so a filter must carry the same spelling.
 * No function keeps state or changes its input.
 */
#include "aerospace/rockets/core/launch_list_texts.h"

#include <set>

namespace orvane::aerospace {

std::string normalizeLaunchWords(std::string_view text) {
  std::string out;
  bool gap = false;
  for (const char raw : text) {
    const char c = (raw >= 'A' && raw <= 'Z') ? static_cast<char>(raw - 'A' + 'a') : raw;
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      // The space is written only once another letter or digit follows, so separators at either
      // end leave nothing behind.
      if (gap && !out.empty()) out.push_back(' ');
      gap = false;
      out.push_back(c);
    } else {
      gap = true;
    }
  }
  return out;
}

bool mentionsVehicle(std::string_view name, std::string_view vehicle) {
  const std::string v = normalizeLaunchWords(vehicle);
  // A search for an empty string succeeds at position 0, so without this test every name would
  // match.
  if (v.empty()) return false;
  return normalizeLaunchWords(name).find(v) != std::string::npos;
}

bool matchesLocationFilter(const std::optional<std::string>& filter, const RocketLaunch& launch) {
  // A launch without a location shows only when no filter is set.
  return !filter || launch.padLocationName == filter;
}

std::vector<std::string> launchLocationsOf(const std::vector<RocketLaunch>& launches) {
  std::set<std::string> names;
  for (const RocketLaunch& launch : launches) {
    if (launch.padLocationName) names.insert(*launch.padLocationName);
  }
  return {names.begin(), names.end()};
}

std::map<std::string, int> launchCountsByLocation(const std::vector<RocketLaunch>& launches) {
  std::map<std::string, int> counts;
  for (const RocketLaunch& launch : launches) {
    if (launch.padLocationName) ++counts[*launch.padLocationName];
  }
  return counts;
}

std::vector<RocketLaunch> shownLaunches(const std::vector<RocketLaunch>& launches,
                                        const std::optional<std::string>& filter, std::size_t limit) {
  std::vector<RocketLaunch> out;
  for (const RocketLaunch& launch : launches) {
    // Tested before adding, so a limit of 0 gives no rows.
    if (out.size() >= limit) break;
    if (matchesLocationFilter(filter, launch)) out.push_back(launch);
  }
  return out;
}

}  // namespace orvane::aerospace
