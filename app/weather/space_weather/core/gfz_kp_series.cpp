/*
 * Walks paired time and value lists of JSON answers and joins three such answers into one record
 * per day. parseGfzSeries does the reading and hands each pair to a callback; buildGfzRangeDays
 * runs it three times, with callbacks that fill maps sharing one integer day key. The Kp pass
 * decides which days exist and in what order, and the other two only add to those days.
 */
#include "weather/space_weather/core/gfz_kp_series.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/number_text.h"

namespace orvane::weather {

void parseGfzSeries(const std::optional<std::string>& text, std::string_view seriesName,
                    const std::function<void(const base::DateTime& utc, double value)>& callback) {
  if (!text || text->empty()) return;
  // The callback runs inside the try as well, so a standard exception it throws also ends the walk
  // without reaching the caller.
  try {
    const auto json = base::parseJson(*text);
    if (!json.is_object()) return;
    const auto series = json.find(std::string(seriesName));
    const auto times = json.find("datetime");
    if (series == json.end() || times == json.end() || !series->is_array() || !times->is_array()) return;
    const std::size_t count = std::min(series->size(), times->size());
    for (std::size_t i = 0; i < count; ++i) {
      const auto& value = (*series)[i];
      const auto& time = (*times)[i];
      if (!value.is_number() || !time.is_string()) continue;
      const auto parsed = base::DateTime::tryParse(time.get_ref<const std::string&>());
      if (!parsed) continue;
      callback(parsed->toUtc(), value.get<double>());
    }
  } catch (const std::exception&) {
    // A damaged answer gives what was read before the damage.
  }
}

std::vector<GeomagneticDay> buildGfzRangeDays(const std::optional<std::string>& kpText,
                                              const std::optional<std::string>& apText,
                                              const std::optional<std::string>& snText) {
  constexpr int kSlots = 8;
  std::vector<std::pair<int, SpaceWeatherDate>> order;
  std::map<int, std::vector<std::optional<double>>> kp;
  std::map<int, std::vector<std::optional<int>>> ap;
  std::map<int, int> sunspots;
  // Hours 0 to 23 fall into slots 0 to 7; 14:00 gives slot 4.
  const auto slotOf = [](const base::DateTime& t) { return static_cast<std::size_t>(t.hour() / 3); };
  const auto keyOf = [](const base::DateTime& t) { return dayOfYearKeyOfMilliseconds(t.millisecondsSinceEpoch()); };
  parseGfzSeries(kpText, "Kp", [&](const base::DateTime& t, double v) {
    // Leaving before the map is touched means a day with only negative Kp values produces no
    // record.
    if (v < 0) return;
    const int key = keyOf(t);
    // try_emplace keeps the slots of a known day, and `added` is true only the first time, so each
    // date enters `order` once. A later value for the same slot replaces the earlier one.
    auto [entry, added] = kp.try_emplace(key, std::vector<std::optional<double>>(kSlots));
    if (added) order.emplace_back(key, SpaceWeatherDate::ofMilliseconds(t.millisecondsSinceEpoch()));
    entry->second[slotOf(t)] = v;
  });
  parseGfzSeries(apText, "ap", [&](const base::DateTime& t, double v) {
    // The upper bound keeps the cast to int in range, since converting a larger double would be
    // undefined behaviour. Fractions are cut off.
    if (v < 0 || v > 1e9) return;
    auto [entry, added] = ap.try_emplace(keyOf(t), std::vector<std::optional<int>>(kSlots));
    entry->second[slotOf(t)] = static_cast<int>(v);
  });
  parseGfzSeries(snText, "SN", [&](const base::DateTime& t, double v) {
    if (v < 0 || v > 1e9) return;
    // The last value of a day wins.
    sunspots[keyOf(t)] = static_cast<int>(v);
  });
  std::vector<GeomagneticDay> days;
  days.reserve(order.size());
  for (const auto& [key, date] : order) {
    // Every key in `order` was entered together with its Kp slots, so at() finds it.
    GeomagneticDay day{.year = date.year, .dayOfYear = date.dayOfYear(), .kp = kp.at(key), .source = "GFZ"};
    if (const auto found = ap.find(key); found != ap.end()) day.ap = found->second;
    // Must follow the assignment of `day.ap`, from which the mean is taken.
    day.dailyAp = roundedMeanAp(day.ap);
    if (const auto found = sunspots.find(key); found != sunspots.end()) day.sunspotNumber = found->second;
    day.bartelsDay = bartelsDay(date.millisecondsSinceEpoch());
    days.push_back(std::move(day));
  }
  return days;
}

std::string gfzHourStamp(const base::DateTime& time) {
  return base::zeroPadded(time.year(), 4) + "-" + base::zeroPadded(time.month(), 2) + "-" +
         base::zeroPadded(time.day(), 2) + "T" + base::zeroPadded(time.hour(), 2) + ":00:00Z";
}

}  // namespace orvane::weather
