#include "common/widgets/painters/day_chart_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <optional>
#include <utility>
#include <vector>

#include "common/context/planning_dates.h"
#include "common/context/sun_event_timeline.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/core/sky_chart_geometry.h"
#include "common/widgets/painters/sky_chart_painting.h"

namespace orvane::common::inline widgets {

namespace {

constexpr double kTop = 50;
constexpr std::size_t kValuesPerSample = 4;
constexpr int kMinutesPerSample = 10;

// Sun and Moon dots every 20 minutes while the body is up.
void paintAltitudeDots(QPainter& painter, const std::vector<double>& samples, std::size_t valueIndex, double width,
                       const QColor& color) {
  std::vector<QPointF> dots;
  const std::size_t count = samples.size() / kValuesPerSample;
  for (std::size_t i = 0; i < count; i += 2) {
    const double altitude = samples[i * kValuesPerSample + valueIndex];
    if (!(altitude >= 0)) continue;
    const double fraction = static_cast<double>(i) * kMinutesPerSample / (24 * 60);
    if (const std::optional<double> x = dayChartX(fraction, width)) dots.emplace_back(*x, chartAltitudeY(altitude));
  }
  paintChartDots(painter, dots, 1, color);
}

}  // namespace

void DayChartPainter::paint(QPainter& painter, QSizeF size, const QWidget* /*context*/) const {
  const std::vector<double>& samples = timeline.daySamples();
  if (samples.size() < kValuesPerSample) return;
  const double width = size.width();
  const ThemePalette& palette = currentPalette();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(0, kTop);

  paintAltitudeDots(painter, samples, 0, width, toQColor(palette.sun));
  paintAltitudeDots(painter, samples, 2, width, toQColor(palette.moon));

  // The band runs from the Sun's first altitude through each twilight edge to its last.
  std::vector<std::pair<double, double>> stops{{0, samples[0]}};
  for (const DayEvent& event : timeline.twilightSlots()) {
    if (event.isEmpty()) continue;
    const double fraction = dayFractionOf(event.time) / kDayChartEndFraction;
    if (fraction > 0 && fraction <= 1) stops.emplace_back(fraction, event.altitude);
  }
  stops.emplace_back(1, samples[samples.size() - kValuesPerSample]);
  paintSkyBand(painter, QRectF(0, kChartBandTop, width, kChartBandBottom - kChartBandTop), std::move(stops));

  std::vector<QPointF> eventDots;
  for (const TimelineSlot slot :
       {TimelineSlot::astronomicalRise, TimelineSlot::astronomicalSet, TimelineSlot::sunrise, TimelineSlot::sunset,
        TimelineSlot::goldenRise, TimelineSlot::goldenSet, TimelineSlot::civilRise, TimelineSlot::civilSet,
        TimelineSlot::nauticalRise, TimelineSlot::nauticalSet, TimelineSlot::moonrise, TimelineSlot::moonset}) {
    const DayEvent& event = timeline.slot(slot);
    if (event.isEmpty()) continue;
    if (const std::optional<double> x = dayChartX(dayFractionOf(event.time), width)) {
      eventDots.emplace_back(*x, kChartBandMiddle);
    }
  }
  paintChartDots(painter, eventDots, 1, kChartEventGrey);

  // Leaders from the listed events down to the slots of the event row.
  std::vector<std::optional<double>> xs;
  for (const DayEvent& event : timeline.riseSetEvents()) {
    const double fraction = dayFractionOf(event.time);
    xs.push_back(fraction < 0 ? std::nullopt : std::optional<double>(fraction / kDayChartEndFraction * width));
  }
  QPen line(kChartEventGrey, 1);
  line.setCapStyle(Qt::RoundCap);
  std::vector<QPointF> ends;
  for (const std::optional<EventLeader>& leader : eventLeaders(xs, width)) {
    if (!leader) continue;
    QPainterPath path;
    path.moveTo(leader->eventX, kLeaderTop);
    if (leader->straight) {
      path.lineTo(leader->eventX, kLeaderBottom);
      ends.emplace_back(leader->eventX, kLeaderBottom);
    } else {
      path.lineTo(leader->eventX, leader->bendY);
      path.lineTo(leader->slotX, leader->bendY);
      path.lineTo(leader->slotX, kLeaderBottom);
      ends.emplace_back(leader->slotX, kLeaderBottom);
    }
    painter.strokePath(path, line);
  }
  paintChartDots(painter, ends, 3, kChartEventGrey);
  painter.restore();
}

}  // namespace orvane::common::widgets
