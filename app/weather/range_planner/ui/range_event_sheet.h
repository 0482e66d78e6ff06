#pragma once

#include <qcoro/qcorotask.h>

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "base/date_time.h"
#include "weather/range_planner/weather_range_page_state.h"

namespace orvane::weather {

// One event of the sheet: its name and clock time in the words and clock
// format of `context`, "+1" when it falls after the reference day (midnight
// of the start's day); a tap runs `onTap`.
class RangeEventRow : public QPushButton {
 public:
  RangeEventRow(EventType type, base::DateTime time, base::DateTime referenceDay, std::function<void()> onTap,
                const QWidget* context, QWidget* parent = nullptr);
  EventType type() const { return type_; }

 private:
  EventType type_;
};

// The sheet's contents: the title row (icon, title), then one row per entry,
// or "Forecast unavailable for this location." without entries; scrollable,
// at most 0.74 of the screen high, in the corner close button frame.
QWidget* buildRangeEventSheet(const std::vector<RangeEventOption>& entries, const char* icon, const QString& title,
                              base::DateTime referenceDay, std::function<void(const RangeEventOption&)> onPick,
                              const QWidget* context);

// Shows the sheet of `entries` from `context`; a tap closes it first, then
// applies the entry to the start or the end and saves the choices (when the
// page state is still there). Completes when the sheet closes.
QCoro::Task<> showRangeEventSheet(const QWidget* context, std::weak_ptr<WeatherRangePageState> state,
                                  std::vector<RangeEventOption> entries, const char* icon, bool isStart,
                                  QString title);

}  // namespace orvane::weather
