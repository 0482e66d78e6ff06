/*
 * Draws a perspective grid around a centre point. horizonDomeGrid turns the centre, radius,
 * projection, bearing and tilt into rings, ticks and label centres, and paint then strokes and
 * labels them. Lines go down first and labels last, so the label capsules cover the lines under
 * them.
 */
#include "map/painters/horizon_dome_grid_painter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QVector>
#include <cmath>

namespace orvane::map {
namespace {

// The factor multiplies the colour's own alpha: 0.5 with a factor of 0.4 gives 0.2. The clamp
// keeps the result in the range that setAlphaF accepts.
QColor scaledAlpha(QColor colour, double factor) {
  colour.setAlphaF(float(std::clamp(colour.alphaF() * factor, 0.0, 1.0)));
  return colour;
}

// A polyline as separate segments: the raster engine strokes many short
// segments far faster than one wide path around the whole dome.
QVector<QLineF> linesOf(const GridLine& line) {
  QVector<QLineF> lines;
  const auto& p = line.points;
  // Starting at 1 gives n - 1 segments for n points, and none for an empty line.
  for (std::size_t i = 1; i < p.size(); ++i) lines.append(QLineF(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y));
  // A closed line gets one more segment back to its start; with two points that would only retrace
  // the first.
  if (line.closed && p.size() > 2) lines.append(QLineF(p.back().x, p.back().y, p.front().x, p.front().y));
  return lines;
}

}  // namespace

void HorizonDomeGridPainter::paint(QPainter& painter, QSizeF) const {
  // The negated comparison also turns away a NaN radius, which a test for radius <= 0 would let
  // through.
  if (!(f_.radius > 0) || !f_.projection) return;
  const auto grid = horizonDomeGrid({f_.centre.x(), f_.centre.y()}, f_.radius, f_.projection, f_.bearing, f_.tilt);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  const auto stroke = [&](const QVector<QLineF>& lines, double width, double factor) {
    // The halo is 2 px wider than the line, so 1 px shows on each side. It is drawn for the whole
    // batch first, so it cannot cover a line of the same batch.
    if (f_.style.haloColour) {
      painter.setPen(QPen(scaledAlpha(*f_.style.haloColour, factor), width + 2, Qt::SolidLine, Qt::FlatCap));
      painter.drawLines(lines);
    }
    painter.setPen(QPen(scaledAlpha(f_.style.mainColour, factor), width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines);
  };
  for (const auto& ring : grid.rings) stroke(linesOf(ring), ring.width, ring.opacity);
  const auto ticksOf = [](const std::vector<ScreenSegment>& ticks) {
    QVector<QLineF> lines;
    for (const auto& tick : ticks) lines.append(QLineF(tick.from.x, tick.from.y, tick.to.x, tick.to.y));
    return lines;
  };
  stroke(ticksOf(grid.minorTicks), kGridMinorTickWidth, kGridTickOpacity);
  stroke(ticksOf(grid.cardinalTicks), kGridCardinalTickWidth, kGridTickOpacity);

  // Two weights of one size: laid out once per paint.
  QFont regular = QGuiApplication::font();
  // setPixelSize needs a positive size, so a very small text scale still gives 1 px.
  regular.setPixelSize(std::max(1, int(std::lround(10 * f_.textScaler))));
  regular.setWeight(QFont::DemiBold);
  QFont bold = regular;
  bold.setWeight(QFont::ExtraBold);
  const QFontMetricsF regularMetrics(regular);
  const QFontMetricsF boldMetrics(bold);
  const auto label = [&](const QString& text, PlanePoint at, bool isBold) {
    const QFontMetricsF& metrics = isBold ? boldMetrics : regularMetrics;
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.height();
    // Text 20 wide and 10 high gets a capsule of 27 by 13.6, centred on the point.
    const QRectF capsule(at.x - (w + 0.7 * h) / 2, at.y - 0.68 * h, w + 0.7 * h, 1.36 * h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(f_.style.labelBackground);
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(isBold ? bold : regular);
    painter.setPen(f_.style.labelText);
    painter.drawText(QRectF(at.x - w / 2 - 1, at.y - h / 2, w + 2, h), Qt::AlignCenter, text);
  };
  // Entries past the eighth are ignored and a shorter list draws fewer labels; the first, north,
  // is the bold one.
  const int labels = std::min<int>(8, int(f_.directionLabels.size()));
  for (int k = 0; k < labels; ++k) {
    label(f_.directionLabels[k], grid.directionLabelCentres[std::size_t(k)], k == 0);
  }
  for (std::size_t i = 0; i < grid.altitudeLabelCentres.size(); ++i) {
    // The step is 20°, so i = 0 reads 20° and i = 2 reads 60°.
    label(QStringLiteral("∠%1°").arg(20 * (i + 1)), grid.altitudeLabelCentres[i], false);
  }
  painter.restore();
}

bool HorizonDomeGridPainter::shouldRepaint(const HorizonDomeGridPainter& previous) const {
  const Fields& o = previous.f_;
  return f_.centre != o.centre || f_.radius != o.radius || f_.bearing != o.bearing || f_.tilt != o.tilt ||
         f_.textScaler != o.textScaler || !(f_.style == o.style) || f_.directionLabels != o.directionLabels;
}

}  // namespace orvane::map
