#pragma once

#include <string>

#include "astronomy/engine/body.h"
#include "home/sky_search/core/sky_sample.h"

namespace orvane::home {

// One object that a night-sky search follows, its display name made once.
struct SkyObject {
  enum class Kind { milkyWayCore, planet, star, deepSky };
  Kind kind = Kind::star;
  astro::Body planet = astro::Body::Mercury;  // planets only
  double rightAscension = 0;                  // stars and deep-sky objects: J2000, degrees
  double declination = 0;
  std::string label;

  // Stars and deep-sky objects are found once, the rest once per pass.
  SkySampleMode mode() const {
    return kind == Kind::star || kind == Kind::deepSky ? SkySampleMode::oneShot : SkySampleMode::recurring;
  }
};

}  // namespace orvane::home
