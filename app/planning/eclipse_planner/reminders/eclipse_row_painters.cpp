/*
 * Draws the eclipse pictures from geometry worked out beforehand. The solar painter sets both
 * discs to one scale around the Sun; the lunar icon lays down the Moon picture, or a gradient
 * without one, and then runs the shade painter over it. Each paint restores the painter state it
 * changed. shouldRepaint compares the geometry by pointer, so changed values must arrive as a new
 * object.
 */
#include "planning/eclipse_planner/reminders/eclipse_row_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace orvane::planning {
namespace {

constexpr double kRadians = 3.14159265358979323846 / 180;
constexpr double kMoonRadiusKm = 1737.4;

QColor withAlpha(QRgb argb, double alpha) {
  QColor color = QColor::fromRgba(argb);
  color.setAlphaF(alpha);
  return color;
}

void fillDisc(QPainter& painter, QPointF centre, double radius, const QColor& color) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(centre, radius, radius);
}

void strokeCircle(QPainter& painter, QPointF centre, double radius, const QColor& color) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color, 1));
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace

void SolarEclipseDiscPainter::paint(QPainter& painter, QSizeF size) const {
  if (!geometry) return;
  const astro::SunMoonDiscState& g = *geometry;
  const double larger = std::max(g.sunRadius, g.moonRadius);
  // Written as a negation so that a NaN is turned away along with zero before the division below.
  if (!(larger > 0)) return;
  const double w = size.width();
  const double h = size.height();
  // Pixels per degree, with the larger disc's radius taking 42 % of the shorter side: a 43.2 px
  // box and a radius of 0.27 degrees give 18.144 / 0.27 = 67.2.
  const double scale = std::min(w, h) * 0.42 / larger;
  const double sunRadius = std::max(2.0, g.sunRadius * scale);
  const double moonRadius = std::max(2.0, g.moonRadius * scale);
  double d = g.moonAzimuth - g.sunAzimuth;
  // Takes the short way across north: Moon at 0.2 and Sun at 359.9 give -359.7, which becomes 0.3.
  // The cosine below then narrows this to the true width in the sky, 0.15 at an altitude of 60
  // degrees.
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  const QPointF centre(w / 2, h / 2);
  // A Moon lower in the sky stands lower in the picture.
  const QPointF moon(w / 2 + d * std::cos(g.sunAltitude * kRadians) * scale,
                     h / 2 + (g.sunAltitude - g.moonAltitude) * scale);
  const QRgb sun = belowHorizon ? 0xFF7A6A3Au : 0xFFFFC53Du;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  fillDisc(painter, centre, sunRadius, QColor::fromRgba(sun));
  fillDisc(painter, moon, moonRadius, QColor::fromRgba(0xFF16161Eu));
  // The Sun's rim stays visible where the Moon covers it.
  strokeCircle(painter, centre, sunRadius, withAlpha(sun, 0.55));
  painter.restore();
}

bool SolarEclipseDiscPainter::shouldRepaint(const SolarEclipseDiscPainter& old) const {
  return geometry != old.geometry || belowHorizon != old.belowHorizon;
}

void LunarEclipseShadePainter::paint(QPainter& painter, QSizeF size) const {
  if (!geometry || !(geometry->umbraRadiusKm > 0)) return;
  const LunarEclipseGeometry& g = *geometry;
  const QPointF centre(size.width() / 2, size.height() / 2);
  const double radius = std::min(size.width(), size.height()) * 0.475;
  // The Moon's radius sets the scale. A 100 px box gives 47.5 / 1737.4 = 0.0273 px per km, so an
  // umbra of 4600 km is about 126 px in radius, far beyond the disc, which is why the fill is
  // clipped.
  const double perKm = radius / kMoonRadiusKm;
  const double angle = g.positionAngleDeg * kRadians;
  // Screen y grows downwards, hence the minus: angle 0 puts the umbra above the centre and 90 to
  // its right.
  const QPointF umbra = centre + QPointF(std::sin(angle), -std::cos(angle)) * (g.umbraDistanceKm * perKm);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath disc;
  disc.addEllipse(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
  painter.setClipPath(disc);
  if (belowHorizon) fillDisc(painter, centre, radius, QColor::fromRgba(0xAA11131Au));
  fillDisc(painter, umbra, g.umbraRadiusKm * perKm, QColor::fromRgba(0xCC7A2A1Cu));
  painter.restore();
  // The clip went with the restore above; under it the rim would lose the outer half of its
  // stroke.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  strokeCircle(painter, centre, radius, withAlpha(0xFFE6E7EFu, 0.55));
  painter.restore();
}

bool LunarEclipseShadePainter::shouldRepaint(const LunarEclipseShadePainter& old) const {
  return geometry != old.geometry || belowHorizon != old.belowHorizon;
}

void LunarEclipseIconPainter::paint(QPainter& painter) const {
  const double half = kEclipseRowPictureSide / 2;
  // Must stay equal to the 0.475 in LunarEclipseShadePainter, or shade and rim would miss the
  // Moon's edge.
  const double radius = kEclipseRowPictureSide * 0.475;
  const QPointF centre(half, half);
  const QRectF square(half - radius, half - radius, 2 * radius, 2 * radius);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath disc;
  disc.addEllipse(square);
  painter.setClipPath(disc);
  if (moonPicture && !moonPicture->isNull()) {
    painter.save();
    // Moving the origin to the centre first makes the picture turn about its own middle.
    painter.translate(centre);
    painter.rotate(geometry ? geometry->rotationDeg : 0);
    // 2 % larger than the disc, so the picture's edge falls outside the clip.
    const double side = 2 * radius * 1.02;
    painter.drawImage(QRectF(-side / 2, -side / 2, side, side), *moonPicture);
    painter.restore();
  } else {
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, QColor::fromRgba(0xFFEDEDF2u));
    gradient.setColorAt(1, QColor::fromRgba(0xFFB9B9C6u));
    painter.fillRect(square, gradient);
  }
  painter.restore();
  // Without geometry or an umbra this returns at once, and the Moon stands there with no shade,
  // dimming or rim.
  LunarEclipseShadePainter{geometry, belowHorizon}.paint(painter, QSizeF(kEclipseRowPictureSide, kEclipseRowPictureSide));
}

}  // namespace orvane::planning
