#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace orvane::weather {

// The SWPC paths of the three products of the Sun's summary line.
inline constexpr const char* kLatestFlaresPath = "/json/goes/primary/xray-flares-latest.json";
inline constexpr const char* kPlanetaryKIndexPath = "/products/noaa-planetary-k-index.json";
inline constexpr const char* kRadioFluxPath = "/products/summary/10cm-flux.json";

// The summary line of the Sun's activity; each field none when its product
// gave nothing.
struct SolarSummary {
  std::optional<std::string> currentClass{};  // current X-ray flare class, as written
  std::optional<std::string> maxClass{};      // the day's maximum class
  std::optional<double> kp{};                 // latest planetary K index
  std::optional<int> radioFlux{};             // 10.7 cm radio flux, as given

  bool isEmpty() const { return !currentClass && !maxClass && !kp && !radioFlux; }
  friend bool operator==(const SolarSummary&, const SolarSummary&) = default;
};

using XrayClasses = std::pair<std::optional<std::string>, std::optional<std::string>>;

// ("current_class", "max_class") of the latest-flare object, each as text when
// not null; none for a value that is no object.
std::optional<XrayClasses> readXrayClasses(const nlohmann::json& answer);
// "Kp" of the last row of the K-index list read as a decimal number; none
// for an empty list, a last row that is no object or a Kp that does not read.
std::optional<double> readLatestKp(const nlohmann::json& answer);
// "flux" of the radio flux object, rounded when a number, else its text read
// as an integer; none otherwise.
std::optional<int> readRadioFlux(const nlohmann::json& answer);

}  // namespace orvane::weather
