/*
 * Builds a night's timeline as a column of lanes, entirely in the constructor: it measures the
 * labels, fixes one label width and one lane height, then adds the night lane, the Moon lane and a
 * lane per ranked row. Instants are turned into fractions of the span from the night's start to
 * its end, and the lanes scale those fractions to their own width when they paint, so the same
 * fraction falls at the same place in each lane. Clock texts and lane colours are worked out once
 * here and handed to the painters.
 */
#include "planning/deep_sky/ui/night_timeline_bar.h"

#include <QFontMetricsF>
#include <QVBoxLayout>
#include <algorithm>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/sky/sky_gradient.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/core/night_timeline_layout.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

// The clock time of an instant in the display zone, in the user's clock format.
QString clockText(const QWidget* view, std::int64_t ms) {
  // The instant starts as a device-local value, not a UTC one, because the conversion reads it as
  // given when the device's own zone is selected.
  const base::WallClock shown =
      platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms, false)).wallClock();
  // The shown fields travel to the formatter in a UTC value, which has no daylight-saving gaps:
  // 21:30 in the display zone is carried as 21:30 UTC and is not shifted a second time.
  const base::DateTime fields = base::DateTime::utc(shown.year, shown.month, shown.day, shown.hour, shown.minute,
                                                    shown.second, shown.millisecond);
  return QString::fromStdString(common::formatClockTime(common::formatContextOf(view), fields));
}

}  // namespace

