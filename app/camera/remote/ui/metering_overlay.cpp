/*
 * Draws up to two rings over the live view from positions given as fractions of the widget.
 * setSpots stores the new values and asks for a repaint when they count as changed; paintEvent
 * then scales them to the current size, so a resize needs no new spots.
 */
#include "camera/remote/ui/metering_overlay.h"

#include <QPainter>
#include <algorithm>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::camera {

namespace {

// A ring never shrinks below this, so a point-like spot stays visible.
constexpr double kMinRadius = 6;

}  // namespace

MeteringOverlay::MeteringOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("meteringOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void MeteringOverlay::setSpots(std::optional<DetectedSpot> spot, std::optional<SpotReading> reading) {
  // Must come before the assignments, which overwrite the old values it compares with. The new
  // values are stored even when nothing counts as changed, so a later repaint for another reason
  // uses the latest.
  const bool changed = meteringOverlayChanged(spot, reading, spot_, reading_);
  spot_ = spot;
  reading_ = reading;
  if (!changed) return;
  ++repaintsAsked_;
  update();
}

void MeteringOverlay::paintEvent(QPaintEvent*) {
  if (!spot_ && !reading_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Radii are fractions of the shorter side, which keeps the rings round: in 400 by 300 a radius
  // of 0.1 gives 30 px, while 0.01 gives 3 and is raised to 6.
  const double side = std::min(width(), height());
  if (spot_) {
    const QPointF centre(spot_->x * width(), spot_->y * height());
    const double radius = std::max(kMinRadius, spot_->radius * side);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
  }
  if (reading_) {
    const QColor accent = common::toQColor(common::currentPalette().accent);
    const QPointF centre(reading_->x * width(), reading_->y * height());
    const double radius = std::max(kMinRadius, reading_->radius * side);
    painter.setPen(QPen(accent, 2));
    painter.drawEllipse(centre, radius, radius);
    // Each arm reaches half the radius from the centre, so the cross stays clear of its ring.
    painter.drawLine(centre - QPointF(radius / 2, 0), centre + QPointF(radius / 2, 0));
    painter.drawLine(centre - QPointF(0, radius / 2), centre + QPointF(0, radius / 2));
  }
}

}  // namespace orvane::camera
