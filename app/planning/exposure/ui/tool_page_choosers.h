#pragma once

#include <QDate>
#include <functional>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"

class QWidget;

namespace orvane::planning {

// The dates a tool page's date picker offers around `around`: 1 January of
// five years before to 1 January of five years after.
struct FiveYearDateWindow {
  QDate first;
  QDate last;
};
FiveYearDateWindow fiveYearDateWindow(QDate around);

// Shows the date picker at `current` (its local date) within the five-year
// window and hands the picked date at local midnight to `onPicked`, unless
// `context` is gone by then. Cancelling does nothing.
QCoro::Task<> pickDateWithinFiveYears(const QWidget* context, base::DateTime current,
                                      std::function<void(base::DateTime)> onPicked);

// Picks a date (in the five-year window around `current`) and then a time of
// day (starting at `current`'s hour and minute), and hands the local date-time
// at that minute, seconds 0, to `onPicked` unless `context` is gone. Cancelling
// either picker changes nothing.
QCoro::Task<> pickDateAndTimeWithinFiveYears(const QWidget* context, base::DateTime current,
                                             std::function<void(base::DateTime)> onPicked);

}  // namespace orvane::planning
