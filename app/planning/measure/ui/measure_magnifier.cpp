/*
 * Draws a round lens that shows part of the editor's picture enlarged, with a crosshair child
 * widget over its middle. The constructor places the lens once from the editor size and corner,
 * and stores the focal point, magnification and picture. Painting works from those stored values
 * and nothing here changes them later, so a moved focal point takes a new lens.
 */
#include "planning/measure/ui/measure_magnifier.h"

#include <QPainter>
#include <QPainterPath>

#include "planning/measure/ui/photo_measure_overlay_painter.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr int kMarkSize = 34;
}

MeasureMagnifierMark::MeasureMagnifierMark(QWidget* parent) : QWidget(parent) {
  setFixedSize(kMarkSize, kMarkSize);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  platform::ui::Theme::repaintOnChange(this);
}

QColor MeasureMagnifierMark::colour() const { return platform::ui::Theme::of(this).colors().accent; }

void MeasureMagnifierMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CrosshairIconPainter{colour()}.paint(painter, size());
}

MeasureMagnifier::MeasureMagnifier(QPointF focal, QSizeF editorSize, MeasureLoupeCorner corner, double magnification,
                                   QImage source, QWidget* parent)
    : QWidget(parent), focal_(focal), magnification_(magnification), source_(std::move(source)) {
  const int side = static_cast<int>(kLoupeSize);
  const PixelPoint origin = loupeCornerOrigin(corner, {editorSize.width(), editorSize.height()});
  setGeometry(static_cast<int>(origin.x), static_cast<int>(origin.y), side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* mark = new MeasureMagnifierMark(this);
  // With a 168 px lens the mark sits at (168 - 34) / 2 = 67 on both axes, so its centre is at 84,
  // where paintEvent puts the focal point.
  mark->move((side - kMarkSize) / 2, (side - kMarkSize) / 2);
  platform::ui::Theme::repaintOnChange(this);
}

void MeasureMagnifier::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The inset of one pixel keeps the 2 px ring, which straddles the ellipse's edge, inside the
  // widget.
  const QRectF lens(1, 1, width() - 2, height() - 2);
  QPainterPath circle;
  circle.addEllipse(lens);
  painter.save();
  painter.setClipPath(circle);
  // Black remains visible where the picture ends inside the lens, as with a focal point near its
  // border.
  painter.fillRect(rect(), Qt::black);
  // The focal point lands on the lens centre, everything around it enlarged.
  painter.translate(width() / 2.0, height() / 2.0);
  // The painter applies the last transform first. With focal point (100, 50) and magnification 2,
  // picture point (110, 50) becomes (10, 0), then (20, 0), then (104, 84) in the lens.
  painter.scale(magnification_, magnification_);
  painter.translate(-focal_);
  const double ratio = source_.devicePixelRatio();
  // The image size counts device pixels; dividing by the ratio gives editor coordinates, so 800 px
  // at ratio 2 is drawn 400 wide.
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(source_.size()) / ratio), source_);
  // Dropping the clip and the transform lets the ring be drawn whole and 2 px wide at whatever
  // magnification.
  painter.restore();
  painter.setPen(QPen(platform::ui::Theme::of(this).colors().accent, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(lens);
}

}  // namespace orvane::planning
