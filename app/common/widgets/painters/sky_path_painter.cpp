#include "common/widgets/painters/sky_path_painter.h"

#include <QPainter>

#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/widgets/painters/core/sky_chart_geometry.h"
#include "common/widgets/painters/sky_chart_painting.h"

namespace orvane::common::inline widgets {

void SkyPathPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  if (!timeline.computed()) return;
  const double width = size.width();
  painter.save();
  painter.translate(0, 50);
  paintChartTimeMarker(painter, context, width, QRectF(0, kChartBandTop, width, kChartBandBottom - kChartBandTop),
                       positions, timeline.date(), [width](double fraction) { return dayChartX(fraction, width); },
                       false);
  painter.restore();
}

}  // namespace orvane::common::widgets
