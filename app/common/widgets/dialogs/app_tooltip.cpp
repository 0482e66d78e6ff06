#include "common/widgets/dialogs/app_tooltip.h"

#include <QWidget>

#include "common/widgets/dialogs/hover_tooltip.h"

namespace orvane::common::inline widgets {

void setAppTooltip(QWidget* child, const QString& message) {
  // The standard tooltip and accessibility read it; the hover tooltip
  // takes over only under a host.
  child->setToolTip(message);
  for (QObject* object : child->children()) {
    if (auto* tooltip = dynamic_cast<HoverTooltip*>(object)) {
      tooltip->setMessage(message);
      return;
    }
  }
  new HoverTooltip(child, message);
}

}  // namespace orvane::common::widgets
