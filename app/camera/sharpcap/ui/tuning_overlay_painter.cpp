/*
 * Draws the tuning overlay in three layers: shaded tiles, the slope arrow and the disc outline.
 * The status goes through offBandGradient on every paint, and the fit supplies both the shading
 * and the arrow; when there is none, only the outline is drawn. Everything is scaled from frame
 * pixels to the painter's size.
 */
#include "camera/sharpcap/ui/tuning_overlay_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "camera/sharpcap/core/off_band_gradient.h"

namespace orvane::camera {

namespace {

const QColor kOffBandOrange = QColor::fromRgb(0xFF, 0x57, 0x22);
constexpr double kShortestSlope = 0.15;
constexpr double kOutlineAlpha = 138.0 / 255.0;

// The arrow along the off-band slope: its length grows with the slope, up to
// 0.8 of the disc's radius.
void paintOffBandArrow(QPainter& painter, const OffBandFit& fit, QPointF centre, double radius) {
  const double m = std::hypot(fit.gx, fit.gy);
  // A short slope has no meaningful direction, so no arrow is drawn. Otherwise a slope of 0.5
  // reaches 0.4 of the radius, and slopes of 1 or more stop at 0.8.
  if (m < kShortestSlope) return;
  const double a = std::atan2(fit.gy, fit.gx);
  const QPointF direction(std::cos(a), std::sin(a));
  const QPointF normal(-std::sin(a), std::cos(a));
  const QPointF tip = centre + direction * (radius * std::min(m, 1.0) * 0.8);
  painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre, tip);
  // The two barbs go back 14 and out 8 to either side of the tip. These are painter units, so the
  // head keeps its size whatever the frame scale.
  painter.drawLine(tip, tip - 14 * direction + 8 * normal);
  painter.drawLine(tip, tip - 14 * direction - 8 * normal);
}

}  // namespace

void TuningOverlayPainter::paint(QPainter& painter, QSizeF size) const {
  if (!status || !status->ready) return;
  const double width = status->width >= 1 ? status->width : frameWidth;
  const double height = status->height >= 1 ? status->height : frameHeight;
  if (width < 1 || height < 1) return;
  const double sx = size.width() / width;
  const double sy = size.height() / height;
  const std::optional<OffBandFit> fit = offBandGradient(*status);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (fit) {
    const double t = status->tileSize;
    for (int j = 0; j < status->tilesY; ++j) {
      for (int i = 0; i < status->tilesX; ++i) {
        // Row-major, matching the index that offBandGradient splits into column and row. The cast
        // comes first so that the product is not computed in int.
        const std::size_t index = static_cast<std::size_t>(j) * status->tilesX + i;
        // The fit covers only tiles with an entry in both lists, which can be fewer than tilesX
        // times tilesY.
        if (index >= fit->values.size()) break;
        const std::optional<double>& value = fit->values[index];
        // The plane is negative on the other side of the disc centre, and those tiles stay
        // unshaded.
        if (!value || *value <= 0) continue;
        QColor shade = kOffBandOrange;
        // Opacity is half the value and stops at 0.5, so the image shows through: 0.6 gives 0.3,
        // and 3 gives 0.5.
        shade.setAlphaF(static_cast<float>(std::clamp(*value, 0.0, 1.0) * 0.5));
        painter.fillRect(QRectF(QPointF(i * t * sx, j * t * sy), QPointF((i + 1) * t * sx, (j + 1) * t * sy)), shade);
      }
    }
  }
  const QPointF centre(status->discCenterX * sx, status->discCenterY * sy);
  const double radius = status->discRadius * sx;
  if (fit) paintOffBandArrow(painter, *fit, centre, radius);
  QColor outline(Qt::white);
  outline.setAlphaF(static_cast<float>(kOutlineAlpha));
  painter.setPen(QPen(outline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

}  // namespace orvane::camera
