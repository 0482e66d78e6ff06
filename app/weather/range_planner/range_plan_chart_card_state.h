#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "weather/forecast/core/cloud_profile_request.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/range_planner/core/range_chart_series.h"

namespace orvane::weather {

// What the range planner's hour card keeps between builds: the overhead
// humidity image of each series, in series order, and the sets and plan
// hours they were built for. Images are built after the current frame; only
// the newest build is installed, and a build that lands after the state is
// gone or after a newer build is dropped at once. UI thread only.
class RangePlanChartCardState {
 public:
  RangePlanChartCardState() = default;
  ~RangePlanChartCardState();
  RangePlanChartCardState(const RangePlanChartCardState&) = delete;
  RangePlanChartCardState& operator=(const RangePlanChartCardState&) = delete;

  std::vector<std::shared_ptr<const QImage>> images{};
  std::vector<std::shared_ptr<const PressureProfileSet>> builtSets{};
  std::shared_ptr<const std::vector<ForecastHour>> builtHours{};
  int generation = 0;

  // Called once new images are installed.
  std::function<void()> onImagesReady;

  // New card settings: rebuilds unless the plan's hour list is the very list
  // built for and each series' set the very set at its place.
  void update(const std::shared_ptr<const std::vector<ForecastHour>>& hours, const std::vector<ModelHourSeries>& series);
  void rebuildOverheadImages(const std::shared_ptr<const std::vector<ForecastHour>>& hours,
                             const std::vector<ModelHourSeries>& series);
  void onOverheadImagesReady(int built, std::vector<std::shared_ptr<const QImage>> results);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The humidity strip of one series' set over the plan hours; none without a
// set or any column.
std::shared_ptr<const QImage> renderHumidityCurtain(const std::shared_ptr<const PressureProfileSet>& set,
                                                    const std::vector<ForecastHour>& hours);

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
