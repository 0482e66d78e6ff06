/*
 * Builds a toolbar cell from two stacked children, a press highlight and the icon face above it,
 * and paints only the selected disc itself. The options are fixed at construction, but the colours
 * come from the theme and are therefore resolved again whenever it changes.
 */
#include "home/rail/toolbar_rail_button.h"

#include <QPainter>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "home/rail/glass_rail_button.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

ToolbarRailButton::ToolbarRailButton(std::string icon, QString label, std::function<void()> onPressed,
                                     ToolbarIconOptions options, QWidget* parent)
    : QAbstractButton(parent), label_(std::move(label)), options_(std::move(options)) {
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(label_);
  common::setAppTooltip(this, label_);
  ink_ = new RailPressInk(this);
  ink_->setGeometry(rect());
  face_ = new RailFaceView(RailFace{.icon = std::move(icon),
                                   .iconOffset = options_.iconOffset,
                                   .arrow = options_.arrowStyle,
                                   .arrowUp = options_.arrowUp}, this);
  face_->setGeometry(rect());
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  // The face holds a resolved colour, not a theme role, so a theme change has to write it again;
  // update() repaints the disc behind it.
  Theme::repaintOnChange(this, [this] {
    RailFace face = face_->face();
    face.colour = iconColour();
    face_->setFace(std::move(face));
    update();
  });
  RailFace face = face_->face();
  face.colour = iconColour();
  face_->setFace(std::move(face));
}

QColor ToolbarRailButton::iconColour() const {
  const auto& colors = Theme::of(this).colors();
  // A status colour tints the icon on its own, even when it is neither placed nor selected.
  if (options_.placed || options_.selectedLook || options_.statusColour) return options_.statusColour.value_or(colors.accent);
  return colors.text;
}

void ToolbarRailButton::paintEvent(QPaintEvent*) {
  if (!options_.selectedLook) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::of(this).colors().accentSoft);
  // An inset of 3 on each side leaves a disc 36 across in the 42 cell.
  painter.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
}

}  // namespace orvane::home
