#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "weather/forecast/core/point_forecast.h"
#include "weather/range_planner/core/range_chart_series.h"
#include "weather/range_planner/range_plan_chart_card_state.h"
#include "weather/range_planner/ui/grid_scroll_sync.h"

namespace orvane::weather {

class RangeHourTable;

// What the range planner's hour card shows.
struct RangePlanChartCardConfig {
  std::shared_ptr<const std::vector<ForecastHour>> hours = std::make_shared<std::vector<ForecastHour>>();  // the plan's
  std::vector<ModelHourSeries> series{};
  RangeCloudView cloudView = RangeCloudView::cover;
  bool overheadLoading = false;
  bool overheadFailed = false;
  std::function<void(RangeCloudView)> onCloudViewChange;
};

// The hour card: the upper hour table, the cloud-view switch, the lower
// table, the legend and the note on what the cloud rows mean. The two tables
// scroll sideways together.
class RangePlanChartCard : public QWidget {
 public:
  RangePlanChartCard(RangePlanChartCardConfig config, std::shared_ptr<const RangePlanChartCardState> state,
                     QWidget* parent = nullptr);

  const std::vector<RangeHourRowEntry>& rowEntries() const { return entries_; }

  // Whether a card built from `config` and the state's present images would
  // show what this one shows: the very same plan hour list, the same view and
  // overhead status, the same row entries and, hour by hour, the same values
  // of each series. The page then keeps this card and its pictures.
  bool showsSame(const RangePlanChartCardConfig& config) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild(int width);
  std::vector<RangeHourRowEntry> entriesFor(const RangePlanChartCardConfig& config) const;

  RangePlanChartCardConfig config_;
  std::shared_ptr<const RangePlanChartCardState> state_;
  std::string noDataText_;  // read while the card may be out of the page for a rebuild
  std::vector<RangeHourRowEntry> entries_;
  GridScrollSync scrollSync_;
  QPointer<QScrollBar> lowerBar_;
  int builtWidth_ = -1;
};

}  // namespace orvane::weather
