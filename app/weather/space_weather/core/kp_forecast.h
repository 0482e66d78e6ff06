#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// One Kp value: a three-hour value of the K-index forecast list, or a day of
// the 27-day outlook (at noon UTC). One bar of the Kp charts.
struct KpPoint {
  base::DateTime time{};  // UTC
  double kp = 0;          // as given, 0 to 9 with fractions
  bool observed = false;  // measured, not estimated or predicted

  friend bool operator==(const KpPoint&, const KpPoint&) = default;
};

// A K-index forecast document that cannot be read; the message says what
// was wrong.
class KpForecastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rows of the K-index forecast list (a JSON list of objects): "time_tag"
// with a blank read as "T" and "Z" added when it has no zone, taken as UTC;
// "kp" a number; "observed" true only for the text "observed". Objects whose
// time or kp is missing, unreadable or null are passed over. Sorted oldest
// first. Throws KpForecastError for a document that is not a list, an element
// that is not an object, or a "kp" that is neither a number nor null.
std::vector<KpPoint> parseKpForecastJson(const nlohmann::json& document);

// The Kp of now: that of the last observed row not after `now`, else that of
// the first row; none for an empty list. `entries` oldest first.
std::optional<double> currentKpOf(const std::vector<KpPoint>& entries, const base::DateTime& now);

}  // namespace orvane::weather
