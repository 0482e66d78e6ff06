#pragma once

#include <QString>

#include "common/widgets/dialogs/hover_tooltip.h"

class QWidget;

namespace orvane::common::inline widgets {

// Gives `child` the tooltip `message`: under a tooltip host (hasTooltipHost,
// decided at the time the pointer arrives) the in-host bubble of
// HoverTooltip, elsewhere the standard tooltip. Calling it again changes
// the message and the style.
void setAppTooltip(QWidget* child, const QString& message, HoverTooltipStyle style = {});

}  // namespace orvane::common::widgets
