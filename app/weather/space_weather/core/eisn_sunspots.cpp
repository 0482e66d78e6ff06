/*
 * Reads the daily sunspot estimates line by line into a map keyed by day. Lines that are too
 * short, hold an unreadable number or name an impossible month are dropped one at a time, so a bad
 * line does not lose the rest.
 */
#include "weather/space_weather/core/eisn_sunspots.h"

#include "base/text_lines.h"
#include "weather/space_weather/core/geomagnetic_day.h"
#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {

std::map<int, int> parseEisn(std::string_view text) {
  std::map<int, int> numbers;
  for (const auto line : base::splitAtLineFeeds(text)) {
    const auto trimmed = trimSpace(line);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == '*') continue;
    const auto fields = splitAtWhiteSpace(trimmed);
    if (fields.size() < 5) continue;
    const auto year = lenientInt(fields[0]);
    const auto month = lenientInt(fields[1]);
    const auto day = lenientInt(fields[2]);
    // Field 3, the decimal year, is not used, since the date comes from the first three fields.
    const auto sunspots = lenientInt(fields[4]);
    if (!year || !month || !day || !sunspots || *sunspots < 0) continue;
    const auto date = SpaceWeatherDate::checked(*year, *month, *day);
    if (!date) continue;
    numbers[dayOfYearKey(*date)] = *sunspots;
  }
  return numbers;
}

}  // namespace orvane::weather
