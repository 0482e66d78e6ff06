#pragma once

#include <QBrush>
#include <QColor>
#include <QRect>
#include <vector>

#include "platform/ui/box_shadow.h"
#include "platform/ui/corner_radii.h"

class QPainter;

namespace orvane::common::inline widgets {

// How a box is painted: fill (a colour, or a brush such as a gradient that
// takes precedence), border, corner radii or a circular shape, shadows.
struct BoxDecoration {
  enum class Shape { rectangle, circle };

  QColor color;        // invalid: no fill of its own
  QBrush gradient;     // Qt::NoBrush: none
  QColor borderColor;  // invalid or transparent: no border
  double borderWidth = 0;
  platform::ui::CornerRadii radii{};
  Shape shape = Shape::rectangle;
  std::vector<platform::ui::BoxShadow> shadows;

  bool hasBorder() const { return borderColor.isValid() && borderColor.alpha() > 0 && borderWidth > 0; }
  // The brush that fills the box (transparent when it has no fill).
  QBrush fillBrush() const;
};

// `color` with its alpha replaced by `opacity` (0..1).
QColor withOpacity(const QColor& color, double opacity);

// `top` (with its alpha) painted over the opaque `bottom`.
QColor blendOver(const QColor& top, const QColor& bottom);

// Paints `rect` (a widget's own rectangle) as a rounded box of `fill` with a
// 1-pixel `border` along the inside of its edge: the half-pixel inset keeps
// the line sharp and unclipped. Leaves the painter's pen and brush set.
void paintBorderedBox(QPainter& painter, const QRect& rect, const QBrush& fill, const QColor& border, double radius);

}  // namespace orvane::common::widgets
