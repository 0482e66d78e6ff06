#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace orvane::common::inline widgets {

// The application's own hover tooltip, provided by the application root as a
// scope (provideScope) above the views that use it. Without one, views get
// Qt's standard tooltip.
class AppTooltipScope {
 public:
  virtual ~AppTooltipScope() = default;
  // Shows `message` for `child` (the pointer is over it at global `globalPos`).
  virtual void showTooltip(QWidget* child, const QString& message, const QPoint& globalPos) = 0;
};

// Gives `child` the tooltip `message`: the nearest AppTooltipScope's when one
// is above the child at the time it is asked for, else the standard tooltip.
void setAppTooltip(QWidget* child, const QString& message);

}  // namespace orvane::common::widgets
