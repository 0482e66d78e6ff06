#include "aerospace/track_corridor_registration.h"

#include <optional>
#include <vector>

#include "aerospace/rockets/core/body_transit_points.h"
#include "geodata/elevation/elevation_grids.h"
#include "map/selection/tracks/ports.h"

namespace orvane::aerospace {
namespace {

map::SunMoonCorridor trackCorridor(map::CorridorInput input) {
  std::vector<TimedTrackPoint> points;
  for (const map::TransitInputPoint& p : input.points) {
    points.push_back({p.latitude, p.longitude, p.altitudeKm, base::DateTime::fromMillisecondsSinceEpoch(p.time, true)});
  }
  GroundElevationKm ground;
  if (input.groundKm != 0) ground = [height = input.groundKm](double, double) { return std::optional(height); };
  const auto samples = [&](astro::Body body) {
    std::vector<map::CorridorSample> out;
    for (const BodyTransitPoint& t : trackBodyTransitPoints(body, points, ground)) {
      out.push_back({.azimuth = t.bodyAzimuthDeg, .extentBehind = t.farExtentKm, .halfWidth = t.halfWidthKm,
                     .latitude = t.latitude, .longitude = t.longitude, .extentAhead = t.nearExtentKm,
                     .time = t.instant.millisecondsSinceEpoch()});
    }
    return out;
  };
  return {.sun = samples(astro::Body::Sun), .moon = samples(astro::Body::Moon)};
}

}  // namespace

void registerTrackCorridor() {
  map::trackCorridorPort.fill(
      {.computeTrackCorridor = &trackCorridor, .lookupGroundElevation = &geodata::lookupGroundElevation});
}

}  // namespace orvane::aerospace
