#include "common/widgets/painters/milky_way_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/context/planning_dates.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/milky_way_chart_layout.h"
#include "common/widgets/painters/sky_chart_painting.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

constexpr double kShift = kNightChartShift;
constexpr std::size_t kValuesPerSample = 4;
constexpr std::size_t kCoreValuesPerSample = 2;
constexpr double kSampleFraction = 10.0 / (24 * 60);
constexpr double kDarkSky = -18;

bool hasChartData(const SunEventTimeline& timeline) {
  return timeline.computed() && timeline.daySamples().size() >= kValuesPerSample &&
         timeline.coreSamples().size() >= kValuesPerSample;
}

// The events at which the chart shows the Milky Way's shape.
bool showsShape(EventType type) {
  switch (type) {
    case EventType::AstronomicalRise:
    case EventType::AstronomicalSet:
    case EventType::MilkyWayVertical:
    case EventType::MilkyWayArchAt20:
    case EventType::MilkyWayArchAt40:
    case EventType::MilkyWayAt60:
    case EventType::MilkyWayReverseArchAt20:
    case EventType::MilkyWayReverseArchAt40:
    case EventType::MilkyWayReverseAt60:
    case EventType::MilkyWayCenterRise:
    case EventType::MilkyWayCenterSet:
      return true;
    default:
      return false;
  }
}

// The Sun's altitude (degrees) at a day fraction, from the nearest sample.
double sunAltitudeAt(const std::vector<double>& samples, double fraction) {
  const std::size_t count = samples.size() / kValuesPerSample;
  const auto i = static_cast<std::size_t>(std::clamp(std::lround(fraction / kSampleFraction), 0L,
                                                     static_cast<long>(count) - 1));
  return samples[i * kValuesPerSample];
}

// Whether a sample's day fraction lies in the morning (or evening) stretch.
bool inStretch(const NightStretches& stretches, double fraction, bool morning) {
  return morning ? fraction <= stretches.sunrise : fraction >= stretches.sunset && fraction <= stretches.end;
}

}  // namespace

void MilkyWayChartPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  if (!hasChartData(timeline)) return;
  const double width = size.width();
  const MilkyWayChartLayout layout(timeline, width, context);
  const NightStretches& s = layout.stretches;
  const auto& colors = platform::ui::Theme::of(context).colors();
  const ThemePalette& palette = currentPalette();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(0, kShift);

  if (layout.hasDaytime && layout.gap > 0) {
    const QFontMetricsF metrics(layout.daytimeFont);
    const double w = metrics.horizontalAdvance(layout.daytimeText);
    painter.setFont(layout.daytimeFont);
    painter.setPen(colors.dimText);
    const double top = 125 - metrics.height() / 2;
    painter.drawText(QPointF(s.morningEnd + (layout.gap - w) / 2, top + metrics.ascent()), layout.daytimeText);
  }

  // The Milky Way's shape at its notable events.
  QPen shapeLine(QColor::fromRgbF(0.8, 0.8, 0.8, 0.6), 1);
  shapeLine.setCapStyle(Qt::RoundCap);
  for (const bool morning : {true, false}) {
    for (const MilkyWayDayEvent& event :
         morning ? timeline.morningMilkyWayEvents() : timeline.eveningMilkyWayEvents()) {
      if (event.altitude < 0 || !showsShape(event.type) || event.arcPoints.size() < 7) continue;
      const double x = nightChartX(s, dayFractionOf(event.time), morning);
      painter.setPen(shapeLine);
      painter.drawLine(QPointF(x, chartAltitudeY(event.arcPoints[5].altitude) + 1), QPointF(x, kChartBandTop));
      paintCoreShape(painter, x, event.arcPoints, QColor::fromRgba(0x99CCCCCCu), QColor::fromRgba(0x99666666u));
    }
  }

  // Moon and core altitudes every 20 minutes of the night.
  const std::vector<double>& samples = timeline.daySamples();
  const std::vector<double>& core = timeline.coreSamples();
  std::vector<QPointF> moonDots;
  std::vector<QPointF> coreDots;
  for (std::size_t i = 0; i * kValuesPerSample < samples.size(); i += 2) {
    const double fraction = static_cast<double>(i) * kSampleFraction;
    for (const bool morning : {true, false}) {
      if (!inStretch(s, fraction, morning)) continue;
      const double x = nightChartX(s, fraction, morning);
      const double moon = samples[i * kValuesPerSample + 2];
      if (moon >= 0) moonDots.emplace_back(x, chartAltitudeY(moon));
      const std::size_t c = i * kCoreValuesPerSample;
      if (c < core.size() && core[c] >= 0 && samples[i * kValuesPerSample] <= kDarkSky) {
        coreDots.emplace_back(x, chartAltitudeY(core[c]));
      }
    }
  }
  paintChartDots(painter, moonDots, 1, toQColor(palette.moon));
  paintChartDots(painter, coreDots, 1, toQColor(palette.milkyWayCore));

  // The sky bands of the two stretches, from midnight to sunrise and from
  // sunset to midnight; under a polar night they meet at the Sun's altitude
  // there, which stays below the horizon.
  const double meeting = layout.hasDaytime ? 0.0 : sunAltitudeAt(samples, s.sunrise);
  const auto bandStops = [&](bool morning) {
    const double from = morning ? 0 : s.sunset;
    const double to = morning ? s.sunrise : s.end;
    std::vector<std::pair<double, double>> stops{{0, morning ? samples[0] : meeting}};
    for (const DayEvent& event : timeline.twilightSlots()) {
      if (event.isEmpty()) continue;
      const double fraction = dayFractionOf(event.time);
      if (to > from && fraction > from && fraction < to) stops.emplace_back((fraction - from) / (to - from), event.altitude);
    }
    stops.emplace_back(1, morning ? meeting : samples[samples.size() - kValuesPerSample]);
    return stops;
  };
  const double bandHeight = kChartBandBottom - kChartBandTop;
  if (s.morningEnd > 0) paintSkyBand(painter, QRectF(0, kChartBandTop, s.morningEnd, bandHeight), bandStops(true));
  if (s.eveningStart < width) {
    paintSkyBand(painter, QRectF(s.eveningStart, kChartBandTop, width - s.eveningStart, bandHeight), bandStops(false));
  }

  const bool atNight =
      paintChartTimeMarker(painter, context, width, QRectF(0, kChartBandTop, width, bandHeight), positions,
                           timeline.date(), [&s](double fraction) { return nightChartXAnywhere(s, fraction); }, true);
  // The daytime between the two nights still shows where the planning time stands.
  if (!atNight && layout.hasDaytime) {
    paintDaytimeTimeMarker(painter, context, width, kChartBandTop, positions, timeline.date(),
                           [&s](double fraction) { return daytimeMarkerX(s, fraction); });
  }
  painter.restore();
}

void MilkyWayLabelPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  if (!hasChartData(timeline)) return;
  const MilkyWayChartLayout layout(timeline, size.width(), context);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(0, kShift);
  QPen line(kChartEventGrey, 1);
  line.setCapStyle(Qt::RoundCap);
  std::vector<QPointF> bandDots;
  std::vector<QPointF> ends;
  for (const auto* places : {&layout.morningPlaces, &layout.eveningPlaces}) {
    for (const NightLabelPlace& place : *places) {
      bandDots.emplace_back(place.lineX, 126);
      painter.setPen(line);
      painter.drawLine(QPointF(place.lineX, kNightLineTop), QPointF(place.lineX, place.lineEndY));
      ends.emplace_back(place.lineX, place.lineEndY);
    }
  }
  paintChartDots(painter, bandDots, 1, kChartEventGrey);
  paintChartDots(painter, ends, 3, kChartEventGrey);
  painter.restore();
}

}  // namespace orvane::common::widgets
