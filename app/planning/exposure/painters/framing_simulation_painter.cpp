/*
 * Paints one frame of the framing simulation from the light condition, the two bearings, the
 * camera move and the progress. The light condition selects the colours for sky, glow and figure,
 * while the move and progress decide the angle from which the figure is seen. Background, glow,
 * person, motion lines, frame marks and caption follow in that order, and the painter's state is
 * restored at the end.
 */
#include "planning/exposure/painters/framing_simulation_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/painters/canvas_painting.h"
#include "planning/exposure/painters/framing_figure_painter.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::withAlpha;

// The table values carry no alpha byte; fromRgb ignores it and returns an opaque colour.
QColor rgb(std::uint32_t value) { return QColor::fromRgb(value); }

void line(QPainter& painter, QPointF from, QPointF to, const QColor& colour, double width, Qt::PenCapStyle cap) {
  QPen pen(colour, width);
  pen.setCapStyle(cap);
  painter.setPen(pen);
  painter.drawLine(from, to);
}

}  // namespace

double framingViewAngle(double startAngle, double endAngle, CameraMove move, double progress) {
  switch (move) {
    case CameraMove::follow: return wrapDegrees(endAngle);
    case CameraMove::orbit: return orbitViewAngle(endAngle, progress);
    // Leaves the switch for the return below, which thus also gives a result for a value outside
    // the enumeration.
    case CameraMove::position: break;
  }
  return positionViewAngle(startAngle, endAngle, progress);
}

void FramingSimulationPainter::paint(QPainter& painter, QSizeF size) const {
  const double W = size.width();
  const double H = size.height();
  const double horizonY = 0.72 * H;
  const LightColours colours = lightColoursOf(light);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // The whole box is filled before the gradients, so a horizon at a fractional height blends with
  // the sky colour and not with what lay on the painter before.
  painter.fillRect(QRectF(0, 0, W, H), rgb(colours.skyTop));
  QLinearGradient sky(0, 0, 0, horizonY);
  sky.setColorAt(0, rgb(colours.skyTop));
  sky.setColorAt(1, rgb(colours.horizon));
  painter.fillRect(QRectF(0, 0, W, horizonY), sky);
  QLinearGradient ground(0, horizonY, 0, H);
  ground.setColorAt(0, QColor(0x1A, 0x12, 0x08));
  ground.setColorAt(1, QColor(0x0D, 0x0A, 0x04));
  painter.fillRect(QRectF(0, horizonY, W, H - horizonY), ground);
  line(painter, {0, horizonY}, {W, horizonY}, withAlpha(rgb(colours.horizon), 0.6), 0.5, Qt::FlatCap);

  // The glow follows the end bearing, not the current viewing angle, so it stays in place while
  // the animation runs. It is painted before the figure, which then stands in front of it.
  if (const FramingGlow glow = framingGlow(W, H, endAngle, light); glow.shown) {
    QPainterPath disc;
    disc.addEllipse(QPointF(glow.x, glow.y), glow.radius, glow.radius);
    common::paintBlurredPath(painter, disc, withAlpha(rgb(colours.light), glow.alpha), 20);
  }

  paintFramingFigure(painter, size,
                     {framingViewAngle(startAngle, endAngle, cameraMove, progress), rgb(colours.light),
                      cameraMove == CameraMove::orbit, progress});

  if (cameraMove == CameraMove::follow) {
    // The lines grow with progress from 0.036 to 0.12 of the width, inwards from 4 inside either
    // edge, at 0.2, 0.38, 0.56 and 0.74 of the height.
    const double l = motionLineLength(W, progress);
    for (int j = 0; j <= 3; ++j) {
      const double y = (0.2 + 0.18 * j) * H;
      line(painter, {W - 4 - l, y}, {W - 4, y}, withAlpha(dimColor, 0.15), 1, Qt::RoundCap);
      line(painter, {4, y}, {4 + l, y}, withAlpha(dimColor, 0.15), 1, Qt::RoundCap);
    }
  }

  const QColor corner = withAlpha(inkColor, 0.55);
  const QPointF corners[4] = {{6, 6}, {W - 6, 6}, {6, H - 6}, {W - 6, H - 6}};
  for (int i = 0; i < 4; ++i) {
    const QPointF c = corners[i];
    // Even entries are left corners and the first two are top ones, so the signs turn both arms
    // into the frame.
    const double dx = i % 2 == 0 ? 14 : -14;
    const double dy = i < 2 ? 14 : -14;
    line(painter, c, c + QPointF(dx, 0), corner, 2, Qt::SquareCap);
    line(painter, c, c + QPointF(0, dy), corner, 2, Qt::SquareCap);
  }
  const QColor cross = withAlpha(inkColor, 0.2);
  line(painter, {W / 2 - 5, H / 2}, {W / 2 + 5, H / 2}, cross, 0.8, Qt::FlatCap);
  line(painter, {W / 2, H / 2 - 5}, {W / 2, H / 2 + 5}, cross, 0.8, Qt::FlatCap);

  QFont font = painter.font();
  // A pixel size must be greater than 0, so a very small text size is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.6 * textSize))));
  font.setWeight(QFont::Medium);
  painter.setFont(font);
  // Fixed so that AlignLeft means the left edge in right-to-left layouts too.
  painter.setLayoutDirection(Qt::LeftToRight);
  const QString caption = QStringLiteral("取景模拟");
  const QFontMetricsF metrics(font);
  const QSizeF box(metrics.horizontalAdvance(caption), metrics.height());
  painter.setPen(withAlpha(inkColor, 0.3));
  // The box has the measured size of the caption, which puts its right edge 8 and its bottom 6
  // from the frame's edges.
  painter.drawText(QRectF(QPointF(W - 8 - box.width(), H - 6 - box.height()), box), Qt::AlignLeft | Qt::AlignTop,
                   caption);
  painter.restore();
}

}  // namespace orvane::planning
