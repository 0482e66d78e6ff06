#include "common/widgets/painters/daylight_strip_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/painters/canvas_painting.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using base::DateTime;
using base::Duration;

namespace {

constexpr std::int64_t kMicrosPerMinute = 60'000'000;
constexpr std::int64_t kMicrosPerHour = 60 * kMicrosPerMinute;

DateTime sameKind(const DateTime& like, std::int64_t year, int month, int day, int hour) {
  return like.isUtc() ? DateTime::utc(year, month, day, hour) : DateTime::local(year, month, day, hour);
}

}  // namespace

std::vector<DateTime> daylightStripTicks(const DateTime& start, const DateTime& end) {
  std::vector<DateTime> ticks;
  const std::int64_t spanHours = std::max<std::int64_t>(1, end.difference(start).inMicroseconds() / kMicrosPerHour);
  const int step = spanHours <= 4 ? 1 : spanHours <= 8 ? 2 : 3;
  DateTime tick = sameKind(start, start.year(), start.month(), start.day(), start.hour());
  if (tick.isBefore(start)) tick = tick.add(Duration::hours(1));
  while (!tick.isAfter(end)) {
    if (ticks.empty() || std::abs(tick.hour() - start.hour()) % step == 0) ticks.push_back(tick);
    tick = tick.add(Duration::hours(1));
  }
  if (ticks.empty() || end.difference(ticks.back()).inMicroseconds() >= 31 * kMicrosPerMinute) ticks.push_back(end);
  return ticks;
}

void DaylightStripPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  if (zoneSamples.empty() || !end.isAfter(start)) return;
  const auto& colors = platform::ui::Theme::of(context).colors();
  const QRectF bar(0, 30, size.width(), 8);
  const Duration offset = zoneSamples.front().first.difference(zoneSamples.front().second);
  const std::int64_t halfHours = end.difference(start).inMicroseconds() / (30 * kMicrosPerMinute);
  const int steps = static_cast<int>(std::clamp<std::int64_t>(halfHours, 8, 96));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintDaylightGradient(painter, bar, end.subtract(offset), start.subtract(offset), latitude, longitude, true, steps);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(bar, 8, 8);

  QFont font = platform::ui::Theme::of(context).font();
  font.setPixelSize(std::max(1, qRound(0.72 * baseFontSize)));
  font.setWeight(QFont::DemiBold);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  const double span = static_cast<double>(end.difference(start).inMicroseconds());
  for (const DateTime& tick : daylightStripTicks(start, end)) {
    const double x =
        std::clamp(static_cast<double>(tick.difference(start).inMicroseconds()) / span, 0.0, 1.0) * size.width();
    painter.setPen(QPen(withOpacity(colors.border, 0.8), 1));
    painter.drawLine(QPointF(x, 42), QPointF(x, 47));
    if (!tickLabel) continue;
    const QString label = tickLabel(tick);
    const double w = metrics.horizontalAdvance(label);
    // A label wider than the strip starts at its left edge.
    const double left = std::max(0.0, std::min(x - w / 2, size.width() - w));
    painter.setPen(colors.dimText);
    painter.drawText(QPointF(left, 51 + metrics.ascent()), label);
  }
  painter.restore();
}

}  // namespace orvane::common::widgets
