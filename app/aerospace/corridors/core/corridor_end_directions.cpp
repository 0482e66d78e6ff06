/*
 * Finds the two ends of a corridor and the direction to each from a given point. Sections too
 * close to the point are dropped before the ends are chosen, so an end may lie further along the
 * path. The order of the path decides which end is first.
 */
#include "aerospace/corridors/core/corridor_end_directions.h"

#include <span>
#include <vector>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {

std::optional<CorridorEndDirections> corridorEndDirections(const CorridorResult& corridor, double latitude,
                                                           double longitude) {
  const std::vector<std::span<const CorridorSection>> paths = corridorEffectivePaths(corridor);
  if (paths.empty()) return std::nullopt;
  std::vector<const CorridorSection*> kept;
  for (const CorridorSection& section : paths.front()) {
    if (corridorDistanceKm(latitude, longitude, section.latitude, section.longitude) > kCorridorDirectionMinKm) {
      kept.push_back(&section);
    }
  }
  // A single section would be both front and back, giving the same end twice.
  if (kept.size() < 2) return std::nullopt;
  const auto end = [&](const CorridorSection& section) {
    return CorridorEndDirection{common::initialBearing(latitude, longitude, section.latitude, section.longitude),
                                section};
  };
  return CorridorEndDirections{end(*kept.front()), end(*kept.back())};
}

}  // namespace orvane::aerospace
