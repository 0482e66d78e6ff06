#pragma once

#include <string>

#include "base/date_time.h"

namespace orvane::planning {

// A constellation as a sky target: the rows, the map and the header card
// receive it. The position and magnitude are those of its brightest
// catalogued star; bestTime is the best moment of the night's ranking.
struct ConstellationTarget {
  std::string abbreviation;  // three-letter IAU abbreviation ("Ori")
  std::string name;          // English name
  double raHours = 0;
  double declination = 0;  // degrees
  double magnitude = 0;
  base::DateTime bestTime{};
  bool operator==(const ConstellationTarget&) const = default;
};

}  // namespace orvane::planning
