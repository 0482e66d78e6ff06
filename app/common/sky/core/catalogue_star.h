#pragma once

#include <optional>
#include <string>

namespace orvane::common::inline sky {

// A star of the packaged sky catalogue: its name when it has one, right
// ascension (hours) and declination (degrees), and magnitude.
struct CatalogueStar {
  std::optional<std::string> name;
  double raHours = 0;
  double decDeg = 0;
  double magnitude = 0;
  bool operator==(const CatalogueStar&) const = default;
};

}  // namespace orvane::common::sky
