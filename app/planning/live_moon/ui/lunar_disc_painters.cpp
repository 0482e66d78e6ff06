/*
 * Paints round Moon pictures in three sizes of detail: the large surface disc, a landmark
 * thumbnail and a phase icon. Each fits its drawing to the shorter side of the given size and
 * centres it. The surface and the icon first fill a plain disc and then let MoonPhasePainter lay
 * the night side over it, so that order matters; the thumbnail has no shading. Painter state is
 * saved and restored around each drawing.
 */
#include "planning/live_moon/ui/lunar_disc_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "base/angle_math.h"
#include "common/widgets/painters/moon_phase_painter.h"

namespace orvane::planning {

namespace {

constexpr double kSurfaceDiscShare = 0.92;
constexpr double kThumbnailDiscFactor = 4.7;

// Leaves its pen and brush set on the painter, so callers wrap it in save and restore. drawEllipse
// takes radii, hence the halved diameter.
void fillDisc(QPainter& painter, QPointF centre, double diameter, QColor colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

}  // namespace

void LunarSurfacePainter::paint(QPainter& painter, QSizeF size) const {
  if (!snapshot) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(size.width(), size.height());
  // The disc is placed in coordinates of the full size, before the origin moves. For 300 × 200 the
  // side is 200: the disc is 184 across at (150, 100), and the shading's origin then moves to (50,
  // 0).
  fillDisc(painter, QPointF(size.width() / 2, size.height() / 2), kSurfaceDiscShare * side,
           QColor::fromRgba(0xFFD2D2D2u));
  // The shading is laid over the square, centred in it.
  painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
  const common::MoonPhasePainter shade{.radiusFactor = 0.5,
                                       .phaseAngle = snapshot->phaseAngle,
                                       .brightLimbAngle =
                                           vivizShadow ? vivizShadow->rotation : snapshot->brightLimbForDrawing,
                                       .eclipseShadow = vivizShadow,
                                       .shadowColour = QColor::fromRgba(0xE607080Cu),
                                       .terminatorSoftness = 0.008,
                                       .adjustShadowAlpha = true};
  shade.paint(painter, QSizeF(side, side));
  painter.restore();
}

bool LunarSurfacePainter::shouldRepaint(const LunarSurfacePainter& old) const {
  // With a snapshot missing, the pointers decide: two nulls need no repaint, one null does.
  // Otherwise values are compared, so a new object for the same time and place does not repaint.
  if (!snapshot || !old.snapshot) return snapshot != old.snapshot;
  return snapshot->time != old.snapshot->time || snapshot->latitude != old.snapshot->latitude ||
         snapshot->longitude != old.snapshot->longitude;
}

void LandmarkThumbnailPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(size.width(), size.height());
  const QPointF centre(size.width() / 2, size.height() / 2);
  QPainterPath clip;
  clip.addEllipse(centre, side / 2, side / 2);
  // The clip stays in force until restore, so it also trims the oversized disc. That disc's radius
  // is 2.35 × the side against 0.5 × for the clip, so its colour fills the whole circle.
  painter.setClipPath(clip);
  painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(0xFF080A10u));
  // The landmark sits at the centre of a disc far larger than the thumbnail.
  fillDisc(painter, centre, kThumbnailDiscFactor * side, QColor::fromRgba(0xFF6F737Cu));
  painter.restore();
}

double PhaseIconPainter::phaseAngle() const {
  // A target of 0° gives 180 and 90° gives 90, while 270° gives −90, which the floor modulo wraps
  // to 270. Without an entry the angle is 0.
  return entry ? base::floorModulo(180.0 - entry->targetDegrees, 360.0) : 0.0;
}

void PhaseIconPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(size.width(), size.height());
  painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
  fillDisc(painter, QPointF(side / 2, side / 2), side, QColor::fromRgba(0xFFB6BAC5u));
  const common::MoonPhasePainter shade{.radiusFactor = 0.5,
                                       .phaseAngle = phaseAngle(),
                                       .brightLimbAngle = 0,
                                       .shadowColour = QColor::fromRgba(0xF207080Cu),
                                       .terminatorSoftness = 0,
                                       .adjustShadowAlpha = false};
  shade.paint(painter, QSizeF(side, side));
  painter.restore();
}

}  // namespace orvane::planning
