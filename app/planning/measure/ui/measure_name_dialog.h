#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::planning {

// The measure tool's name dialog over `context`, its field holding
// `initial`: completes with the trimmed name, or none when cancelled or left
// empty.
QCoro::Task<std::optional<std::string>> askMeasureSessionName(QWidget* context, std::string initial);

}  // namespace orvane::planning
