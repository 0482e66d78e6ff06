#pragma once

#include <optional>

#include <QColor>
#include <QEvent>

class QWidget;

namespace orvane::common::inline widgets {

// The colour of the card that rows sit on, handed down the widget tree from
// the card (the scope) to every widget inside it.

// Makes `scope` carry `colour` for the widgets inside it; when the colour
// differs from the one it carried, every widget inside gets a
// groupColorChangedEvent() (a row repaints its background).
void setGroupColor(QWidget* scope, const QColor& colour);

// The colour of the nearest scope around `widget` (itself included), or none
// outside every scope.
std::optional<QColor> groupColorOf(const QWidget* widget);

// The event type sent to the widgets inside a scope whose colour changed.
QEvent::Type groupColorChangedEvent();

}  // namespace orvane::common::widgets
