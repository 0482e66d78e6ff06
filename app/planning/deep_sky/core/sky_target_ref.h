#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astronomy/engine/body.h"
#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// A fixed sky target handed to the map, the target details and the
// year-visibility card. The id is a kind prefix and the target's key:
//   "body:" + body name  (the body is carried, both coordinates 0)
//   "dso:" + object id   (the object's right ascension and declination)
//   "star:" + star name  (right ascension in hours × 15, declination)
//   "con:" + IAU abbreviation (its brightest star's position, as for stars)
// Coordinates are J2000, right ascension in degrees.
struct SkyTargetRef {
  std::optional<astro::Body> body;
  std::string id;
  double raDegrees = 0;
  double decDegrees = 0;

  // Same id, coordinates and body.
  bool operator==(const SkyTargetRef&) const = default;
};

inline constexpr std::string_view kBodyTargetPrefix = "body:";
inline constexpr std::string_view kDeepSkyTargetPrefix = "dso:";
inline constexpr std::string_view kStarTargetPrefix = "star:";
inline constexpr std::string_view kConstellationTargetPrefix = "con:";

// A solar-system body: "body:" and the body's name as the body table spells
// it ("body:Saturn"), the body carried, both coordinates 0.
SkyTargetRef bodyTargetRef(astro::Body body);
SkyTargetRef deepSkyTargetRef(const common::DeepSkyObject& object);
SkyTargetRef starTargetRef(std::string_view starName, double raHours, double declination);
// `abbreviation` is the three-letter IAU abbreviation ("Ori"); the position
// is that of the constellation's brightest star.
SkyTargetRef constellationTargetRef(std::string_view abbreviation, double raHours, double declination);

}  // namespace orvane::planning
