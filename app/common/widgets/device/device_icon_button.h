#pragma once

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

namespace orvane::common::inline widgets {

// A flat 20 px icon button of the device rows (open, disconnect) with its tooltip.
QToolButton* deviceIconButton(const char* icon, const QString& tooltip, const QColor& colour, QWidget* parent);

}  // namespace orvane::common::inline widgets
