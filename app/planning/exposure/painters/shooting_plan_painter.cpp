/*
 * Draws a north-up plan of a shoot in a box of a given size, layer by layer, so that the Sun, the
 * person and the camera lie over the disc and the move path. Bearings in degrees become screen
 * points through screenAngle and direction, measured from the centre of the box. Distances on the
 * disc scale with its radius, while markers, pens and text keep fixed sizes. The photographer
 * method turns progress into a camera position, and the path that paint draws relies on the same
 * 0.58 circle and the same turn, so the two must change together.
 */
#include "planning/exposure/painters/shooting_plan_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "planning/exposure/painters/painter_text.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees) { return degrees * kPi / 180; }

// The screen angle (0 = east, growing clockwise on screen) of a bearing.
double screenAngle(double bearing) { return radians(bearing) - kPi / 2; }

// Unit vector of a screen angle. Because y grows downwards, 0 gives (1, 0), the right, and π/2
// gives (0, 1), the bottom.
QPointF direction(double screenAngleRadians) { return {std::cos(screenAngleRadians), std::sin(screenAngleRadians)}; }

// Dashes along an arc of `circle` from screen angle `start` over `sweep`
// (radians, positive clockwise on screen), each 55 % of its share.
void drawDashedArc(QPainter& painter, const QRectF& circle, const QPen& pen, double start, double sweep) {
  // The count ignores the sign of the sweep and is at least 1, so the divisions by n hold for a
  // zero or an anticlockwise sweep too.
  const int n = ShootingPlanPainter::dashCount(sweep);
  QPainterPath path;
  for (int j = 0; j < n; ++j) {
    // QPainterPath measures degrees anticlockwise on screen.
    const double from = -(start + j * sweep / n) * 180 / kPi;
    // Starts a new subpath for each dash; without it arcTo would bridge the gaps with straight
    // lines.
    path.arcMoveTo(circle, from);
    // Negated like the start angle, so a dash runs towards the next one. A full circle has ⌈6.283
    // / 0.11⌉ = 58 dashes of about 3.4 degrees.
    path.arcTo(circle, from, -0.55 * sweep / n * 180 / kPi);
  }
  painter.strokePath(path, pen);
}

// A filled arrowhead with its tip at `tip`, travelling along the tangent of the
// radius at screen angle `b`: clockwise for sense 1, anticlockwise for −1.
void drawArrowHead(QPainter& painter, QPointF tip, double b, double sense, const QColor& colour) {
  // At b = 0, the right of the circle, this is (0, 1) for sense 1: down the screen, which is
  // clockwise.
  const QPointF tangent = sense * QPointF(-std::sin(b), std::cos(b));
  const QPointF outward = direction(b);
  // The rear corners lie 5.5 behind the tip and 5.5 × 0.42 = 2.31 to either side of it.
  const QPointF corners[] = {tip, tip - 5.5 * (tangent + 0.42 * outward), tip - 5.5 * (tangent - 0.42 * outward)};
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(corners, 3);
  painter.restore();
}

