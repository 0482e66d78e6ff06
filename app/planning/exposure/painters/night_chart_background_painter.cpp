/*
 * Tints the dark part of a night chart and draws a dashed line at each end that is known.
 * Fractions are clamped to the box, and a missing one extends the tint to that side without a line
 * there.
 */
#include "planning/exposure/painters/night_chart_background_painter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::withAlpha;

void NightChartBackgroundPainter::paint(QPainter& painter, const QSizeF& size) const {
  if (!duskFraction && !dawnFraction) return;
  const double width = size.width();
  const auto xOf = [&](double fraction) { return std::clamp(fraction, 0.0, 1.0) * width; };
  const double left = duskFraction ? xOf(*duskFraction) : 0.0;
  const double right = dawnFraction ? xOf(*dawnFraction) : width;
  painter.save();
  // Edges on whole pixels keep the tint's sides crisp; the lines sit on them.
  painter.setRenderHint(QPainter::Antialiasing, false);
  // When dusk is not before dawn the tint is left out, but the lines are still drawn.
  if (right > left)
    painter.fillRect(QRectF(left, 0, right - left, size.height()), withAlpha(markColour, kNightChartDarkTintOpacity));
  QPen edge(withAlpha(markColour, kNightChartDarkEdgeOpacity), 1, Qt::DashLine);
  painter.setPen(edge);
  for (const std::optional<double>& fraction : {duskFraction, dawnFraction}) {
    if (!fraction) continue;
    // A fraction of 1 would fall just past the last pixel column; in a box 300 wide the line goes
    // to 299.
    const double x = std::min(xOf(*fraction), width - 1);
    painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
  }
  painter.restore();
}

}  // namespace orvane::planning
