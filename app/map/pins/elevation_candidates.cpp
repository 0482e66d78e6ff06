/*
 * Gathers elevation readings for a point and picks one height from them. lookupElevation awaits
 * the whole list from elevationCandidatesAt, then lets preferredElevationCandidate choose with the
 * order from localDemSourceOrder.
 */
#include "map/pins/elevation_candidates.h"

#include <utility>

#include "common/terrain/elevation_readings.h"
#include "map/pins/core/elevation_sources.h"

namespace orvane::map {

using common::ElevationReading;
using common::ElevationSource;

std::array<ElevationSource, 3> localDemSourceOrder() { return common::terrainSourceOrder(ElevationSource::srtm90); }

QCoro::Task<std::vector<ElevationReading>> elevationCandidatesAt(common::GeoPoint point) {
  // Every request starts before the first is awaited, so they run side by side.
  std::vector<QCoro::Task<ElevationReading>> pending;
  pending.push_back(common::readSrtm90Elevation(point));
  pending.push_back(common::readCopernicusElevation(point));
  pending.push_back(common::readTerrariumElevation(point));
  std::vector<QCoro::Task<ElevationReading>> services = co_await common::elevationServiceRequests(point);
  for (auto& service : services) pending.push_back(std::move(service));
  std::vector<ElevationReading> readings;
  // Awaited in the order they were added, so the three models come first and the services after
  // them, whichever finishes first.
  for (auto& request : pending) readings.push_back(co_await std::move(request));
  co_return readings;
}

QCoro::Task<std::optional<double>> lookupElevation(common::GeoPoint point) {
  const std::vector<ElevationReading> readings = co_await elevationCandidatesAt(point);
  const std::optional<ElevationReading> preferred = preferredElevationCandidate(readings, localDemSourceOrder());
  // None has two causes: no reading was preferred, or the preferred one carries no height.
  co_return preferred ? preferred->height : std::nullopt;
}

}  // namespace orvane::map
