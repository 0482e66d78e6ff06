/*
 * Writes the SQL query that counts one shower's meteors per day and turns the JSON answer into
 * dated counts. The column aliases d and c tie the two together: parseGmnDailyCounts looks them up
 * as keys, so they must change in both places. An answer that is not a JSON array throws, while a
 * single unusable element is skipped and the rest is kept.
 */
#include "planning/meteors/core/gmn_daily_counts.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/calendar_date.h"
#include "base/json_parse.h"

namespace orvane::planning {

namespace {

// The whole text must be digits with at most a leading minus; leading zeros are fine, so "08"
// gives 8.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The local midnight of "yyyy-MM-dd" (the first ten characters), or none
// when a part is not a number or the date does not exist.
std::optional<base::DateTime> localDay(std::string_view date) {
  const std::size_t first = date.find('-');
  const std::size_t second = first == std::string_view::npos ? first : date.find('-', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto year = wholeNumber(date.substr(0, first));
  const auto month = wholeNumber(date.substr(first + 1, second - first - 1));
  const auto day = wholeNumber(date.substr(second + 1));
  if (!year || !month || !day || *year < 1 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
    return std::nullopt;
  }
  // A day past its month's end ("2024-02-30") would otherwise carry over.
  if (base::CalendarDate::normalised(*year, *month, *day).day != *day) return std::nullopt;
  return base::DateTime::local(*year, *month, *day);
}

}  // namespace

// The bounds are compared as text, where a longer string sorts after its own beginning. With bare
// days as bounds, "2024-08-12 00:00:01" comes after "2024-08-12", so the start day is included and
// the end day is not.
std::string gmnDailyCountsSql(int iauNumber, std::string_view startDay, std::string_view endDay) {
  return "select substr(beginning_utc_time,1,10) d, count(*) c from meteor where shower_iau_no=" +
         std::to_string(iauNumber) + " and beginning_utc_time>'" + std::string(startDay) +
         "' and beginning_utc_time<'" + std::string(endDay) + "' group by d order by d";
}

std::vector<ObservedDayCount> parseGmnDailyCounts(std::string_view text, std::string_view source) {
  const nlohmann::json answer = base::parseJsonOrDiscarded<nlohmann::json>(text);
  if (answer.is_discarded()) throw GmnDailyCountsFormatError(std::string(source) + ": the answer is not JSON");
  if (!answer.is_array()) throw GmnDailyCountsFormatError(std::string(source) + ": the answer is not a JSON array");
  std::vector<ObservedDayCount> counts;
  for (const nlohmann::json& element : answer) {
    if (!element.is_object()) continue;
    const auto day = element.find("d");
    const auto count = element.find("c");
    if (day == element.end() || !day->is_string() || count == element.end() || !count->is_number_integer()) continue;
    const std::string& dayText = day->get_ref<const std::string&>();
    // Shorter text cannot hold a full date; anything after the tenth character is ignored.
    if (dayText.size() < 10) continue;
    const std::optional<base::DateTime> date = localDay(std::string_view(dayText).substr(0, 10));
    if (!date) continue;
    // An unsigned count beyond int64 reads as negative here and is skipped too.
    const auto value = count->get<std::int64_t>();
    // Tested in 64 bits, before the cast below could cut a large count down to a wrong int.
    if (value < 0 || value > std::numeric_limits<int>::max()) continue;
    counts.push_back({*date, static_cast<int>(value)});
  }
  return counts;
}

}  // namespace orvane::planning
