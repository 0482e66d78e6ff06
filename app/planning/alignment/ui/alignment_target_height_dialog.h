#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace orvane::planning {

// Asks how high the subject stands above its ground, metres (0 to 9000);
// none when the dialog is cancelled or dismissed.
QCoro::Task<std::optional<double>> askAlignmentTargetHeight(const QWidget* context);

}  // namespace orvane::planning
