#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "weather/forecast/core/cloud_profile_request.h"
#include "weather/range_planner/core/range_chart_series.h"

namespace orvane::weather {

// What the range planner's hour card keeps between builds: the overhead
// humidity image and profile set of each series, in series order, as far as
// they have been built.
struct RangePlanChartCardState {
  std::vector<std::shared_ptr<const QImage>> images{};
  std::vector<std::optional<PressureProfileSet>> overheadProfiles{};
};

// The row inputs of one series in the hour tables.
struct RangeHourRowEntry {
  std::shared_ptr<const QImage> image{};  // none while the state holds fewer images than series
  double groundElevation = 0;             // metres of the series' overhead set, 0 without one
  std::optional<std::string> label{};     // "…" or the no-data text where the series has no set
};

// The row entries of `seriesCount` series: the set's elevation and no label
// where a series has an overhead set; else "…" until a fetch has failed and
// none is running, then `noDataText`.
std::vector<RangeHourRowEntry> rangeHourRowEntries(const RangePlanChartCardState& state, std::size_t seriesCount,
                                                   bool overheadLoading, bool overheadFailed,
                                                   const std::string& noDataText);

}  // namespace orvane::weather
