#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "base/date_time.h"
#include "weather/range_planner/weather_range_page_state.h"

namespace orvane::weather {

// The dot of an event option: Sunrise #FFB71D, Sunset #E67903, Moonrise
// #7EBCFC, Moonset #0071FC, every other event #EEEEEE.
QColor rangeEventDotColour(EventType type);

// One event of the sheet: its coloured dot, its name, and its time in
// accent: the clock time on the reference day (midnight of the start's day),
// else the long date and the clock time; a tap runs `onTap`.
class RangeEventRow : public QPushButton {
 public:
  RangeEventRow(EventType type, base::DateTime time, base::DateTime referenceDay, std::function<void()> onTap,
                const QWidget* context, QWidget* parent = nullptr);
  EventType type() const { return type_; }
  QString labelText() const;
  QString timeText() const;

 private:
  EventType type_;
  QLabel* label_ = nullptr;
  QLabel* time_ = nullptr;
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
