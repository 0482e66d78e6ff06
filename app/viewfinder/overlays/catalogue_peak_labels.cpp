/*
 * Turns the catalogue's ranked peaks into marks on the overlay: each candidate direction goes
 * through the lens projection, and those landing inside the view get a triangle and a label. The
 * count of drawn peaks decides whether the credit line appears and is also the return value.
 * Painter changes stay between save and restore, so the caller's pen, brush and hints survive.
 */
#include "viewfinder/overlays/catalogue_peak_labels.h"

#include <QColor>
#include <QPainter>
#include <QPolygonF>

#include "common/format/length_formatters.h"
#include "viewfinder/overlays/sky_label.h"
#include "viewfinder/painter/core/label_footprint.h"
#include "viewfinder/peaks/peak_catalogue.h"

namespace orvane::viewfinder {
namespace {

const QColor kPeakColour(255, 255, 255, 230);
constexpr double kMarkSize = 6;
constexpr double kCreditFontSize = 10;

}  // namespace

int paintCataloguePeakLabels(QPainter& painter, const QWidget* view, QSizeF viewSize, const LensProjectionState& state,
                             double latitude, double longitude, double eyeHeight, std::function<void()> repaint,
                             PeakCatalogue& catalogue) {
  const auto candidates = catalogue.peakCandidatesAt(latitude, longitude, eyeHeight, std::move(repaint));
  const bool us = common::usesImperialUnits();
  int drawn = 0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const PeakCandidate& candidate : candidates) {
    const auto point =
        projectSkyToScreen(state, viewSize.width(), viewSize.height(), candidate.bearing, candidate.elevationAngle);
    // The projection can yield no point, so that is tested before the coordinates are read. A
    // point exactly on the view's edge still counts as inside.
    if (!point || point->x < 0 || point->x > viewSize.width() || point->y < 0 || point->y > viewSize.height()) continue;
    const QPointF top(point->x, point->y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPeakColour);
    // The triangle's tip marks the peak and its body hangs below: a tip at (100, 200) has base
    // corners (97, 206) and (103, 206), and the label is anchored at (100, 188).
    painter.drawPolygon(QPolygonF{top, top + QPointF(-kMarkSize / 2, kMarkSize), top + QPointF(kMarkSize / 2, kMarkSize)});
    drawSkyLabel(painter, view,
                 QString::fromStdString(peakLabelText(candidate.peak.name, candidate.peak.elevation, us)),
                 SkyLabelAnchor::centre, kPeakColour, top - QPointF(0, 2 * kMarkSize));
    ++drawn;
  }
  if (drawn > 0) {
    drawSkyLabel(painter, view, QString::fromUtf8(kPeakDataCredit), SkyLabelAnchor::right, kPeakColour,
                 QPointF(8, viewSize.height() - 12), kCreditFontSize);
  }
  painter.restore();
  return drawn;
}

}  // namespace orvane::viewfinder
