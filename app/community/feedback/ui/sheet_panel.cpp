/*
 * Frames one child widget as a sheet, with the look set by a style sheet and a shadow effect.
 */
#include "community/feedback/ui/sheet_panel.h"

#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::community {

SheetPanel::SheetPanel(QWidget* child, QMargins padding, QWidget* parent) : QFrame(parent) {
  setObjectName("sheetPanel");
  const auto& palette = common::currentPalette();
  // The #sheetPanel selector keeps the background and border off the child widgets. The second
  // arg() call fills both places marked %3, so the two top corners share kCornerRadius.
  setStyleSheet(QStringLiteral("QFrame#sheetPanel { background: %1; border: 1px solid %2;"
                               " border-top-left-radius: %3px; border-top-right-radius: %3px; }")
                    .arg(common::toQColor(palette.surface).name(QColor::HexArgb),
                         common::toQColor(common::faintBorder()).name(QColor::HexArgb))
                    .arg(kCornerRadius));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, 60));
  setGraphicsEffect(shadow);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(padding);
  // A null child is allowed and gives an empty panel.
  if (child) layout->addWidget(child);
}

}  // namespace orvane::community
