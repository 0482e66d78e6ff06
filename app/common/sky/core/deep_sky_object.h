#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::common::inline sky {

// An object of the packaged deep-sky catalogue (galaxy, cluster or nebula),
// J2000, as the OpenNGC data set describes it.
struct DeepSkyObject {
  std::string id;               // the data set's identifier: "NGC1976", "IC0434", "SH2-276"
  double raDeg = 0;
  double decDeg = 0;
  std::string constellation;    // IAU abbreviation as written in the data ("And", "CVn"); empty when unknown
  std::vector<std::string> aliases;  // other designations and common names, in the data's order
  std::optional<double> magnitude;   // visual
  std::string type{};                // OpenNGC type code ("G", "OCl", "Cl+N", ...)
  std::optional<double> majorAxis{};  // arc minutes
  std::optional<double> minorAxis{};  // arc minutes
  std::optional<double> positionAngle{};  // degrees
  std::optional<std::string> hubbleType{};
  bool operator==(const DeepSkyObject&) const = default;
};

}  // namespace orvane::common::sky
