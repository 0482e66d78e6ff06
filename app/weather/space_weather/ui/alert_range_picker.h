#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::weather {

// The choice sheet "md_quick_range" over the alert ranges (kAlertRangeChoices,
// each labelled by alertRangeLabel), the current range marked when it is one
// of them; a choice becomes spaceWeatherAlertRange. Completes when it closes.
QCoro::Task<> showAlertRangePicker(const QWidget* context);

}  // namespace orvane::weather
