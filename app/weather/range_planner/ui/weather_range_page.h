#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "base/message_lookup.h"
#include "common/format/view_format_context.h"
#include "common/widgets/controls/queued_call.h"
#include "weather/range_planner/range_plan_chart_card_state.h"
#include "weather/range_planner/weather_range_page_state.h"

class QVBoxLayout;

namespace orvane::weather {
class RangePlanChartCard;
}

namespace orvane::weather {

// Whether two times fall on the same calendar day (year, month and day).
bool sameCalendarDay(const base::DateTime& a, const base::DateTime& b);

// A window end's text: the clock time, after the long date when `withDate`,
// and after the event's label and a space when tied to an event ("Sunset 21:14").
std::string eventTimeText(const common::FormatContext& format, const base::MessageLookup& lookup,
                          const base::DateTime& time, const std::optional<EventType>& event, bool withDate);

// The weather range planner page ("Weather Range"): the header with refresh
// and info, the model bar (or the best match in compare mode), the compare
// switch, the model conclusions, the window and target controls, the plan
// section (or the no-data text, or a spinner during the first load) and the
// forecast source footer. Starts its loads when first shown; every rebuild
// with a forecast asks for the comparison and overhead data.
class WeatherRangePage : public QWidget {
 public:
  explicit WeatherRangePage(std::optional<WeatherRangeServices> services = std::nullopt, QWidget* parent = nullptr);
  ~WeatherRangePage() override;

  WeatherRangePageState& state() { return *state_; }

  // The controls' actions: the date picker, the two event sheets and the target sheet.
  QCoro::Task<> pickRangeDay();
  QCoro::Task<> pickRangeStartEvent();
  QCoro::Task<> pickRangeEndEvent();
  QCoro::Task<> pickRangeTarget();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QWidget* buildControls(QWidget* parent);

  std::shared_ptr<WeatherRangePageState> state_;
  std::shared_ptr<RangePlanChartCardState> cardState_ = std::make_shared<RangePlanChartCardState>();
  QVBoxLayout* column_ = nullptr;
  // The hour card of the last build; kept across rebuilds that show the same.
  QPointer<RangePlanChartCard> chartCard_;
  bool started_ = false;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
