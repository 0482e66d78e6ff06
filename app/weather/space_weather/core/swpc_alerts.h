#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::weather {

// One alert, watch or warning of SWPC's alerts.json.
struct SpaceWeatherAlert {
  std::string productId{};
  std::optional<base::DateTime> issueTime{};  // UTC
  std::string headline{};

  friend bool operator==(const SpaceWeatherAlert&, const SpaceWeatherAlert&) = default;
};

// Whether a trimmed message line starts an alert's headline ("ALERT:",
// "WARNING:", "WATCH:", "CONTINUED ALERT:", "EXTENDED WARNING:").
bool isAlertHeadline(std::string_view line);

// The headline of an alert's message: the first headline line, else the
// first line; trimmed.
std::string alertHeadline(std::string_view message);

// The alerts in the order of the product. Throws SpaceWeatherProductError
// when the document is not a list of objects.
std::vector<SpaceWeatherAlert> parseSwpcAlerts(const nlohmann::json& document);

// The alerts shown at `now`: those with an issue time that, unless `window`
// is zero, lies after now - window; in the order of the list.
std::vector<SpaceWeatherAlert> shownAlerts(const std::vector<SpaceWeatherAlert>& alerts, base::Duration window,
                                           const base::DateTime& now);

}  // namespace orvane::weather
