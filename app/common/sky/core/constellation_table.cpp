/*
 * Reduces a star list to one representative per constellation in a single pass, keeping the best
 * star found so far in the map.
 */
#include "common/sky/core/constellation_table.h"

#include <stdexcept>

#include "astronomy/engine/constellation.h"

namespace orvane::common::inline sky {

ConstellationTable buildConstellationTable(const std::vector<CatalogueStar>& stars) {
  ConstellationTable table;
  for (const CatalogueStar& star : stars) {
    astro::ConstellationInfo info;
    try {
      info = astro::constellationAt(star.raHours, star.decDeg);
    } catch (const std::exception&) {
      continue;  // a star outside every boundary strip (bad coordinates) names no constellation
    }
    const auto found = table.find(info.symbol);
    // A lower magnitude is brighter, so 1.5 replaces 2.0, while an equal one leaves the earlier
    // star in place.
    if (found != table.end() && found->second.magnitude <= star.magnitude) continue;
    table[info.symbol] = ConstellationEntry{info.symbol, info.name, star.raHours, star.decDeg, star.magnitude};
  }
  return table;
}

}  // namespace orvane::common::inline sky
