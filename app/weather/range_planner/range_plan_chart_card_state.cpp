#include "weather/range_planner/range_plan_chart_card_state.h"

namespace orvane::weather {

std::vector<RangeHourRowEntry> rangeHourRowEntries(const RangePlanChartCardState& state, std::size_t seriesCount,
                                                   bool overheadLoading, bool overheadFailed,
                                                   const std::string& noDataText) {
  std::vector<RangeHourRowEntry> entries(seriesCount);
  for (std::size_t i = 0; i < seriesCount; ++i) {
    RangeHourRowEntry& entry = entries[i];
    if (i < state.images.size()) entry.image = state.images[i];
    const bool hasSet = i < state.overheadProfiles.size() && state.overheadProfiles[i].has_value();
    if (hasSet) {
      entry.groundElevation = state.overheadProfiles[i]->elevation;
    } else {
      entry.label = overheadFailed && !overheadLoading ? noDataText : std::string("…");
    }
  }
  return entries;
}

}  // namespace orvane::weather
