/*
 * Builds aircraft silhouettes as vector paths and renders them either through a caller's painter
 * or into a PNG. An icon name selects a hand-drawn path or a set of wing proportions that
 * fixedWing turns into an outline. Both kinds share one unit space, centred on the origin with the
 * nose towards negative y, so a single translate and scale in paintAircraftIcon fits them to a
 * box. aircraftMarkerPng goes through that same function, so markers and icons painted directly
 * have the same shape.
 */
#include "aerospace/aircraft/aircraft_marker_icon.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace orvane::aerospace {
namespace {

// A fixed-wing plan view in a unit box (x, y in -1..1, nose at y = -1).
struct WingShape {
  double span = 0.9;       // half span of the main wing
  double sweep = 0.35;     // how far the tips sit behind the roots
  double chord = 0.28;     // root chord
  double bodyWidth = 0.11;
  double tailSpan = 0.36;
  int engines = 0;         // engine pods under each wing
};

// Traces the airframe as one closed outline, adds the engine pods as ellipses and merges the lot.
// The wing's leading edge starts at y = -0.15 on the body and ends at -0.15 + sweep at the tip, so
// a sweep of 0 gives a straight wing.
QPainterPath fixedWing(const WingShape& w) {
  const double b = w.bodyWidth;
  // The right half from the nose to the tail, then the same points mirrored
  // back up the left side.
  const QPolygonF right{{b * 0.5, -0.97},
                        {b, -0.8},
                        {b, -0.15},
                        {w.span, -0.15 + w.sweep},
                        {w.span, -0.15 + w.sweep + w.chord * 0.45},
                        {b, 0.05 + w.chord},
                        {b * 0.8, 0.7},
                        {w.tailSpan, 0.7 + w.sweep * 0.5},
                        {w.tailSpan, 0.88 + w.sweep * 0.3},
                        {b * 0.6, 0.92},
                        {0, 1}};
  QPolygonF outline;
  outline << QPointF(0, -1) << right;
  // Starts at rbegin() + 1 because the last point, (0, 1), lies on the centre line and would
  // otherwise be added twice. The nose (0, -1) is left out of `right` for the same reason and put
  // in once by hand.
  for (auto it = right.rbegin() + 1; it != right.rend(); ++it) outline << QPointF(-it->x(), it->y());
  QPainterPath whole;
  whole.setFillRule(Qt::WindingFill);  // overlapping parts stay filled
  whole.addPolygon(outline);
  whole.closeSubpath();
  // Spreads the pods over the inner 80 % of the wing and sets them along the leading edge. With
  // span 1.0, bodyWidth 0.13, sweep 0.4 and two engines, x is 0.362 and 0.594; the inner pod's y
  // is -0.15 + 0.107 + 0.08, about 0.037. Being 0.11 long each way from its centre, a pod reaches
  // 0.03 ahead of the leading edge.
  for (int e = 1; e <= w.engines; ++e) {
    const double x = b + (w.span - b) * 0.8 * e / (w.engines + 1.0);
    const double y = -0.15 + w.sweep * (x - b) / (w.span - b) + 0.08;
    for (double side : {-1.0, 1.0}) whole.addEllipse(QPointF(side * x, y), 0.05, 0.11);
  }
  // Merging the parts removes the edges inside the shape; without it the outline pen would also
  // draw the seams between pods and wing.
  return whole.simplified();
}

// Shapes that are no plain fixed wing return early with their own path. The other names only
// choose proportions for fixedWing, and a name that matches no branch keeps the defaults of
// WingShape.
QPainterPath silhouette(const std::string& icon) {
  if (icon == "helicopter" || icon == "ah64") {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(QPointF(0, -0.2), 0.26, 0.42);
    path.addRect(QRectF(-0.05, 0.1, 0.1, 0.85));
    path.addRect(QRectF(-0.25, 0.85, 0.5, 0.08));
    // Two rotor blades crossing over the cabin.
    for (double angle : {45.0, -45.0}) {
      // Qt applies the last added operation to the points first: the blade turns about the origin
      // and is then moved to the cabin's centre at (0, -0.2). Swapping the two calls would swing
      // the blades away from the cabin.
      QTransform turn;
      turn.translate(0, -0.2);
      turn.rotate(angle);
      path.addPolygon(turn.map(QPolygonF(QRectF(-0.95, -0.045, 1.9, 0.09))));
    }
    return path.simplified();
  }
  if (icon == "balloon") {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(QPointF(0, -0.2), 0.62, 0.7);
    path.addRect(QRectF(-0.14, 0.66, 0.28, 0.26));
    return path.simplified();
  }
  if (icon == "skydiver") {
    QPainterPath path;
    path.moveTo(-0.9, -0.3);
    path.cubicTo(-0.6, -1.0, 0.6, -1.0, 0.9, -0.3);
    path.lineTo(0.1, 0.6);
    path.lineTo(0.1, 0.95);
    path.lineTo(-0.1, 0.95);
    path.lineTo(-0.1, 0.6);
    path.closeSubpath();
    return path;
  }
  if (icon == "b2") {
    QPainterPath path;
    path.moveTo(0, -0.7);
    path.lineTo(1, 0.3);
    path.lineTo(0.8, 0.45);
    path.lineTo(0.45, 0.25);
    path.lineTo(0.2, 0.45);
    path.lineTo(0, 0.3);
    path.lineTo(-0.2, 0.45);
    path.lineTo(-0.45, 0.25);
    path.lineTo(-0.8, 0.45);
    path.lineTo(-1, 0.3);
    path.closeSubpath();
    return path;
  }
  if (icon == "spacecraft") {
    QPainterPath path;
    path.moveTo(0, -1);
    path.cubicTo(0.2, -0.7, 0.2, -0.3, 0.2, 0.5);
    path.lineTo(0.45, 0.95);
    path.lineTo(-0.45, 0.95);
    path.lineTo(-0.2, 0.5);
    // Ends back at the starting point (0, -1), so the outline has no gap.
    path.cubicTo(-0.2, -0.3, -0.2, -0.7, 0, -1);
    return path;
  }
  WingShape w;
  if (icon == "heavy_2e") w = {.span = 0.98, .sweep = 0.38, .chord = 0.32, .bodyWidth = 0.13, .tailSpan = 0.38, .engines = 1};
  else if (icon == "heavy_4e") w = {.span = 1.0, .sweep = 0.4, .chord = 0.34, .bodyWidth = 0.13, .tailSpan = 0.38, .engines = 2};
  else if (icon == "airliner") w = {.span = 0.9, .sweep = 0.33, .chord = 0.28, .bodyWidth = 0.11, .tailSpan = 0.34, .engines = 1};
  else if (icon == "jet_swept") w = {.span = 0.7, .sweep = 0.35, .chord = 0.26, .bodyWidth = 0.1, .tailSpan = 0.3, .engines = 0};
  else if (icon == "jet_nonswept") w = {.span = 0.75, .sweep = 0.08, .chord = 0.24, .bodyWidth = 0.1, .tailSpan = 0.3, .engines = 0};
  else if (icon == "hi_perf" || icon == "f35" || icon == "f18")
    w = {.span = 0.6, .sweep = 0.55, .chord = 0.45, .bodyWidth = 0.12, .tailSpan = 0.35, .engines = 0};
  else if (icon == "a10") w = {.span = 0.95, .sweep = 0.0, .chord = 0.22, .bodyWidth = 0.1, .tailSpan = 0.4, .engines = 0};
  else if (icon == "b1") w = {.span = 0.75, .sweep = 0.6, .chord = 0.35, .bodyWidth = 0.13, .tailSpan = 0.3, .engines = 0};
  else if (icon == "cessna" || icon == "twin_small")
    w = {.span = 0.95, .sweep = 0.0, .chord = 0.2, .bodyWidth = 0.1, .tailSpan = 0.35, .engines = icon == "twin_small" ? 1 : 0};
  else if (icon == "twin_large" || icon == "v22")
    w = {.span = 0.98, .sweep = 0.02, .chord = 0.2, .bodyWidth = 0.12, .tailSpan = 0.36, .engines = 1};
  else if (icon == "glider") w = {.span = 1.0, .sweep = 0.02, .chord = 0.12, .bodyWidth = 0.07, .tailSpan = 0.25, .engines = 0};
  else if (icon == "uav") w = {.span = 0.95, .sweep = 0.03, .chord = 0.14, .bodyWidth = 0.1, .tailSpan = 0.28, .engines = 0};
  return fixedWing(w);
}

}  // namespace

