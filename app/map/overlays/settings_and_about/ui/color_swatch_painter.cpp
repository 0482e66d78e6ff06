/*
 * Draws a colour swatch in layers: ColorSwatchPainter fills a square box, with a checkerboard
 * first if the colour is translucent, and the widget clips that to rounded corners and strokes the
 * border on top. The widget holds its colour inside the painter object, which it replaces when the
 * colour is set.
 */
#include "map/overlays/settings_and_about/ui/color_swatch_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "common/settings/argb_color_qt.h"

namespace orvane::map {

namespace {
constexpr double kRadius = 8.0;
constexpr double kBorderWidth = 1.5;
constexpr double kCheck = 6.0;
}  // namespace

void ColorSwatchPainter::paint(QPainter& painter, const QRectF& box) const {
  painter.save();
  // Intersecting keeps the caller's rounded clip in force and trims checks that would stick out of
  // the box.
  painter.setClipRect(box, Qt::IntersectClip);
  if (color_.alpha() != 255) {
    painter.fillRect(box, QColor(0xF2, 0xF2, 0xF2));
    const QColor dark(0xBF, 0xBF, 0xBF);
    int row = 0;
    for (double y = box.top(); y < box.bottom(); y += kCheck, ++row) {
      // Starting from the row's parity shifts the dark squares by one column on alternate rows.
      int column = row % 2;
      for (double x = box.left(); x < box.right(); x += kCheck, ++column) {
        if (column % 2 == 1) painter.fillRect(QRectF(x, y, kCheck, kCheck), dark);
      }
    }
  }
  painter.fillRect(box, common::toQColor(color_));
  painter.restore();
}

ColorSwatch::ColorSwatch(common::ArgbColor color, QColor border, QWidget* parent)
    : QWidget(parent), painter_(color), border_(border) {
  setObjectName(QStringLiteral("colorSwatch"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(kSize, kSize);
}

void ColorSwatch::setColor(common::ArgbColor color) {
  const ColorSwatchPainter next(color);
  // Compared before painter_ is overwritten, while the old colour is still known.
  const bool repaint = next.shouldRepaint(painter_);
  painter_ = next;
  if (repaint) update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so insetting by 0.75 keeps the whole 1.5 px stroke inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
  QPainterPath clip;
  clip.addRoundedRect(box, kRadius, kRadius);
  painter.save();
  painter.setClipPath(clip);
  painter_.paint(painter, box);
  // Drops the clip first, or the outer half of the border would be cut away.
  painter.restore();
  painter.setPen(QPen(border_, kBorderWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, kRadius, kRadius);
}

}  // namespace orvane::map
