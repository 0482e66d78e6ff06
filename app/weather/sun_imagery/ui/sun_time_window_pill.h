#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::weather {

// The choice sheet "sun_window_title" over sunTimeWindowChoices, each
// labelled by formatWindowLabel, the current sunTimeWindow marked; a choice
// sets sunTimeWindow. Completes when it closes.
QCoro::Task<> showTimeWindowSheet(const QWidget* context);

// The time-range pill that the Sun page, the flare history and other pages
// share: the history icon and the current sunTimeWindow's label, following
// its changes; a tap opens showTimeWindowSheet.
QWidget* buildTimeWindowPill(QWidget* parent);

}  // namespace orvane::weather
