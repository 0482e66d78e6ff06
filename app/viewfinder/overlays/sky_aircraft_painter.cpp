/*
 * Draws live aircraft on the sky overlay as turned plane outlines with labels, plus trails in
 * transit mode. The items are sorted by distance, and each direction is projected to the screen
 * before anything is drawn. Trails are painted in a first pass so that the planes and labels of
 * the second lie on top. The sort order also sets label priority: the nearest aircraft claims its
 * space first.
 */
#include "viewfinder/overlays/sky_aircraft_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/format/core/color_ramps.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/painters/core/canvas_geometry.h"
#include "viewfinder/overlays/core/sky_aircraft_labels.h"
#include "viewfinder/sky/panorama_capture.h"

namespace orvane::viewfinder {

namespace {

constexpr double kGlyphSize = 24;
constexpr double kLabelFontSize = 11;
// Measured from the aircraft's centre: the glyph reaches 12 px from there, so the label position
// lies 2 px beyond it.
constexpr double kLabelDrop = 14;
constexpr int kTrailAlpha = 120;

std::optional<QPointF> project(const SkyAircraftScene& scene, QSizeF size, double azimuth, double altitude) {
  // Altitudes below the horizon are raised to 0, so such a point is placed on the horizon line
  // instead of under it.
  const auto point = projectSkyToScreen(scene.projection, size.width(), size.height(), azimuth, std::max(altitude, 0.0));
  if (!point) return std::nullopt;
  return QPointF(point->x, point->y);
}

// A plane seen from above, nose along +x, `size` long.
void paintPlaneOutline(QPainter& painter, QPointF at, double heading, double size, const QColor& colour) {
  // Coordinates are fractions of the half length: at size 24 the nose is at x = 12, the tail at
  // -12 and the wing tips at y = ±10.8.
  const double s = size / 2;
  QPainterPath plane;
  plane.moveTo(s, 0);
  plane.lineTo(0.1 * s, 0.12 * s);
  plane.lineTo(-0.1 * s, 0.9 * s);
  plane.lineTo(-0.3 * s, 0.9 * s);
  plane.lineTo(-0.3 * s, 0.15 * s);
  plane.lineTo(-0.75 * s, 0.12 * s);
  plane.lineTo(-0.95 * s, 0.4 * s);
  plane.lineTo(-1.0 * s, 0.4 * s);
  plane.lineTo(-0.9 * s, 0);
  plane.lineTo(-1.0 * s, -0.4 * s);
  plane.lineTo(-0.95 * s, -0.4 * s);
  plane.lineTo(-0.75 * s, -0.12 * s);
  plane.lineTo(-0.3 * s, -0.15 * s);
  plane.lineTo(-0.3 * s, -0.9 * s);
  plane.lineTo(-0.1 * s, -0.9 * s);
  plane.lineTo(0.1 * s, -0.12 * s);
  plane.closeSubpath();
  painter.save();
  painter.translate(at);
  painter.rotate(heading * 180 / M_PI);
  painter.fillPath(plane, colour);
  painter.restore();
}

}  // namespace

void paintSkyAircraft(QPainter& painter, QSizeF size, const SkyAircraftScene& scene) {
  if (!scene.layerActive) return;
  // Pointers avoid copying labels and trails for the sort; they stay valid because the scene is
  // not changed during the paint.
  std::vector<const SkyAircraftItem*> items;
  for (const SkyAircraftItem& item : scene.items) items.push_back(&item);
  // A stable sort keeps equally distant aircraft in scene order, so their label priority does not
  // flip between paints of the same scene.
  std::stable_sort(items.begin(), items.end(),
                   [](const SkyAircraftItem* a, const SkyAircraftItem* b) { return a->distance < b->distance; });
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  if (scene.transitMode) {
    for (const SkyAircraftItem* item : items) {
      QColor colour = QColor::fromRgba(common::pickAltitudeColor(item->altitudeFeet));
      colour.setAlpha(kTrailAlpha);
      painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
      std::optional<QPointF> previous;
      for (const auto& [azimuth, altitude] : item->trail) {
        const std::optional<QPointF> point = project(scene, size, azimuth, altitude);
        if (point && previous && joinsSkyTrailPoints(previous->x(), previous->y(), point->x(), point->y(), w, h)) {
          painter.drawLine(*previous, *point);
        }
        // Stored even when empty, so the trail breaks at a point that cannot be projected: with A,
        // B, none, D, E only A-B and D-E can be drawn.
        previous = point;
      }
    }
  }

  // This scaled size serves the overlap boxes only; the label call below receives the unscaled
  // size together with the view.
  const double fontSize = kLabelFontSize * common::textScaleOf(scene.context);
  std::vector<SkyLabelBox> placed;
  for (const SkyAircraftItem* item : items) {
    const std::optional<QPointF> at = project(scene, size, item->azimuth, item->altitude);
    // Aircraft outside the extended bounds are skipped before labelling, so they take no label
    // space from visible ones.
    if (!at || !common::isWithinExtendedBounds(at->x(), at->y(), w, h)) continue;
    const std::optional<QPointF> ahead = project(scene, size, item->aheadAzimuth, item->aheadAltitude);
    // Screen y grows downwards, as QPainter's clockwise rotation expects: a point 10 px right and
    // 10 px below gives 45 degrees, nose to the lower right. Without a projected point ahead the
    // nose points right.
    const double heading = ahead ? std::atan2(ahead->y() - at->y(), ahead->x() - at->x()) : 0;
    const QColor colour = QColor::fromRgba(common::pickAltitudeColor(item->altitudeFeet));
    paintPlaneOutline(painter, *at, heading, kGlyphSize, colour);

    // During a panorama capture the planes are still painted, but not their labels.
    if (panoramaCaptureInProgress()) continue;
    const std::string text = skyAircraftLabelText(item->label, item->altitudeFeet, scene.usUnits);
    const SkyLabelBox box = skyAircraftLabelBox(at->x(), at->y(), text.size(), fontSize);
    // A rejected label is not recorded, so it cannot block the labels of aircraft farther away.
    if (skyLabelOverlaps(box, placed)) continue;
    placed.push_back(box);
    common::paintTextLabel(painter, scene.context, QString::fromStdString(text), common::LabelAlignment::centre,
                           colour, at->x(), at->y() + kLabelDrop, kLabelFontSize);
  }
  painter.restore();
}

}  // namespace orvane::viewfinder
