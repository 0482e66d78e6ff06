#include "planning/milky_way/core/galactic_alt_az_grid.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>

#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/sky_point.h"

namespace orvane::planning {
namespace {

// Instant (ms), latitude, longitude, longitude step, latitude step.
using GridKey = std::tuple<std::int64_t, double, double, double, double>;

// Enough for the instants a dome slider moves through and back; the oldest
// grid goes first.
constexpr std::size_t kKeptGrids = 48;

struct GridCache {
  std::mutex mutex;
  std::map<GridKey, std::shared_ptr<const GalacticGrid>> grids;
  std::deque<GridKey> order;
};

GridCache& gridCache() {
  static auto* cache = new GridCache();
  return *cache;
}

GalacticGrid computeGrid(const base::ZonedDateTime& time, double latitudeStep, double longitudeStep, double latitude,
                         double longitude) {
  GalacticGrid rows;
  // Counted steps rather than repeated sums, so that 90 − 45 × 4 lands on −90 exactly.
  for (int i = 0; 90 - i * latitudeStep >= -90; ++i) {
    const double b = 90 - i * latitudeStep;
    std::vector<GalacticGridPoint>& row = rows.emplace_back();
    for (int k = 0; -180 + k * longitudeStep <= 180; ++k) {
      const double l = -180 + k * longitudeStep;
      const auto [ra, dec] = astro::galacticToEquatorial(l, b);
      astro::SkyPoint point(ra, dec);
      const astro::AltAz altAz = astro::skyPointAltAzAtDateTime(point, time, latitude, longitude);
      row.push_back({.l = l, .b = b, .altitude = altAz.altitude, .azimuth = altAz.azimuth});
    }
  }
  return rows;
}

}  // namespace

std::shared_ptr<const GalacticGrid> galacticAltAzGrid(const base::ZonedDateTime& time, double latitudeStep,
                                                      double longitudeStep, double latitude, double longitude) {
  if (!(latitudeStep > 0) || !(longitudeStep > 0)) return std::make_shared<const GalacticGrid>();
  const GridKey key{time.millisecondsSinceEpoch(), latitude, longitude, longitudeStep, latitudeStep};
  GridCache& cache = gridCache();
  {
    const std::lock_guard lock(cache.mutex);
    if (const auto found = cache.grids.find(key); found != cache.grids.end()) return found->second;
  }
  auto grid = std::make_shared<const GalacticGrid>(computeGrid(time, latitudeStep, longitudeStep, latitude, longitude));
  const std::lock_guard lock(cache.mutex);
  if (cache.grids.emplace(key, grid).second) {
    cache.order.push_back(key);
    if (cache.order.size() > kKeptGrids) {
      cache.grids.erase(cache.order.front());
      cache.order.pop_front();
    }
  }
  return grid;
}

}  // namespace orvane::planning
