#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/sky/core/catalogue_star.h"

namespace orvane::common::inline sky {

// A constellation represented by the brightest catalogued star inside its
// boundaries: that star's J2000 position (right ascension in hours,
// declination in degrees) and magnitude.
struct ConstellationEntry {
  std::string abbreviation;  // three-letter IAU abbreviation ("CMa")
  std::string name;          // English name ("Canis Major")
  double raHours = 0;
  double declination = 0;
  double magnitude = 0;
  bool operator==(const ConstellationEntry&) const = default;
};

// The constellations by abbreviation.
using ConstellationTable = std::map<std::string, ConstellationEntry>;

// Each constellation holding a star of the list, represented by its brightest
// star; of two equally bright stars the earlier in the list. Stars whose
// constellation cannot be found (bad coordinates) are skipped.
ConstellationTable buildConstellationTable(const std::vector<CatalogueStar>& stars);

}  // namespace orvane::common::inline sky
