#pragma once

#include <QString>

class QWidget;

namespace orvane::common::inline widgets {

// Gives `child` the tooltip `message`: under a tooltip host (hasTooltipHost,
// decided at the time the pointer arrives) the in-host bubble of
// HoverTooltip, elsewhere the standard tooltip. Calling it again changes
// the message.
void setAppTooltip(QWidget* child, const QString& message);

}  // namespace orvane::common::widgets