// Leaves its brush and the missing pen set on the painter, so whatever is stroked or filled next
// must set its own.
void fillCircle(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace

// A 300 × 200 box gives a radius of 82, which leaves 18 above and below the disc for the compass
// letters.
double ShootingPlanPainter::radius(QSizeF size) { return 0.41 * std::min(size.width(), size.height()); }

QPointF ShootingPlanPainter::bearingPoint(QSizeF size, double bearing, double distance) {
  return QPointF(size.width() / 2, size.height() / 2) + distance * direction(screenAngle(bearing));
}

QColor ShootingPlanPainter::sunColour(double altitude) {
  if (altitude >= 8) return QColor(0xFF, 0xD7, 0x00);
  if (altitude >= 0) return QColor(0xFF, 0xB3, 0x47);
  return QColor(0x6B, 0x9F, 0xD4);
}

// Shifts the difference by 180, wraps it into one turn and shifts it back. From 350 to 10: −160
// wraps to 200, which gives +20. Exactly opposite bearings give −180, an anticlockwise turn.
double ShootingPlanPainter::turnDegrees(double from, double to) {
  const double d = std::fmod(to - from + 180, 360.0);
  // fmod keeps the sign of its first argument, so a negative remainder has to be lifted by a full
  // turn.
  return (d < 0 ? d + 360 : d) - 180;
}

int ShootingPlanPainter::dashCount(double sweep) {
  // Clamped while still a double, so a huge sweep cannot overflow the cast. A quarter turn, 1.571
  // / 0.11 = 14.3, gives 15 dashes.
  return static_cast<int>(std::clamp(std::ceil(std::abs(sweep) / 0.11), 1.0, 120.0));
}

// Lies between the photographer's circle at 0.58 of the radius and the rim; the altitude does not
// change the distance.
QPointF ShootingPlanPainter::sunPoint(QSizeF size) const { return bearingPoint(size, sunAzimuth, 0.82 * radius(size)); }

ShootingPlanPainter::Photographer ShootingPlanPainter::photographer(QSizeF size) const {
  const double rho = 0.58 * radius(size);
  const double t = progress;
  switch (cameraMove) {
    case CameraMove::follow:
      // Moves along the end bearing, from 0.3 of the path circle's radius at progress 0 to 0.8 at
      // progress 1; the start bearing plays no part.
      return {bearingPoint(size, endBearing, (0.3 + 0.5 * t) * rho), t > 0.88};
    case CameraMove::orbit: {
      // One clockwise turn that starts and ends at the top, whatever the bearings are. It has no
      // end position to reach, so it is not highlighted.
      const double phi = 2 * kPi * t - kPi / 2;
      return {QPointF(size.width() / 2, size.height() / 2) + rho * direction(phi), false};
    }
    case CameraMove::position:
      break;
  }
  // Interpolates over the shortest turn, not between the raw bearings: from 350 to 10 the halfway
  // point is 350 + 0.5 × 20 = 360, north, where a plain average would give 180. A bearing beyond
  // 360 does no harm, as sine and cosine repeat.
  return {bearingPoint(size, startBearing + t * turnDegrees(startBearing, endBearing), rho), t > 0.88};
}

void ShootingPlanPainter::paint(QPainter& painter, QSizeF size) const {
  const QPointF c(size.width() / 2, size.height() / 2);
  const double r = radius(size);
  const double rho = 0.58 * r;
  const QColor sun = sunColour(sunAltitude);
  const bool lit = sunAltitude >= -6;

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // 1. The disc with its two inner rings and the rim.
  fillCircle(painter, c, r, platform::ui::withAlpha(surfaceColor, 0.55));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(platform::ui::withAlpha(ringColor, 0.35), 0.5));
  painter.drawEllipse(c, 0.42 * r, 0.42 * r);
  painter.drawEllipse(c, 0.72 * r, 0.72 * r);
  painter.setPen(QPen(ringColor, 1));
  painter.drawEllipse(c, r, r);

  // 2. Compass letters.
  painter.setFont(painterFont(painter, 9, QFont::DemiBold));
  const char* letters[] = {"N", "E", "S", "W"};
  for (int i = 0; i < 4; ++i) {
    drawCentredLabel(painter, QString::fromLatin1(letters[i]), bearingPoint(size, 90.0 * i, r + 11),
                     platform::ui::withAlpha(dimColor, 0.45));
  }

  // 3. The light wedge from the Sun towards the person.
  const QPointF s = sunPoint(size);
  const QPointF cs = s - c;
  const double length = std::hypot(cs.x(), cs.y());
  // The length is a divisor below, so a box so small that Sun and centre nearly coincide gets no
  // wedge.
  if (lit && length >= 1) {
    // A vector of length 16 at right angles to the line from the person to the Sun: the wedge is
    // 32 wide at the Sun and narrows to a point at the person.
    const QPointF across = QPointF(-cs.y(), cs.x()) / length * 16;
    const QPointF wedge[] = {c, s + across, s - across};
    const QRectF spanned = QRectF(s, c).normalized();
    QLinearGradient fill(QPointF(spanned.left(), 0), QPointF(spanned.right(), 0));
    fill.setColorAt(0, platform::ui::withAlpha(sun, 0.3));
    fill.setColorAt(1, platform::ui::withAlpha(sun, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPolygon(wedge, 3);
  }

  // 4. The move path.
  const QPen pathPen(platform::ui::withAlpha(dimColor, cameraMove == CameraMove::follow ? 0.35 : 0.3), 1.5);
  const QColor arrowColour = platform::ui::withAlpha(dimColor, 0.45);
  const QRectF pathCircle(c.x() - rho, c.y() - rho, 2 * rho, 2 * rho);
  switch (cameraMove) {
    case CameraMove::follow: {
      const double b = screenAngle(endBearing);
      const QPointF d = direction(b);
      for (const double f : {0.35, 0.55, 0.75}) drawArrowHead(painter, c + f * rho * d, b, 1, arrowColour);
      painter.setPen(pathPen);
      painter.drawLine(c - 0.25 * rho * d, c + 0.8 * rho * d);
      break;
    }
    case CameraMove::orbit: {
      drawDashedArc(painter, pathCircle, pathPen, -kPi / 2, 2 * kPi);
      // The same angle as in photographer(), so the arrowhead travels with the camera.
      const double phi = 2 * kPi * progress - kPi / 2;
      drawArrowHead(painter, c + rho * direction(phi), phi, 1, arrowColour);
      break;
    }
    case CameraMove::position: {
      // The sign decides both which way the dashes run and which way the arrowhead points.
      const double delta = radians(turnDegrees(startBearing, endBearing));
      drawDashedArc(painter, pathCircle, pathPen, screenAngle(startBearing), delta);
      const double b = screenAngle(endBearing);
      drawArrowHead(painter, c + rho * direction(b), b, delta >= 0 ? 1 : -1, arrowColour);
      break;
    }
  }

  // 5. The Sun marker, faint at night.
  const double k = lit ? 1 : 0.3;
  if (sunAltitude >= 0) {
    painter.setPen(QPen(platform::ui::withAlpha(sun, 0.5 * k), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int j = 0; j < 8; ++j) {
      const QPointF ray = direction(j * kPi / 4);
      // Drawn before the disc, whose radius of 8 covers the inner end of the ray.
      painter.drawLine(s + 7 * ray, s + 12 * ray);
    }
  }
  fillCircle(painter, s, 8, platform::ui::withAlpha(sun, k));
  painter.setFont(painterFont(painter, 7.5, QFont::DemiBold));
  drawCentredLabel(painter, lit ? QStringLiteral("日") : QStringLiteral("夜"), s, platform::ui::withAlpha(Qt::white, 0.9 * k));

  // 6. The person.
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(inkColor, 0.8));
  // Reaches from 5 above the centre to 9 below it; the head, drawn next, overlaps its top by 3.
  painter.drawEllipse(QRectF(c.x() - 5, c.y() + 2 - 7, 10, 14));
  fillCircle(painter, c + QPointF(0, -7), 5, inkColor);
  painter.setFont(painterFont(painter, 8, QFont::DemiBold));
  drawCentredLabel(painter, QStringLiteral("人物"), c + QPointF(0, 15), dimColor);

  // 7. The photographer's camera, and its label where the move ends.
  const Photographer camera = photographer(size);
  const QColor body = camera.highlighted ? accentColor : dimColor;
  const QPointF q = camera.position;
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(body, 0.9));
  painter.drawRoundedRect(QRectF(q.x() - 9, q.y() - 6.5, 18, 13), 3, 3);
  fillCircle(painter, q, 4.5, platform::ui::withAlpha(surfaceColor, 0.75));
  fillCircle(painter, q, 3, body);
  painter.setFont(painterFont(painter, 7.5, QFont::DemiBold));
  drawCentredLabel(painter, QStringLiteral("摄影师"), bearingPoint(size, endBearing, rho + 17), body);
  painter.restore();
}

// A new field that changes the picture has to be compared here too, or a change in it alone goes
// unreported.
bool ShootingPlanPainter::shouldRepaint(const ShootingPlanPainter& old) const {
  return progress != old.progress || sunAzimuth != old.sunAzimuth || sunAltitude != old.sunAltitude ||
         endBearing != old.endBearing || startBearing != old.startBearing || cameraMove != old.cameraMove;
}

}  // namespace orvane::planning
