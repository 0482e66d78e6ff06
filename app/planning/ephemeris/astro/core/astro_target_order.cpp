/*
 * Merges a saved order of section ids into the default list and returns indices into that list. A
 * map of the ids not yet placed drives both passes: saved ids take their entries out of it first,
 * and what is left is then inserted beside its default neighbours.
 */
#include "planning/ephemeris/astro/core/astro_target_order.h"

#include <algorithm>
#include <map>

namespace orvane::planning {

std::vector<std::size_t> orderAstroTargetSections(const std::vector<std::string>& defaults,
                                                  const std::vector<std::string>& saved) {
  std::vector<std::size_t> order;
  if (saved.empty()) {
    for (std::size_t i = 0; i < defaults.size(); ++i) order.push_back(i);
    return order;
  }
  std::map<std::string, std::size_t, std::less<>> remaining;
  for (std::size_t i = 0; i < defaults.size(); ++i) remaining.emplace(defaults[i], i);
  for (const std::string& id : saved) {
    const auto found = remaining.find(id);
    if (found == remaining.end()) continue;
    order.push_back(found->second);
    remaining.erase(found);
  }
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    if (!remaining.contains(defaults[i])) continue;
    // After the nearest placed section before it in the default order.
    auto position = order.begin();
    // The index is tested before it is decremented, so it stops at 0 without wrapping. With
    // defaults a, b, c and saved c, a the order is 2, 0 here; b finds index 0 and the result is 2,
    // 0, 1.
    for (std::size_t before = i; before-- > 0;) {
      const auto placed = std::find(order.begin(), order.end(), before);
      if (placed != order.end()) {
        position = placed + 1;
        break;
      }
    }
    order.insert(position, i);
    remaining.erase(defaults[i]);
  }
  return order;
}

}  // namespace orvane::planning