// The class has no setter, so a new window, ranking or planning time needs a new bar. The rows are
// only read while this runs.
NightTimelineBar::NightTimelineBar(const NightWindow& window, const std::vector<NightTimelineBarRow>& rows,
                                   double latitude, double longitude, const QString& title, const QString& nightLabel,
                                   const QString& moonText, QWidget* parent)
    : QWidget(parent) {
  setObjectName("nightTimelineBar");
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colours = theme.colors();
  const std::int64_t start = window.nightStartMs;
  const std::int64_t end = window.nightEndMs;

  // The lanes receive this same font, so the widths measured here are the widths drawn.
  const QFont labelFont = theme.font(0.85, 600);
  const QFontMetricsF metrics(labelFont);
  // Starting from the two fixed labels gives the column a width even when there are no rows.
  double widest = std::max(metrics.horizontalAdvance(nightLabel), metrics.horizontalAdvance(moonText));
  for (const NightTimelineBarRow& row : rows) {
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(row.label)));
  }
  // A widest label of 70 gives 92, one of 50 gives 82 and one of 200 gives 132. The cells draw
  // their text from 14 on, so at the cap a label wider than 118 is elided.
  labelWidth_ = nightTimelineLabelWidth(widest);
  // Lanes as tall as 1.75 label sizes, rows 5 more.
  const double laneHeight = 1.75 * theme.textSize(0.85);
  // The lane box puts half of the spare 5 above the lane and half below it.
  const double rowHeight = laneHeight + 5;
  const double fontSize = theme.textSize(0.72);
  // Empty when the planning time is outside the night, and then no lane draws its line.
  const std::optional<double> now =
      nightFractionOf(start, end, common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // With no spacing in the column, the spare height inside the rows is what separates one lane
  // from the next.
  column->setSpacing(0);
  auto* heading = new common::ThemedText(title, {.weight = 700}, this);
  heading->setObjectName("nightTimelineBarTitle");
  column->addWidget(heading);
  column->addSpacing(8);
  // The order of calls is the order of lanes(): night, Moon, then the rows. The lane widget comes
  // without a parent and gets one when the row's layout takes it.
  const auto addLane = [&](const QColor& swatch, const QString& label, QWidget* lane) {
    auto* row = new TimelineLaneRow(labelWidth_, rowHeight, swatch, label, labelFont, lane, this);
    lanes_.push_back(row);
    column->addWidget(row);
  };

  // The dark texts are filled in even when their fractions are empty; the painter draws a text
  // only together with its line.
  NightLanePainter night{.nightStartMs = start,
                         .nightEndMs = end,
                         .latitude = latitude,
                         .longitude = longitude,
                         .darkStartFraction = nightFractionOf(start, end, window.darkStartMs),
                         .darkStartText = clockText(this, window.darkStartMs),
                         .darkEndFraction = nightFractionOf(start, end, window.darkEndMs),
                         .darkEndText = clockText(this, window.darkEndMs),
                         .nowFraction = now,
                         .fontSize = fontSize,
                         .labelColour = colours.text};
  // Takes the same instants, order and place as the night lane's painter, so the swatch colour is
  // one that the lane itself shows.
  const auto gradient =
      common::daylightGradient(base::DateTime::fromMillisecondsSinceEpoch(end, true),
                               base::DateTime::fromMillisecondsSinceEpoch(start, true), latitude, longitude);
  // The middle entry stands for the whole night: of 9 colours it is index 4. Without a gradient
  // the swatch falls back to the dim text colour.
  const QColor nightSwatch =
      gradient ? QColor::fromRgba(gradient->colors[gradient->colors.size() / 2]) : colours.dimText;
  addLane(nightSwatch, nightLabel, new TimelineLaneBox(rowHeight, laneHeight, night));

  const QColor moon = common::toQColor(common::currentPalette().moon);
  // Spans and colours are parallel lists, so each interval must add one entry to both.
  std::vector<NightLaneSpan> moonSpans;
  std::vector<QColor> moonColours;
  for (const NightMoonUpInterval& up : window.moonUpIntervals) {
    moonSpans.push_back({up.startFraction, up.endFraction});
    moonColours.push_back(withAlpha(moon, moonSpanOpacity(up.illumination)));
  }
  // A clock mark at a fraction, timed by `at` (the instant there by default).
  const auto markAt = [&](std::optional<double> fraction,
                          std::optional<std::int64_t> at = std::nullopt) -> std::optional<SpanLaneMark> {
    if (!fraction) return std::nullopt;
    return SpanLaneMark{clockText(this, at.value_or(nightInstantAt(start, end, *fraction))), *fraction};
  };
  // Must be taken before the spans are moved into the painter below.
  const MoonLaneMarks moonMarks = moonLaneMarks(moonSpans);
  const QColor laneText = withAlpha(colours.text, 0.85);
  addLane(moon, moonText,
          new TimelineLaneBox(rowHeight, laneHeight,
                              SpanLanePainter{.barColour = moon,
                                              .spans = std::move(moonSpans),
                                              .spanColours = std::move(moonColours),
                                              .nowFraction = now,
                                              .startMark = markAt(moonMarks.startFraction),
                                              .endMark = markAt(moonMarks.endFraction),
                                              .labelColour = laneText,
                                              .fontSize = fontSize}));

  for (const NightTimelineBarRow& row : rows) {
    // A row without intervals keeps its span list empty and shows just the faint bar across the
    // lane.
    SpanLanePainter lane{
        .barColour = colours.statusGood, .nowFraction = now, .labelColour = laneText, .fontSize = fontSize};
    for (std::size_t i = 0; i < row.ranking.intervals.size(); ++i) {
      const UsableInterval& interval = row.ranking.intervals[i];
      lane.spans.push_back({interval.startFraction, interval.endFraction});
      // The colour list may be shorter than the intervals; those past its end get the plain good
      // colour.
      lane.spanColours.push_back(i < row.ranking.intervalColours.size()
                                     ? QColor::fromRgba(row.ranking.intervalColours[i])
                                     : colours.statusGood);
    }
    // The target's own usable times, where its intervals start or end inside the night.
    const MoonLaneMarks edges = moonLaneMarks(lane.spans);
    // The ranking's instant supplies the text and the edge fraction the place, so the mark is
    // dropped when either is missing.
    if (row.ranking.firstStartMs) lane.startMark = markAt(edges.startFraction, row.ranking.firstStartMs);
    if (row.ranking.lastEndMs) lane.endMark = markAt(edges.endFraction, row.ranking.lastEndMs);
    addLane(row.colour, QString::fromStdString(row.label), new TimelineLaneBox(rowHeight, laneHeight, lane));
  }
}

}  // namespace orvane::planning
