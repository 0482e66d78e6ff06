/*
 * Builds the keys that tell whether a rendered panorama still fits the current time, place and
 * scene, and the angle the sky has turned since. Both keys take their place from keyPlace, so they
 * agree on where the panorama stands.
 */
#include "viewfinder/panorama/core/panorama_scene_keys.h"

namespace orvane::viewfinder {
namespace {

constexpr std::int64_t kMicrosPerMinute = 60'000'000;

common::GeoPoint keyPlace(const std::optional<common::GeoPoint>& planningPlace, common::GeoPoint cameraPoint) {
  return planningPlace.value_or(cameraPoint);
}

}  // namespace

PanoramaSkyKey panoramaSkyKey(base::DateTime planningTime, const std::optional<common::GeoPoint>& planningPlace,
                              common::GeoPoint cameraPoint) {
  const std::int64_t micros = planningTime.microsecondsSinceEpoch();
  // Floor division: the minute before the epoch is -1, not 0.
  std::int64_t minutes = micros / kMicrosPerMinute;
  // Division truncates towards zero: -1 microsecond gives 0 with remainder -1, and the step down
  // makes it -1.
  if (micros % kMicrosPerMinute < 0) --minutes;
  const common::GeoPoint place = keyPlace(planningPlace, cameraPoint);
  return {minutes, place.latitude, place.longitude};
}

PanoramaSceneKey panoramaSceneKey(const std::optional<common::GeoPoint>& planningPlace, common::GeoPoint cameraPoint,
                                  const void* mesh, ViewfinderBackground background, bool skyOnly) {
  const common::GeoPoint place = keyPlace(planningPlace, cameraPoint);
  // The mesh is compared by address only, so changing a mesh in place does not change the key.
  return {place.latitude, place.longitude, mesh, background, skyOnly};
}

double panoramaSkyTurnDeg(base::DateTime renderedAt, base::DateTime time) {
  // Subtracting as integers first keeps the microseconds exact; one hour gives 3,600,000 ms and
  // about 15.04 degrees.
  const double millis = static_cast<double>(time.microsecondsSinceEpoch() - renderedAt.microsecondsSinceEpoch()) / 1000;
  return millis / 3'600'000 * kSiderealDegreesPerHour;
}

}  // namespace orvane::viewfinder
