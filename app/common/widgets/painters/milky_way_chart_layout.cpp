#include "common/widgets/painters/milky_way_chart_layout.h"

#include <QFontMetricsF>
#include <algorithm>

#include "common/context/planning_dates.h"
#include "common/context/sun_event_timeline.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/view_texts.h"
#include "common/widgets/painters/sky_chart_painting.h"

namespace orvane::common::inline widgets {

namespace {

constexpr double kRowHeight = 35;
constexpr double kMinimumHeight = 184;
constexpr double kDaytimeFontSize = 13;
constexpr double kSmallestDaytimeFontSize = 10;
constexpr double kWidestGap = 100;

bool sunUpAnytime(const SunEventTimeline& timeline) {
  const std::vector<double>& samples = timeline.daySamples();
  for (std::size_t i = 0; i < samples.size(); i += 4) {
    if (samples[i] >= 0) return true;
  }
  return false;
}

}  // namespace

double MilkyWayChartLayout::chartHeight(const SunEventTimeline& timeline, double textScale) {
  const std::size_t rows = std::max(timeline.morningMilkyWayEvents().size(), timeline.eveningMilkyWayEvents().size());
  return static_cast<double>(rows) * kRowHeight * textScale + kMinimumHeight;
}

QFont MilkyWayChartLayout::timeLabelFont(const QWidget* context) { return chartFont(context, 18, 600); }

QFont MilkyWayChartLayout::nameLabelFont(const QWidget* context) { return chartFont(context, 10); }

MilkyWayChartLayout::MilkyWayChartLayout(const SunEventTimeline& timeline, double width, const QWidget* context) {
  const DayEvent& sunrise = timeline.sunrise();
  const DayEvent& sunset = timeline.sunset();
  double sr = 0;
  double ss = kDayChartEndFraction;
  if (!sunrise.isEmpty()) sr = dayFractionOf(sunrise.time);
  if (!sunset.isEmpty()) ss = dayFractionOf(sunset.time);
  if (sunrise.isEmpty() && sunset.isEmpty() && !sunUpAnytime(timeline)) {
    // A polar night: the timeline splits its events at its own time of day.
    hasDaytime = false;
    sr = ss = dayFractionOf(timeline.date());
  }

  if (hasDaytime) {
    daytimeText = cardsText(context, "text_daytime", QStringLiteral("Daytime"));
    // The label shrinks, down to 10 px, to keep the gap at most 100 px wide.
    double size = kDaytimeFontSize;
    daytimeFont = chartFont(context, size);
    while (QFontMetricsF(daytimeFont).horizontalAdvance(daytimeText) > kWidestGap && size > kSmallestDaytimeFontSize) {
      size -= 1;
      daytimeFont = chartFont(context, size);
    }
    gap = std::min(2 * QFontMetricsF(daytimeFont).horizontalAdvance(daytimeText), kWidestGap);
  }
  stretches = nightStretches(sr, ss, width, gap);

  const double step = kRowHeight * textScaleOf(context);
  const auto placesOf = [&](const std::vector<MilkyWayDayEvent>& events, bool morning) {
    std::vector<NightLabelPlace> places;
    for (std::size_t j = 0; j < events.size(); ++j) {
      const double x = nightChartX(stretches, dayFractionOf(events[j].time), morning);
      places.push_back(nightLabelPlace(morning, j, events.size(), x, step));
    }
    return places;
  };
  morningPlaces = placesOf(timeline.morningMilkyWayEvents(), true);
  eveningPlaces = placesOf(timeline.eveningMilkyWayEvents(), false);
}

}  // namespace orvane::common::widgets
