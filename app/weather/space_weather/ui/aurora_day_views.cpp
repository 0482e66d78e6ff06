#include "weather/space_weather/ui/aurora_day_views.h"

#include <algorithm>

#include "weather/cards/core/kp_colour.h"

namespace orvane::weather {

void paintAuroraCellMark(QPainter& painter, const QRectF& box, const GeomagneticDay* day) {
  if (!day || day->kp.empty()) return;
  // The day's Kp slots as bars, as high as their value is of 9.
  const std::size_t slotCount = day->kp.size();
  // A forecast of the day's Kp alone is one narrow bar, the eight slots of a
  // day fill up to 30 px.
  const double width = slotCount == 1 ? 8.0 : std::min(box.width() - 6, 30.0);
  const QRectF chart(box.center().x() - width / 2, box.top(), width, box.height());
  const double slotWidth = chart.width() / static_cast<double>(slotCount);
  painter.setRenderHint(QPainter::Antialiasing);
  for (std::size_t j = 0; j < slotCount; ++j) {
    const auto& kp = day->kp[j];
    if (!kp) continue;
    const double height = std::max(1.5, chart.height() * std::clamp(*kp, 0.0, 9.0) / 9.0);
    QColor colour = QColor::fromRgba(kpColour(*kp));
    if (day->isForecast) colour.setAlphaF(0.55);
    painter.fillRect(QRectF(chart.left() + static_cast<double>(j) * slotWidth + 0.5, chart.bottom() - height,
                            slotWidth - 1, height),
                     colour);
  }
}

}  // namespace orvane::weather
