#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "common/widgets/painters/core/sky_chart_geometry.h"

class QWidget;

namespace orvane::common::inline context {
class SunEventTimeline;
}

namespace orvane::common::inline widgets {

// Where the night chart of the Milky Way card puts things for one width: the
// morning and evening stretches with the "Daytime" gap between them, and a
// label place for each of the timeline's morning and evening Milky-Way events
// (their lines end there; the card sets the event chips there).
struct MilkyWayChartLayout {
  // The chart's height for the timeline's events: 35 px (text-scaled) per
  // event of the longer of the morning and evening lists, plus 184.
  static double chartHeight(const SunEventTimeline& timeline, double textScale);

  // The fonts of an event chip's time (18 px) and name (10 px), text-scaled.
  static QFont timeLabelFont(const QWidget* context);
  static QFont nameLabelFont(const QWidget* context);

  // The layout of the timeline's computed day at `width` for the view
  // `context` (for the daytime label's text and the fonts).
  MilkyWayChartLayout(const SunEventTimeline& timeline, double width, const QWidget* context);

  NightStretches stretches;
  // False under a polar night: one night the whole day, no gap.
  bool hasDaytime = true;
  QString daytimeText;
  QFont daytimeFont;
  double gap = 0;
  std::vector<NightLabelPlace> morningPlaces;  // one per morning Milky-Way event
  std::vector<NightLabelPlace> eveningPlaces;  // one per evening Milky-Way event
};

}  // namespace orvane::common::widgets
