/*
 * Collects the Sun and Moon events offered as window ends and puts them in time order. Options are
 * first appended per day in table order, then a day's list can be joined with the following
 * morning's.
 */
#include "weather/range_planner/core/range_event_options.h"

#include <algorithm>

namespace orvane::weather {

void addDayEvents(std::vector<RangeEventOption>& options, const std::vector<double>& sunFractions,
                  const std::vector<double>& moonFractions, const std::function<base::DateTime(double)>& timeAt) {
  for (const RangeEventSource& source : kRangeEventSources) {
    const std::vector<double>& values = source.moon ? moonFractions : sunFractions;
    // A list shorter than the table expects just yields fewer options.
    if (source.index >= values.size()) continue;
    const double fraction = values[source.index];
    // Not a number also means no such event: a failed search has no moment.
    if (!(fraction >= 0)) continue;
    options.push_back({timeAt(fraction), source.type});
  }
}

std::vector<RangeEventOption> mergeRangeEvents(std::vector<RangeEventOption> day,
                                               const std::vector<RangeEventOption>& nextDay) {
  for (const RangeEventOption& option : nextDay) {
    // An event at 03:40 is taken and one at 12:00 is not.
    if (option.time.hour() < 12) day.push_back(option);
  }
  // Stable, so events at the same moment keep their order, the first day's ahead of the next
  // day's.
  std::stable_sort(day.begin(), day.end(),
                   [](const RangeEventOption& a, const RangeEventOption& b) { return a.time.isBefore(b.time); });
  return day;
}

}  // namespace orvane::weather
