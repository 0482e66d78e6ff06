/*
 * Reads two plain-text layouts of Kp and ap values into one record per day. The nowcast has a line
 * per three-hour slot, so its parser gathers slots in a map by day key and builds the records
 * afterwards; the archive has a whole day on each line and yields its record directly. Lines
 * without a readable date are skipped, while a single unreadable value leaves only its own entry
 * empty.
 */
#include "weather/space_weather/core/gfz_kp_texts.h"

#include <cmath>
#include <map>
#include <optional>

#include "base/text_lines.h"
#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {
namespace {

constexpr int kSlots = 8;

std::optional<double> nonNegative(std::optional<double> value) {
  if (value && *value < 0) return std::nullopt;
  return value;
}

std::optional<int> nonNegative(std::optional<int> value) {
  if (value && *value < 0) return std::nullopt;
  return value;
}

// The trimmed field of a fixed-column line, [start, end).
std::string_view column(std::string_view line, std::size_t start, std::size_t end) {
  // substr throws when `start` lies past the end of the line, so callers must check the line
  // length first.
  return trimSpace(line.substr(start, end - start));
}

}  // namespace

std::vector<GeomagneticDay> parseGfzNowcast(std::string_view text) {
  struct Slots {
    SpaceWeatherDate date;
    std::vector<std::optional<double>> kp = std::vector<std::optional<double>>(kSlots);
    std::vector<std::optional<int>> ap = std::vector<std::optional<int>>(kSlots);
  };
  std::vector<int> order;
  std::map<int, Slots> byKey;
  for (const auto line : base::splitAtLineFeeds(text)) {
    if (line.empty() || line.front() == '#') continue;
    const auto fields = splitAtWhiteSpace(line);
    if (fields.size() < 9) continue;
    const auto year = lenientInt(fields[0]);
    const auto month = lenientInt(fields[1]);
    const auto day = lenientInt(fields[2]);
    const auto hour = lenientDouble(fields[3]);
    if (!year || !month || !day || !hour) continue;
    // Start hour 9 gives slot 3. Rounding takes hours between slot starts to the nearest one, so
    // 10 also gives 3 and 11 gives 4.
    const double slotValue = std::round(*hour / 3);
    // Written as a negation so that NaN, which fails both comparisons, is rejected too. It has to
    // come before the cast to an index.
    if (!(slotValue >= 0 && slotValue < kSlots)) continue;
    const auto date = SpaceWeatherDate::checked(*year, *month, *day);
    if (!date) continue;
    const int key = dayOfYearKey(*date);
    // A new day begins with eight empty slots; for a known day the slots already filled are kept.
    auto [entry, added] = byKey.try_emplace(key, Slots{*date});
    if (added) order.push_back(key);
    const auto slot = static_cast<std::size_t>(slotValue);
    // An unreadable or negative value is stored as empty, so a later line can also clear what an
    // earlier one set.
    entry->second.kp[slot] = nonNegative(lenientDouble(fields[7]));
    entry->second.ap[slot] = nonNegative(lenientInt(fields[8]));
  }
  std::vector<GeomagneticDay> days;
  days.reserve(order.size());
  for (const int key : order) {
    Slots& slots = byKey.at(key);
    // `kp` is moved because the map is not read again, while `ap` is copied because the daily mean
    // is still taken from it.
    days.push_back(GeomagneticDay{
        .year = slots.date.year,
        .dayOfYear = slots.date.dayOfYear(),
        .kp = std::move(slots.kp),
        .ap = slots.ap,
        .dailyAp = roundedMeanAp(slots.ap),
        .bartelsDay = bartelsDay(slots.date.millisecondsSinceEpoch()),
        .source = "GFZ",
    });
  }
  return days;
}

std::vector<GeomagneticDay> parseKpArchiveText(std::string_view text) {
  std::vector<GeomagneticDay> days;
  for (const auto line : base::splitAtLineFeeds(text)) {
    // The length test keeps every column start below within the line; the furthest column read
    // ends at 138.
    if (line.empty() || line.front() == '#' || line.size() < 156) continue;
    const auto year = lenientInt(column(line, 0, 4));
    const auto month = lenientInt(column(line, 5, 7));
    const auto day = lenientInt(column(line, 8, 10));
    if (!year || !month || !day) continue;
    const auto date = SpaceWeatherDate::checked(*year, *month, *day);
    if (!date) continue;
    GeomagneticDay record{.year = date->year, .dayOfYear = date->dayOfYear(), .source = "GFZ"};
    record.bartelsDay = lenientInt(column(line, 30, 32));
    for (std::size_t j = 0; j < kSlots; ++j) {
      // Kp fields are 7 columns apart, from 33-39 for slot 0 to 82-88 for slot 7. The ap fields
      // are 5 apart, from 89-93 to 124-128.
      record.kp.push_back(nonNegative(lenientDouble(column(line, 33 + 7 * j, 39 + 7 * j))));
      record.ap.push_back(lenientInt(column(line, 89 + 5 * j, 93 + 5 * j)));
    }
    // Taken from the file here, not computed from the slots as in the nowcast.
    record.dailyAp = lenientInt(column(line, 131, 134));
    record.sunspotNumber = lenientInt(column(line, 135, 138));
    days.push_back(std::move(record));
  }
  return days;
}

}  // namespace orvane::weather
