/*
 * Computes the disc's height at the scene for given sky positions and wraps it as an icon painter
 * for the action bar.
 */
#include "map/selection/ui/disc_size_label.h"

#include <QPainter>

#include "common/context/planning_context.h"
#include "common/context/sky_body_positions.h"
#include "common/format/length_formatters.h"
#include "map/selection/ui/readout_text.h"

namespace orvane::map {

QString DiscSizeLabel::text(const common::SkyBodyPositions& positions) const {
  const common::DiscCoverage coverage =
      common::bodyDiscCoverage(camera, scene, sun ? common::DiscBody::sun : common::DiscBody::moon, positions);
  return QString::fromStdString(common::formatHeight(coverage.height, 0));
}

SheetActionIconPainter DiscSizeLabel::iconPainter() const {
  // Captures a copy of the label, so the painter stays usable after the original is gone.
  return [label = *this](QPainter& painter, const QRectF& box, const QColor& colour) {
    QFont font = painter.font();
    font.setBold(true);
    paintReadoutText(painter, box, label.text(common::PlanningContext::instance().skyBodyPositions()), colour, font);
  };
}

}  // namespace orvane::map
