#pragma once

#include <array>
#include <string>
#include <vector>

#include "astronomy/engine/rotation_matrix.h"

namespace orvane::astro {

// One constellation of the names table: three-letter symbol and English name.
struct ConstellationName {
  const char* symbol;
  const char* name;
};

// The answer of constellationAt.
struct ConstellationInfo {
  std::string symbol;
  std::string name;
};

// The 88 constellations by index (one "Serpens" for both parts).
const std::array<ConstellationName, 88>& constellationNames();

// J2000 to the true equator and equinox of B1875.0, the epoch of the
// boundaries; built once per thread.
const RotationMatrix& constellationEpochRotation();

// The constellation holding a J2000 position: right ascension in hours (any
// finite value, reduced by whole turns), declination in degrees −90..90.
// Throws std::invalid_argument for a declination outside −90..90 or an
// infinite right ascension, AstroEngineError when no strip matches (NaN input).
ConstellationInfo constellationAt(double raHours, double decDegrees);

}  // namespace orvane::astro
