#pragma once

#include <string>
#include <vector>

namespace orvane::home {

// A star by its J2000 position (degrees) and catalogue name.
struct NamedStar {
  double rightAscension = 0;
  double declination = 0;
  std::string name;
};

// What a sampling of the sky includes.
struct SkySelection {
  bool includePlanets = false;
  bool includeMilkyWayCore = false;
  std::vector<NamedStar> stars;
  // Deep-sky objects by the same fields; the name is shown as it stands.
  std::vector<NamedStar> deepSky;
};

}  // namespace orvane::home
