/*
 * Turns the decoded K-index forecast list into points sorted by time and picks the value that
 * counts as current. A malformed list, element or kp throws and loses the whole document, while a
 * row without a usable time or kp is merely dropped. currentKpOf relies on the ascending order
 * that parseKpForecastJson leaves behind.
 */
#include "weather/space_weather/core/kp_forecast.h"

#include <algorithm>
#include <string>

#include "base/text_trim.h"

namespace orvane::weather {
namespace {

// The row's time tag as UTC: NOAA writes "2026-12-16 03:00:00" without a
// zone, meaning UTC.
std::optional<base::DateTime> timeTagOf(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  std::string text(base::trimmedText(value.get_ref<const std::string&>()));
  // Every blank becomes a T, so the text has to be trimmed first.
  std::replace(text.begin(), text.end(), ' ', 'T');
  if (!text.ends_with('Z')) text += 'Z';
  const auto time = base::DateTime::tryParse(text);
  if (!time) return std::nullopt;
  return time->toUtc();
}

}  // namespace

std::vector<KpPoint> parseKpForecastJson(const nlohmann::json& document) {
  if (!document.is_array()) throw KpForecastError("the K-index forecast is not a JSON list");
  std::vector<KpPoint> entries;
  for (const nlohmann::json& row : document) {
    if (!row.is_object()) throw KpForecastError("a K-index forecast element is not a JSON object");
    const auto kp = row.find("kp");
    // Tested before the time tag is looked at, so a kp of the wrong type throws even in a row that
    // would otherwise be skipped.
    if (kp != row.end() && !kp->is_number() && !kp->is_null()) {
      throw KpForecastError("a K-index forecast \"kp\" is neither a number nor null");
    }
    const auto timeTag = row.find("time_tag");
    if (timeTag == row.end() || kp == row.end() || kp->is_null()) continue;
    const std::optional<base::DateTime> time = timeTagOf(*timeTag);
    if (!time) continue;
    const auto observed = row.find("observed");
    entries.push_back({.time = *time,
                       .kp = kp->get<double>(),
                       .observed = observed != row.end() && observed->is_string() &&
                                   observed->get_ref<const std::string&>() == "observed"});
  }
  // Stable, so rows of equal time keep the document's order and the one listed last wins in
  // currentKpOf.
  std::stable_sort(entries.begin(), entries.end(), [](const KpPoint& a, const KpPoint& b) {
    return a.time.microsecondsSinceEpoch() < b.time.microsecondsSinceEpoch();
  });
  return entries;
}

std::optional<double> currentKpOf(const std::vector<KpPoint>& entries, const base::DateTime& now) {
  if (entries.empty()) return std::nullopt;
  std::optional<double> current;
  for (const KpPoint& entry : entries) {
    // No break: each match overwrites the one before, and the ascending order makes the last one
    // the latest.
    if (entry.observed && entry.time.microsecondsSinceEpoch() <= now.microsecondsSinceEpoch()) current = entry.kp;
  }
  return current ? current : entries.front().kp;
}

}  // namespace orvane::weather
