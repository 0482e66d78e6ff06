#include "common/widgets/dialogs/app_tooltip.h"

#include <QWidget>

#include "common/widgets/dialogs/hover_tooltip.h"

namespace orvane::common::inline widgets {

void setAppTooltip(QWidget* child, const QString& message, HoverTooltipStyle style) {
  // The standard tooltip and accessibility read it; the hover tooltip
  // takes over only under a host.
  child->setToolTip(message);
  for (QObject* object : child->children()) {
    if (auto* tooltip = dynamic_cast<HoverTooltip*>(object)) {
      tooltip->setMessage(message);
      tooltip->setStyle(style);
      return;
    }
  }
  new HoverTooltip(child, message, style);
}

}  // namespace orvane::common::widgets
