#pragma once

#include <string>

#include "base/date_time.h"

namespace orvane::planning {

// A star embedded in the ephemeris page and the map: its catalogue name
// (English), J2000 position with proper motion applied for the night,
// brightness and colour, and the moment it stands for (its best moment of the
// night, or the page's planning time).
struct EmbeddedStar {
  std::string name;
  double raHours = 0;
  double decDeg = 0;
  double magnitude = 0;
  double bv = 0;  // B–V colour index
  base::DateTime time;

  bool operator==(const EmbeddedStar&) const = default;
};

}  // namespace orvane::planning
