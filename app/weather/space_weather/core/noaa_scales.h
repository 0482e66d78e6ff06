#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::weather {

// One answer of SWPC's noaa-scales.json: today's levels of the R (radio
// blackout), S (solar radiation storm) and G (geomagnetic storm) scales, and
// tomorrow's probabilities.
struct NoaaScalesSnapshot {
  std::optional<base::DateTime> issueTime{};  // UTC
  std::string r = "0";
  std::string s = "0";
  std::string g = "0";
  std::optional<std::string> rMinorProb{};
  std::optional<std::string> rMajorProb{};
  std::optional<std::string> sProb{};

  friend bool operator==(const NoaaScalesSnapshot&, const NoaaScalesSnapshot&) = default;
};

// Reads the product: day "0" must be an object, day "1" an object or absent
// or null, and every scale member an object or absent or null. A level with
// no "Scale", a null one or the text "null" is "0". Throws
// SpaceWeatherProductError for any other shape.
NoaaScalesSnapshot parseNoaaScales(const nlohmann::json& document);

// How severe a scale level is: none (0 or less, or unreadable), moderate (1
// or 2) or severe (3 and more).
enum class ScaleSeverity { none, moderate, severe };
ScaleSeverity scaleSeverity(std::string_view level);

}  // namespace orvane::weather
