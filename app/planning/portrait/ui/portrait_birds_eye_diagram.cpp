#include "planning/portrait/ui/portrait_birds_eye_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "planning/exposure/painters/framing_simulation_painter.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kHeight = 168;
constexpr double kRadius = 14;

// The point at `bearing` (degrees from north, clockwise) and `distance` from `centre`, north up.
QPointF atBearing(QPointF centre, double bearing, double distance) {
  const double r = bearing * std::numbers::pi / 180.0;
  return {centre.x() + distance * std::sin(r), centre.y() - distance * std::cos(r)};
}

}  // namespace

PortraitBirdsEyeDiagram::PortraitBirdsEyeDiagram(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(inputs), loop_(std::chrono::milliseconds(3000), [this] { onFrame(); }) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PortraitBirdsEyeDiagram::onFrame() {
  // Only a change of the travelling camera needs paint.
  if (loop_.progress() != paintedProgress_) update();
}

void PortraitBirdsEyeDiagram::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const double t = loop_.progress();
  paintedProgress_ = t;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath clip;
  clip.addRoundedRect(box, kRadius, kRadius);
  painter.setClipPath(clip);
  painter.fillRect(box, colors.surfaceAlt);

  const QPointF centre = box.center();
  const double reach = std::min(box.width(), box.height()) * 0.36;
  // The ring the photographer walks on and the subject in the middle.
  QColor ring = colors.dimText;
  ring.setAlphaF(0.35);
  painter.setPen(QPen(ring, 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, reach, reach);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.text);
  painter.drawEllipse(centre, 6, 6);

  // The Sun beyond the ring, dimmed once it has set.
  const bool sunUp = inputs_.sunAltitude >= 0;
  const QPointF sun = atBearing(centre, inputs_.sunAzimuth, reach * 1.22);
  QColor rays = QColor(0xFF, 0xB3, 0x47);
  rays.setAlphaF(sunUp ? 0.55 : 0.25);
  painter.setPen(QPen(rays, 2, Qt::DotLine));
  painter.drawLine(sun, centre);
  painter.setPen(Qt::NoPen);
  painter.setBrush(sunUp ? QColor(0xFF, 0xB3, 0x47) : colors.dimText);
  painter.drawEllipse(sun, 7, 7);

  // The path between the bearings: an arc, a full circle for an orbit.
  const double start = inputs_.startBearing;
  const double end = inputs_.endBearing;
  painter.setPen(QPen(colors.accent, 2));
  painter.setBrush(Qt::NoBrush);
  const QRectF ringBox(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
  if (inputs_.move == CameraMove::orbit) {
    painter.drawEllipse(ringBox);
  } else {
    // Qt's arcs run counter-clockwise from east; bearings clockwise from north.
    const double from = 90 - start;
    const double turn = -std::remainder(end - start, 360.0);
    painter.drawArc(ringBox, static_cast<int>(from * 16), static_cast<int>(turn * 16));
  }

  // The camera: along the path, or walking outward with the subject on a follow move.
  const double bearing = framingViewAngle(start, end, inputs_.move, t);
  const double distance = inputs_.move == CameraMove::follow ? reach * (0.85 + 0.3 * t) : reach;
  const QPointF camera = atBearing(centre, bearing, distance);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.surface);
  painter.drawEllipse(camera, 11, 11);
  platform::ui::paintMaterialIcon(painter, QRectF(camera.x() - 8, camera.y() - 8, 16, 16), "photo_camera",
                                  colors.accent, 14);

  painter.setClipping(false);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, kRadius, kRadius);
}

}  // namespace orvane::planning
