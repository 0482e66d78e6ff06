/*
 * Builds target references for the four kinds of sky target, bringing each position to degrees.
 * The prefix keeps ids of different kinds apart even when their keys are equal.
 */
#include "planning/deep_sky/core/sky_target_ref.h"

namespace orvane::planning {

namespace {

std::string prefixed(std::string_view prefix, std::string_view key) {
  std::string id(prefix);
  id += key;
  return id;
}

}  // namespace

SkyTargetRef bodyTargetRef(astro::Body body) {
  // Designated initialisers must follow the member order of SkyTargetRef.
  return {.body = body, .id = prefixed(kBodyTargetPrefix, astro::bodyName(body)), .raDegrees = 0, .decDegrees = 0};
}

SkyTargetRef deepSkyTargetRef(const common::DeepSkyObject& object) {
  return {.body = std::nullopt,
          .id = prefixed(kDeepSkyTargetPrefix, object.id),
          .raDegrees = object.raDeg,
          .decDegrees = object.decDeg};
}

SkyTargetRef starTargetRef(std::string_view starName, double raHours, double declination) {
  // One hour of right ascension is 15 degrees, so 5.5 h becomes 82.5. Deep-sky objects already
  // hold degrees and skip this step.
  return {.body = std::nullopt,
          .id = prefixed(kStarTargetPrefix, starName),
          .raDegrees = raHours * 15,
          .decDegrees = declination};
}

SkyTargetRef constellationTargetRef(std::string_view abbreviation, double raHours, double declination) {
  return {.body = std::nullopt,
          .id = prefixed(kConstellationTargetPrefix, abbreviation),
          .raDegrees = raHours * 15,
          .decDegrees = declination};
}

}  // namespace orvane::planning
