/*
 * Converts a JSON list of timed values into a height series, marked high and low waters, or the
 * single latest value. All three readers first insist on a list and then decode elements through
 * one helper, which yields nothing for an unreadable element. Nothing is sorted, so results follow
 * the answer's order and the high and low marking depends on that order.
 */
#include "weather/tides/core/iwls_tide_reader.h"

#include "weather/tides/core/tide_json_fields.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

// Hands back the same list by reference, so callers can loop over it directly without a copy.
const nlohmann::json& requireList(const nlohmann::json& answer) {
  if (!answer.is_array()) throw TideReadError("DFO/CHS IWLS data", "the answer is not a list");
  return answer;
}

std::optional<std::pair<base::DateTime, double>> readEvent(const nlohmann::json& element) {
  const std::optional<std::string> date = tideTextOf(tideMember(element, "eventDate"));
  const std::optional<double> value = tideNumberOf(tideMember(element, "value"));
  if (!date || !value) return std::nullopt;
  const std::optional<base::DateTime> time = parseTideInstant(*date);
  if (!time) return std::nullopt;
  return std::pair{*time, *value};
}

}  // namespace

std::string formatIwlsTime(const base::DateTime& instant) { return formatTideUtcSeconds(instant); }

std::vector<TidePoint> readIwlsSeries(const nlohmann::json& answer) {
  std::vector<TidePoint> points;
  for (const nlohmann::json& element : requireList(answer)) {
    if (const auto event = readEvent(element)) points.push_back({.time = event->first, .height = event->second});
  }
  return points;
}

std::vector<TideExtreme> readIwlsHiLo(const nlohmann::json& answer) {
  std::vector<std::pair<base::DateTime, double>> waters;
  for (const nlohmann::json& element : requireList(answer)) {
    // Unreadable elements are removed before any marking, so that each water is compared with the
    // nearest readable one.
    if (auto event = readEvent(element)) waters.push_back(std::move(*event));
  }
  std::vector<TideExtreme> extremes;
  extremes.reserve(waters.size());
  for (std::size_t i = 0; i < waters.size(); ++i) {
    // Heights 0.4, 2.1, 0.6 give low, high, low. A lone water counts as high, and testing the size
    // first keeps waters[1] from being read when it does not exist. A later water equal to the one
    // before it is marked low.
    const bool isHigh = i == 0 ? waters.size() == 1 || waters[0].second > waters[1].second
                               : waters[i].second > waters[i - 1].second;
    extremes.push_back({.time = waters[i].first, .height = waters[i].second, .isHigh = isHigh});
  }
  return extremes;
}

std::optional<std::pair<base::DateTime, double>> readIwlsLatest(const nlohmann::json& answer) {
  const nlohmann::json& list = requireList(answer);
  // Calling back() on an empty list is not allowed, so this test must come first.
  if (list.empty()) return std::nullopt;
  // An unreadable last element gives none; earlier elements are not tried.
  return readEvent(list.back());
}

}  // namespace orvane::weather
