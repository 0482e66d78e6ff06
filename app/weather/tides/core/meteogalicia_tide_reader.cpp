/*
 * Turns a MeteoGalicia answer into high and low waters in UTC. readMeteoGaliciaTides reads the
 * date once per day entry and joins it to the clock time of each water listed for that day. The
 * local time is first brought to UTC as if it were standard time, and isEuropeanSummerTime then
 * decides whether a second hour comes off. An entry that cannot be read drops only itself, while a
 * missing day list throws.
 */
#include "weather/tides/core/meteogalicia_tide_reader.h"

#include <algorithm>
#include <optional>

#include "base/number_text.h"
#include "weather/tides/core/linz_tide_table.h"
#include "weather/tides/core/tide_json_fields.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

constexpr const char* kSource = "MeteoGalicia tides";

struct CalendarDate {
  int year, month, day;
};

// "2025-03-01" or "2025-03-01T00:00:00": the date before "T".
std::optional<CalendarDate> readDate(const std::string& text) {
  // Without a "T" find gives npos, and substr then takes the whole text.
  const std::string date = text.substr(0, text.find('T'));
  const std::size_t first = date.find('-');
  const std::size_t second = first == std::string::npos ? std::string::npos : date.find('-', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const auto year = parseTideWholeNumber(std::string_view(date).substr(0, first));
  const auto month = parseTideWholeNumber(std::string_view(date).substr(first + 1, second - first - 1));
  const auto day = parseTideWholeNumber(std::string_view(date).substr(second + 1));
  if (!year || !month || !day) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

}  // namespace

std::string formatDayMonthYear(const base::DateTime& instant) {
  const base::DateTime t = instant.toUtc();
  return base::zeroPadded(t.day(), 2) + "/" + base::zeroPadded(t.month(), 2) + "/" + base::zeroPadded(t.year(), 4);
}

bool isEuropeanSummerTime(const base::DateTime& instant) {
  const base::DateTime t = instant.toUtc();
  const int year = static_cast<int>(t.year());
  // Both ends are built in UTC, so the result does not depend on the device zone; in 2025 they
  // fall on 30 March and 26 October.
  const base::DateTime start = base::DateTime::utc(year, 3, lastSundayOfMonth(year, 3), 1);
  const base::DateTime end = base::DateTime::utc(year, 10, lastSundayOfMonth(year, 10), 1);
  return !t.isBefore(start) && t.isBefore(end);
}

std::vector<TideExtreme> readMeteoGaliciaTides(const nlohmann::json& answer) {
  std::vector<TideExtreme> waters;
  for (const nlohmann::json& day : requireTideJsonList(answer, "mareas", kSource)) {
    const std::optional<std::string> dateText = tideTextOf(tideMember(day, "data"));
    const std::optional<CalendarDate> date = dateText ? readDate(*dateText) : std::nullopt;
    // Points into the answer or at tideMember's shared null value; nothing is copied.
    const nlohmann::json* list = &tideMember(day, "listaMareas");
    if (!date || !list->is_array()) continue;
    for (const nlohmann::json& tide : *list) {
      const std::optional<std::string> clock = tideTextOf(tideMember(tide, "hora"));
      const std::optional<double> height = tideNumberOf(tideMember(tide, "altura"));
      const std::optional<double> kind = tideNumberOf(tideMember(tide, "idTipoMarea"));
      if (!clock || !height) continue;
      const std::size_t colon = clock->find(':');
      if (colon == std::string::npos) continue;
      const auto hour = parseTideWholeNumber(std::string_view(*clock).substr(0, colon));
      // "hh:mm" or "hh:mm:ss": the minutes end at a second colon.
      const std::size_t minuteEnd = clock->find(':', colon + 1);
      const auto minute = parseTideWholeNumber(std::string_view(*clock).substr(
          colon + 1, minuteEnd == std::string::npos ? std::string::npos : minuteEnd - colon - 1));
      if (!hour || !minute) continue;
      std::optional<base::DateTime> time = utcInstantOfFields(date->year, date->month, date->day, *hour - 1, *minute);
      if (!time) continue;
      // The test needs the instant with the UTC+1 hour already taken off: 14:30 on 1 July becomes
      // 13:30, then 12:30 UTC. On the October night when the clock goes back, 02:30 becomes 01:30,
      // which is past the end of summer time, so the repeated hour is read as standard time.
      if (isEuropeanSummerTime(*time)) *time = *time - base::Duration::hours(1);
      // A missing or unreadable kind compares unequal to 2 and makes a low water.
      waters.push_back({.time = *time, .height = *height, .isHigh = kind == 2.0});
    }
  }
  // Waters at the same time keep the order of the answer.
  std::stable_sort(waters.begin(), waters.end(), [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  return waters;
}

}  // namespace orvane::weather
