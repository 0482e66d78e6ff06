#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

class QString;
class QWidget;

namespace orvane::planning {

// The name dialog's page: title, help, the name field and Discard / Save
// (enabled while the trimmed name is not empty); both close its route.
QWidget* buildMeasureNameContent(const QWidget* context, const QString& initial);

// The measure tool's name dialog over `context`, its field holding
// `initial`: completes with the trimmed name, or none when cancelled or left
// empty.
QCoro::Task<std::optional<std::string>> askMeasureSessionName(QWidget* context, std::string initial);

}  // namespace orvane::planning
