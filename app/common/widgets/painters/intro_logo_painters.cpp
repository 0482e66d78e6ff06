/*
 * Paints the intro logo from geometry in a square design space, scaled by the canvas width alone.
 * The trace painter strokes the leading part of the outline and then of the circle, cutting
 * flattened contours by length. The glow painter lays a radial gradient around the same circle
 * centre, so both line up when given the same canvas size.
 */
#include "common/widgets/painters/intro_logo_painters.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace orvane::common::inline widgets {
namespace {

double canvasScale(QSizeF size) { return size.width() / kLogoDesignSize; }

// The first `fraction` of a polyline's length.
QPolygonF leadingPart(const QPolygonF& line, double fraction) {
  // For (0, 0), (10, 0), (10, 10) and a fraction of 0.75 the total is 20 and 15 is left to spend:
  // the first segment is kept whole and the second is cut halfway, at (10, 5).
  double total = 0;
  for (int i = 1; i < line.size(); ++i) total += QLineF(line[i - 1], line[i]).length();
  QPolygonF part;
  if (line.isEmpty()) return part;
  part << line.front();
  double left = total * fraction;
  for (int i = 1; i < line.size() && left > 0; ++i) {
    const QLineF segment(line[i - 1], line[i]);
    const double length = segment.length();
    // A segment of length 0 always lands here, so the division below never has a zero divisor.
    if (length <= left) {
      part << line[i];
      left -= length;
    } else {
      part << segment.pointAt(left / length);
      left = 0;
    }
  }
  return part;
}

}  // namespace

QPainterPath scaledLogoPath(const LogoPathFactory& designPath, QSizeF size) {
  // Calling an empty std::function throws; an empty path simply strokes nothing.
  if (!designPath) return {};
  const double s = canvasScale(size);
  return QTransform::fromScale(s, s).map(designPath());
}

void paintPartialStroke(QPainter& painter, const QPainterPath& path, const QPen& pen, double fraction) {
  if (fraction <= 0) return;
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(pen);
  // The finished path is drawn as it is, which keeps its curves and joins closed contours where a
  // polyline would end in caps.
  if (fraction >= 1) {
    painter.drawPath(path);
  } else {
    // Curves are followed by their flattened polylines, fine enough at any scale drawn.
    for (const QPolygonF& contour : path.toSubpathPolygons()) painter.drawPolyline(leadingPart(contour, fraction));
  }
  painter.restore();
}

void LogoTracePainter::paint(QPainter& painter, QSizeF size) const {
  const double s = canvasScale(size);
  QPen pen(Qt::white, 7 * s);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintPartialStroke(painter, scaledLogoPath(designPath, size), pen, outlineProgress);
  if (circleProgress > 0) {
    QPainterPath circle;
    const double r = kLogoCircleRadius * s;
    // An ellipse path starts at three o'clock, so the trace of the circle grows from there.
    circle.addEllipse(QPointF(kLogoCircleX * s, kLogoCircleY * s), r, r);
    paintPartialStroke(painter, circle, pen, circleProgress);
  }
  painter.restore();
}

// The circle's radius cancels out, so this matches the stop that paint() computes from real
// lengths.
double LogoGlowPainter::peakStop(double scale) {
  const double glow = 1.26 * scale;
  if (!(glow > 0)) return 0;
  return std::clamp(1 / glow, 0.0, 0.98);
}

void LogoGlowPainter::paint(QPainter& painter, QSizeF size) const {
  const double s = canvasScale(size);
  const double base = kLogoCircleRadius * s;
  const double radius = 1.26 * base * scale;
  // The negated test also stops on a radius that is not a number.
  if (!(radius > 0)) return;
  // At scale 1 the peak sits at about 0.794. At 0.8 the ratio would be 0.992 and is held at 0.98,
  // which keeps the peak's stop apart from the transparent one at 1; two colours set at one
  // position would replace each other.
  const double peak = std::clamp(base / radius, 0.0, 0.98);
  const QPointF centre(kLogoCircleX * s, kLogoCircleY * s);
  QRadialGradient gradient(centre, radius);
  gradient.setSpread(QGradient::PadSpread);
  const auto blue = [](double opacity) { return QColor(56, 180, 255, qRound(255 * std::clamp(opacity, 0.0, 1.0))); };
  gradient.setColorAt(0, blue(0));
  gradient.setColorAt(peak, blue(0.22 * intensity));
  gradient.setColorAt(1, blue(0));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

}  // namespace orvane::common::widgets
