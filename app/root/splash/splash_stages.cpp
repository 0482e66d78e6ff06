/*
 * Turns the animation value t into the state of the swoosh, burst and flare, and paints the last
 * two. The stage functions are pure: they ease t over fixed intervals and return small comparable
 * values, or nothing before a stage begins. The painters then map design units onto whatever
 * square they are given, so the same state can be drawn at any size. They save and restore the
 * QPainter, leaving the caller's pen, brush and hints as they were.
 */
#include "root/splash/splash_stages.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

#include "platform/ui/cubic_curve.h"
#include "root/splash/splash_frame_values.h"

namespace orvane::root {
namespace {

// The globe's centre and radius in design units.
constexpr QPointF kGlobeCentre{493.4287, 531.3023};
constexpr double kGlobeRadius = 124;

// Scales each axis by its own side: in a 512-unit square at the origin, design point (790, 210)
// lands on (395, 105).
QPointF designPoint(const QRectF& square, double x, double y) {
  return {square.left() + x * square.width() / kSplashDesignSize, square.top() + y * square.height() / kSplashDesignSize};
}

// The logo's outline that the burst traces: the three crescents of the
// swoosh image, each a band between two arcs.
QPainterPath swooshPiece(const QRectF& square, int piece) {
  // One crescent: a cubic from `from` to `to` along the outer arc, then a second cubic back to
  // `from` along the inner one.
  struct Band {
    QPointF from, outerControl1, outerControl2, to, innerControl1, innerControl2;
  };
  static constexpr Band kBands[] = {
      {{170, 760}, {230, 470}, {470, 250}, {790, 210}, {520, 300}, {300, 500}},
      {{250, 830}, {420, 860}, {700, 760}, {860, 520}, {660, 700}, {430, 790}},
      {{820, 250}, {900, 330}, {930, 420}, {900, 500}, {870, 420}, {840, 340}},
  };
  // The clamp keeps the index inside the table; a piece below 0 or above 2 takes the nearest band.
  const Band& band = kBands[std::clamp(piece, 0, 2)];
  QPainterPath path(designPoint(square, band.from.x(), band.from.y()));
  path.cubicTo(designPoint(square, band.outerControl1.x(), band.outerControl1.y()),
               designPoint(square, band.outerControl2.x(), band.outerControl2.y()),
               designPoint(square, band.to.x(), band.to.y()));
  path.cubicTo(designPoint(square, band.innerControl1.x(), band.innerControl1.y()),
               designPoint(square, band.innerControl2.x(), band.innerControl2.y()),
               designPoint(square, band.from.x(), band.from.y()));
  path.closeSubpath();
  return path;
}

// `path` drawn from its start for `fraction` of its length.
void strokeFraction(QPainter& painter, const QPainterPath& path, double fraction) {
  if (fraction <= 0) return;
  if (fraction >= 1) {
    painter.drawPath(path);
    return;
  }
  // The number of segments grows with the fraction, so each covers about 1/96 of the length: 0.5
  // gives 48. A tiny fraction such as 0.004 would truncate to 0, hence the minimum of one.
  constexpr int kSteps = 96;
  const int steps = std::max(1, static_cast<int>(kSteps * fraction));
  QPainterPath part(path.pointAtPercent(0));
  for (int i = 1; i <= steps; ++i) part.lineTo(path.pointAtPercent(fraction * i / steps));
  painter.drawPath(part);
}

}  // namespace

SplashSwooshFrame splashSwooshTransform(double t, const SplashWipeConfig& config) {
  const double x = easedProgress(kSplashEaseOutCubic, t, config.intervalStart, config.intervalEnd);
  // Halfway through the easing (x = 0.5), a rotation factor of -0.95 gives scale 0.91, rotation
  // -0.475 and opacity 0.5. At x = 1 the piece rests upright at full size.
  return {.scale = 0.82 + 0.18 * x, .rotation = (1 - x) * config.rotationFactor, .opacity = x};
}

std::optional<SplashBurstStage> splashBurstStage(double t) {
  const double a = easedProgress(kSplashEaseInOut, t, 0.42, 0.58);
  if (a <= 0) return std::nullopt;
  // Starts at 0.54, before the first phase ends at 0.58, so the circle begins while the outline is
  // still being traced.
  const double d = easedProgress(kSplashEaseInOut, t, 0.54, 0.66);
  const double e = easedProgress(kSplashEaseOut, t, 0.66, 0.76);
  // The opacity peaks at 0.9 and is returned beside the painter, which does not apply it; whoever
  // paints the stage has to. After the fade a stage still comes back, with opacity 0.
  return SplashBurstStage{SplashBurstPainter(a, d), (1 - e) * 0.9};
}

std::optional<SplashFlarePainter> splashFlareStage(double t) {
  const double a = easedProgress(kSplashEaseOut, t, 0.72, 0.94);
  if (a <= 0) return std::nullopt;
  // The size eases on until t = 1, whereas the light is fully up at 0.94.
  const double d = easedProgress(kSplashEaseOutCubic, t, 0.72, 1.0);
  return SplashFlarePainter(a, 0.82 + 0.18 * d);
}

void SplashBurstPainter::paint(QPainter& painter, const QRectF& square) const {
  const double unit = square.width() / kSplashDesignSize;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 7 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // drawPath fills as well as strokes, so a brush left on the painter would flood the outline.
  painter.setBrush(Qt::NoBrush);
  // The logo's outline: the three swoosh pieces traced one after another.
  QPainterPath outline;
  for (int piece = 0; piece < 3; ++piece) outline.addPath(swooshPiece(square, piece));
  strokeFraction(painter, outline, growth_);
  // The circle round the globe, from its top clockwise.
  const QPointF centre = designPoint(square, kGlobeCentre.x(), kGlobeCentre.y());
  const double radius = kGlobeRadius * unit;
  QPainterPath circle(QPointF(centre.x(), centre.y() - radius));
  // Qt measures angles anticlockwise from three o'clock: 90 is the top, where the path already
  // stands, so no joining line is added, and -360 runs clockwise.
  circle.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90, -360);
  strokeFraction(painter, circle, secondPhase_);
  painter.restore();
}

void SplashFlarePainter::paint(QPainter& painter, const QRectF& square) const {
  const double unit = square.width() / kSplashDesignSize;
  const QPointF centre = designPoint(square, kGlobeCentre.x(), kGlobeCentre.y());
  // At scale 1 in a 1024-unit square the radius is 1.26 * 124 = 156.24, so the glow reaches past
  // the globe's rim.
  const double radius = 1.26 * kGlobeRadius * scale_ * unit;
  if (radius <= 0) return;
  QRadialGradient glow(centre, radius);
  const QColor blue(56, 180, 255);
  QColor clear = blue;
  clear.setAlphaF(0);
  QColor lit = blue;
  lit.setAlphaF(std::clamp(0.22 * progress_, 0.0, 1.0));
  glow.setColorAt(0, clear);
  // Puts the brightest ring on the globe's rim: 124 / 156.24, about 0.79, at scale 1. The cap
  // keeps this stop inside the outer clear one when the glow is hardly larger than the globe;
  // scale 0.8 would give 0.992 and is held at 0.98.
  glow.setColorAt(std::min(kGlobeRadius * unit / radius, 0.98), lit);
  glow.setColorAt(1, clear);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

}  // namespace orvane::root
