/*
 * Builds the request for a comet's observations and reads the answer into a list sorted by time.
 * Each entry passes through magnitudeOf and parseCobsDateTime, and it is kept only if both give a
 * value. Entry faults are skipped quietly, while an answer that is wrong as a whole throws
 * CometDataError. The date reader is also used by the comet list, so its rules hold for peak and
 * perihelion dates too.
 */
#include "planning/comets_meteors/core/comet_observation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/number_text.h"
#include "base/text_trim.h"
#include "common/geo/map_app_links.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {
namespace {

using nlohmann::json;

// The whole text has to be digits, with at most a leading minus: "05" gives 5, while " 5", "+5"
// and "5a" give none.
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "a-b-c" -> its three whole numbers, or none.
std::optional<std::array<long long, 3>> threeNumbers(std::string_view text, char separator) {
  std::array<long long, 3> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const auto at = text.find(separator);
    // The separator must be found for the first two numbers and be absent for the last. "2024-03"
    // fails at the second number and "1-2-3-4" at the third.
    if ((at == std::string_view::npos) != (i == numbers.size() - 1)) return std::nullopt;
    const auto number = wholeNumber(text.substr(0, at));
    if (!number) return std::nullopt;
    numbers[i] = *number;
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  }
  return numbers;
}

std::optional<double> magnitudeOf(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  std::string_view text = base::trimmedText(value.get_ref<const std::string&>());
  // std::from_chars takes no leading plus, so one is removed: "+7.5" reads as 7.5, "++7.5" as
  // none.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double magnitude = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The finite test is needed because from_chars accepts "inf" and "nan".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(magnitude)) {
    return std::nullopt;
  }
  return magnitude;
}

// Drops the time of day after the change to UTC, so the date can differ from the local one: 01:00
// on 6 March at UTC+3 becomes 5 March, 00:00.
std::string serviceDate(const base::DateTime& time) {
  const base::DateTime utc = time.toUtc();
  return base::zeroPadded(utc.year(), 4) + "-" + base::zeroPadded(utc.month(), 2) + "-" +
         base::zeroPadded(utc.day(), 2) + " 00:00";
}

}  // namespace

std::optional<base::DateTime> parseCobsDateTime(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string_view text = base::trimmedText(value.get_ref<const std::string&>());
  if (text.size() < 10) return std::nullopt;
  const auto date = threeNumbers(text.substr(0, 10), '-');
  if (!date) return std::nullopt;
  long long hour = 0;
  long long minute = 0;
  // A text of 10 to 15 characters counts as a date alone, at 00:00. From 16 on, the clock must be
  // readable or the whole value is none. The character between date and clock is not looked at,
  // and seconds are dropped: "2024-03-05 21:30:45" gives 21:30.
  if (text.size() >= 16) {
    const std::string_view clock = text.substr(11, 5);
    const auto colon = clock.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto h = wholeNumber(clock.substr(0, colon));
    const auto m = wholeNumber(clock.substr(colon + 1));
    if (!h || !m) return std::nullopt;
    hour = *h;
    minute = *m;
  }
  try {
    const base::DateTime time = base::DateTime::utc((*date)[0], (*date)[1], (*date)[2], hour, minute);
    // Fields carry over in DateTime::utc; a date that does not exist ("2024-02-31") is no reading.
    if (time.year() != (*date)[0] || time.month() != (*date)[1] || time.day() != (*date)[2] || time.hour() != hour ||
        time.minute() != minute) {
      return std::nullopt;
    }
    return time;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::string cometObservationsUrl(std::string_view baseAddress, std::string_view shortName, const base::DateTime& start,
                                 const base::DateTime& end) {
  // Trailing slashes go first, because the path added below begins with one.
  std::string address(baseAddress);
  while (!address.empty() && address.back() == '/') address.pop_back();
  // A designation can hold "/" and blanks, and the dates hold a blank and a colon, so each is
  // encoded to stay inside its own query value.
  return address + "/api/obs_list.api?format=json&des=" + common::encodeUriComponent(shortName) +
         "&from_date=" + common::encodeUriComponent(serviceDate(start)) +
         "&to_date=" + common::encodeUriComponent(serviceDate(end)) + "&exclude_faint=1&page=1";
}

std::vector<CometObservation> parseCometObservations(std::string_view text, std::string_view source) {
  json document;
  try {
    document = base::parseJson(text);
  } catch (const json::exception& error) {
    throw CometDataError(std::string(source) + ": the observation list is not JSON (" + error.what() + ")");
  }
  std::vector<CometObservation> observations;
  // A missing "objects" is an empty list, as the service answers a window without observations.
  if (!document.is_object()) return observations;
  const auto objects = document.find("objects");
  // A null "objects" is taken like a missing one; any other value that is not a list throws.
  if (objects == document.end() || objects->is_null()) return observations;
  if (!objects->is_array()) throw CometDataError(std::string(source) + ": \"objects\" of the observation list is not a list");
  for (const json& entry : *objects) {
    if (!entry.is_object()) continue;
    const auto magnitude = entry.find("magnitude");
    const auto date = entry.find("obs_date");
    if (magnitude == entry.end() || date == entry.end()) continue;
    const auto value = magnitudeOf(*magnitude);
    const auto time = parseCobsDateTime(*date);
    if (value && time) observations.push_back({*time, *value});
  }
  // Times are exact to the minute only, so reports at 21:30:10 and 21:30:50 compare equal; the
  // stable sort leaves them in the order of the answer.
  std::stable_sort(observations.begin(), observations.end(),
                   [](const CometObservation& a, const CometObservation& b) { return a.time < b.time; });
  return observations;
}

}  // namespace orvane::planning