void paintAircraftIcon(QPainter& painter, const QRectF& box, const std::string& icon, std::uint32_t colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.center());
  // The shorter side decides, which keeps the proportions in a box that is not square. The factor
  // 0.92 leaves room for the outline: a 27 wide box gives 12.42 instead of 13.5.
  const double half = std::min(box.width(), box.height()) / 2 * 0.92;
  painter.scale(half, half);
  // The pen is scaled along with the path, so its width is divided by `half` to come out as 1.4 in
  // the caller's units at any box size.
  painter.setPen(QPen(QColor(0, 0, 0, 170), 1.4 / half));
  // fromRgba keeps the alpha of the colour; the QColor constructor that takes a QRgb would ignore
  // it.
  painter.setBrush(QColor::fromRgba(colour));
  painter.drawPath(silhouette(icon));
  painter.restore();
}

std::string aircraftMarkerPng(const std::string& icon, std::uint32_t colour, double pixelRatio) {
  // Rounds up to whole pixels, so a ratio of 1.5 gives 41 from 40.5.
  const int side = static_cast<int>(std::ceil(kAircraftMarkerSize * pixelRatio));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, which would show around the silhouette.
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is encoded.
    QPainter painter(&image);
    paintAircraftIcon(painter, QRectF(0, 0, side, side), icon, colour);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace orvane::aerospace
