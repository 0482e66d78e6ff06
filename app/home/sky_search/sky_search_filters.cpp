#include "home/sky_search/sky_search_filters.h"

#include "home/sky_search/moon_phase_filter.h"

namespace orvane::home {

std::optional<std::set<common::MoonPhase>> moonPhasesOfFilters(
    const std::optional<std::set<SkyMoonPhaseFilter>>& filters) {
  if (!filters || filters->empty()) return std::nullopt;
  std::set<int> positions;
  for (const SkyMoonPhaseFilter f : *filters) {
    positions.insert(f == SkyMoonPhaseFilter::superMoon ? static_cast<int>(SkyMoonPhaseFilter::full)
                                                         : static_cast<int>(f));
  }
  return moonPhasesFromSelection(positions);
}

}  // namespace orvane::home
