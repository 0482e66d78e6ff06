#pragma once

#include <string>
#include <vector>

namespace orvane::planning {

// The entry ids of the tonight's-sky card's sections in their default order.
inline const std::vector<std::string>& defaultAstroTargetSectionIds() {
  static const std::vector<std::string> ids{"planets",        "stars",           "constellations",
                                            "night_deep_sky", "deep_sky_catalog", "asteroid_catalog"};
  return ids;
}

// The indices into `defaults` (entry ids) in display order: the saved ids
// first, in their order, skipping unknown and repeated ids; every default the
// saved order does not name then goes right after the nearest default before
// it that is already placed, or to the front when none is.
std::vector<std::size_t> orderAstroTargetSections(const std::vector<std::string>& defaults,
                                                  const std::vector<std::string>& saved);

}  // namespace orvane::planning
