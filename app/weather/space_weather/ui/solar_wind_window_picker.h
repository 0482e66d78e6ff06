#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::weather {

// The choice sheet "sun_window_title" over kSolarWindWindows, each labelled by
// formatWindowLabel, the current solarWindWindow marked; a choice goes to
// setSolarWindWindow. Completes when it closes.
QCoro::Task<> showSolarWindWindowPicker(const QWidget* context);

}  // namespace orvane::weather
