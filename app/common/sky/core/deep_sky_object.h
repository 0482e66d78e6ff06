#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::common::inline sky {

// An object of the packaged deep-sky catalogue, J2000.
struct DeepSkyObject {
  std::string id;               // "M31", "NGC224"
  double raDeg = 0;
  double decDeg = 0;
  std::string constellation;    // IAU abbreviation ("And")
  std::vector<std::string> aliases;  // other designations and names
  std::optional<double> magnitude;
  bool operator==(const DeepSkyObject&) const = default;
};

}  // namespace orvane::common::sky
