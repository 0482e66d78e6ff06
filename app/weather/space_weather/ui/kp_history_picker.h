#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::weather {

// The sheet "kp_history_title" of the geomagnetic forecast card: 1, 3 and 7
// days as compact durations, the current kpHistoryDays marked; a choice sets
// it. Completes when the sheet closes.
QCoro::Task<> showKpHistoryPicker(const QWidget* context);

}  // namespace orvane::weather
