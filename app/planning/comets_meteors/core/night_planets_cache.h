#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/zoned_date_time.h"

namespace orvane::planning {

// The planets card's last list of the night's planets and the key it was
// computed for, so that rebuilds of the card do not compute it again.
template <typename Entry>
struct NightPlanetsCache {
  std::optional<std::string> key;
  std::shared_ptr<const std::vector<Entry>> planets;
};

// The key of a night's planet list: the place with two decimals, the
// planning time cut to its minute and the night's start, in epoch
// milliseconds, joined with "|". Place changes below the second decimal and
// planning times within one minute share a key.
std::string nightPlanetsKey(const base::ZonedDateTime& planningTime, const base::ZonedDateTime& nightStart,
                            double latitude, double longitude);

// The night's planets from `cache` when its key still fits, else computed by
// `nightPlanetEntries(planningTime, nightStart, nightEnd, latitude,
// longitude)` and kept with the key.
template <typename Entry, typename Compute>
std::shared_ptr<const std::vector<Entry>> cachedNightPlanets(NightPlanetsCache<Entry>& cache,
                                                             const base::ZonedDateTime& planningTime,
                                                             const base::ZonedDateTime& nightStart,
                                                             const base::ZonedDateTime& nightEnd, double latitude,
                                                             double longitude, Compute&& nightPlanetEntries) {
  std::string key = nightPlanetsKey(planningTime, nightStart, latitude, longitude);
  if (cache.key == key && cache.planets) return cache.planets;
  cache.planets = std::make_shared<const std::vector<Entry>>(
      std::forward<Compute>(nightPlanetEntries)(planningTime, nightStart, nightEnd, latitude, longitude));
  cache.key = std::move(key);
  return cache.planets;
}

}  // namespace orvane::planning
