#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// One row of NOAA's planetary K-index forecast list.
struct KpForecastEntry {
  base::DateTime time{};  // UTC
  double kp = 0;
  bool observed = false;  // the row's "observed" text is "observed" (not a prediction)

  friend bool operator==(const KpForecastEntry&, const KpForecastEntry&) = default;
};

// A K-index forecast document that cannot be read; the message says what
// was wrong.
class KpForecastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rows of the K-index forecast list (a JSON list of objects): "time_tag"
// with a blank read as "T" and "Z" added when it has no zone, taken as UTC;
// "kp" a number. Objects without a readable time or a kp are passed over.
// Sorted oldest first. Throws KpForecastError for a document that is not a
// list.
std::vector<KpForecastEntry> parseKpForecast(const nlohmann::json& document);

// The Kp of now: that of the last observed row not after `now`, else that of
// the first row; none for an empty list. `entries` oldest first.
std::optional<double> currentKpOf(const std::vector<KpForecastEntry>& entries, const base::DateTime& now);

}  // namespace orvane::weather
