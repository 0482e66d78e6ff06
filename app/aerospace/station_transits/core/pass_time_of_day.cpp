/*
 * Sorts a moment by the Sun's altitude into daytime, twilight or nighttime and converts sets of
 * these to and from stored names. Reading and writing share passTimeOfDayName, so the spellings
 * agree in both directions.
 */
#include "aerospace/station_transits/core/pass_time_of_day.h"

namespace orvane::aerospace {

std::string_view passTimeOfDayName(PassTimeOfDay timeOfDay) {
  switch (timeOfDay) {
    case PassTimeOfDay::daytime: return "daytime";
    case PassTimeOfDay::twilight: return "twilight";
    case PassTimeOfDay::nighttime: return "nighttime";
  }
  return "nighttime";
}

PassTimeOfDay passTimeOfDayOf(double sunAltitudeDeg) {
  if (sunAltitudeDeg >= 0) return PassTimeOfDay::daytime;
  // Exactly -18 is already nighttime while -17.9 is twilight; NaN fails both comparisons and
  // reaches the last return.
  if (sunAltitudeDeg > -18) return PassTimeOfDay::twilight;
  return PassTimeOfDay::nighttime;
}

std::set<PassTimeOfDay> allPassTimesOfDay() { return {std::begin(kPassTimesOfDay), std::end(kPassTimesOfDay)}; }

std::set<PassTimeOfDay> parsePassTimeOfDayFilter(const std::optional<std::vector<std::string>>& stored) {
  if (!stored || stored->empty()) return allPassTimesOfDay();
  std::set<PassTimeOfDay> times;
  for (const std::string& name : *stored) {
    for (PassTimeOfDay timeOfDay : kPassTimesOfDay) {
      if (passTimeOfDayName(timeOfDay) == name) times.insert(timeOfDay);
    }
  }
  // A list holding only unknown names acts like no filter, so the result is never an empty set.
  return times.empty() ? allPassTimesOfDay() : times;
}

std::vector<std::string> passTimeOfDayNames(const std::set<PassTimeOfDay>& timesOfDay) {
  std::vector<std::string> names;
  for (PassTimeOfDay timeOfDay : timesOfDay) names.emplace_back(passTimeOfDayName(timeOfDay));
  return names;
}

}  // namespace orvane::aerospace
