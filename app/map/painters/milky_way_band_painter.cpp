/*
 * Walks the samples once, projects each to the screen and draws a disc whose size and blend depend
 * on its galactic longitude alone, remembering the largest disc for the return value.
 */
#include "map/painters/milky_way_band_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::map {

std::optional<QPointF> paintMilkyWayBand(QPainter& painter, const std::vector<double>& samples, int alpha,
                                         const std::function<std::optional<QPointF>(double, double)>& project,
                                         const std::function<bool(QPointF)>& keep) {
  // An odd trailing value is dropped, and fewer than two values draw nothing.
  const std::size_t count = samples.size() / 2;
  if (count == 0) return std::nullopt;
  const auto& palette = common::currentPalette();
  const QColor core = common::toQColor(palette.milkyWayCore);
  const QColor band = common::toQColor(palette.milkyWay);
  const int a = std::clamp(alpha, 0, 255);
  const double step = 360.0 / double(count);
  std::optional<QPointF> largestAt;
  double largest = -1;
  painter.save();
  painter.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < count; ++i) {
    // Samples store azimuth first but project takes altitude first, hence the swapped indices.
    const auto point = project(samples[2 * i + 1], samples[2 * i]);
    if (!point || !keep(*point)) continue;
    // With 36 samples the step is 10°, so i = 35 gives 350, which becomes -10.
    double longitude = double(i) * step;
    if (longitude > 180) longitude -= 360;
    // The negative side fades faster: longitudes 25 and -15 both give f = 0.5 and a radius of 10.
    const double f = longitude >= 0 ? std::min(1.0, longitude / 50) : std::min(1.0, -longitude / 30);
    const double radius = 16 - 12 * f;
    QColor colour = QColor::fromRgbF(float(core.redF() + (band.redF() - core.redF()) * f),
                                     float(core.greenF() + (band.greenF() - core.greenF()) * f),
                                     float(core.blueF() + (band.blueF() - core.blueF()) * f));
    colour.setAlpha(a);
    painter.setBrush(colour);
    painter.drawEllipse(*point, radius, radius);
    // The strict comparison lets the first of several equal discs win.
    if (radius > largest) {
      largest = radius;
      largestAt = *point;
    }
  }
  painter.restore();
  return largestAt;
}

}  // namespace orvane::map
