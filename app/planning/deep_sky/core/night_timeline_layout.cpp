/*
 * Turns instants, Moon spans and label texts into the fractions, positions and row numbers a night
 * chart draws. The functions share no state: the time helpers relate milliseconds to fractions of
 * the night, and fractions become x positions in packLaneLabels, which needs the lane width and a
 * text-measuring callback. Packing comes before the vertical layout, because its row count sizes
 * the lane in crossingLaneGeometry and the row it writes into a label is what labelTop reads.
 */
#include "planning/deep_sky/core/night_timeline_layout.h"

#include <algorithm>
#include <cmath>

#include "planning/deep_sky/core/deep_sky_names.h"

namespace orvane::planning {

std::string nightTimelineLabel(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object) {
  // An object without aliases counts 0 characters and so gets its display title.
  const std::string firstAlias = object.aliases.empty() ? std::string() : object.aliases.front();
  // Counted in characters, not bytes: names carry Greek letters and dashes.
  const auto characters = std::count_if(firstAlias.begin(), firstAlias.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // UTF-8 continuation bytes (10xxxxxx) are skipped in the count, so a two-byte Greek letter
  // counts once; exactly 29 characters still keeps the title.
  if (characters > 29) return deepSkyDesignation(object);
  return deepSkyDisplayTitle(locale, object);
}

std::optional<double> nightFractionOf(std::int64_t nightStartMs, std::int64_t nightEndMs, std::int64_t instantMs) {
  const std::int64_t length = nightEndMs - nightStartMs;
  // Also keeps the division below from meeting a zero or negative length.
  if (length < 1) return std::nullopt;
  const double fraction = static_cast<double>(instantMs - nightStartMs) / static_cast<double>(length);
  if (fraction < 0 || fraction > 1) return std::nullopt;
  return fraction;
}

double clampedNightFraction(std::int64_t nightStartMs, std::int64_t nightEndMs, std::int64_t instantMs) {
  const std::int64_t length = nightEndMs - nightStartMs;
  if (length < 1) return 0;
  return std::clamp(static_cast<double>(instantMs - nightStartMs) / static_cast<double>(length), 0.0, 1.0);
}

std::int64_t nightInstantAt(std::int64_t nightStartMs, std::int64_t nightEndMs, double fraction) {
  // The fraction is not clamped, so one outside 0..1 gives an instant outside the night.
  return nightStartMs + std::llround(static_cast<double>(nightEndMs - nightStartMs) * fraction);
}

// A widest label of 100 gives 122; 50 gives 72, raised to 82.
double nightTimelineLabelWidth(double widestLabel) { return std::clamp(widestLabel + 14 + 8, 82.0, 132.0); }

double moonSpanOpacity(double illumination) { return 0.32 + 0.68 * std::clamp(illumination, 0.0, 1.0); }

MoonLaneMarks moonLaneMarks(const std::vector<NightLaneSpan>& moonSpans) {
  MoonLaneMarks marks;
  // Only the first span is asked: for 0–0.2 and 0.7–1 the start stays unset and the end becomes
  // 0.2.
  if (!moonSpans.empty() && moonSpans.front().startFraction > 0) marks.startFraction = moonSpans.front().startFraction;
  for (const NightLaneSpan& span : moonSpans) {
    if (span.endFraction < 1) marks.endFraction = span.endFraction;
  }
  return marks;
}

std::vector<double> moonRiseSetFractions(const std::vector<NightLaneSpan>& moonSpans) {
  std::vector<double> marks;
  for (const NightLaneSpan& span : moonSpans) {
    // Touching spans are not joined here: 0.2–0.3 and 0.3–0.4 give the four marks 0.2, 0.3, 0.3,
    // 0.4.
    if (span.startFraction > 0) marks.push_back(span.startFraction);
    if (span.endFraction < 1) marks.push_back(span.endFraction);
  }
  return marks;
}

int packLaneLabels(std::vector<LaneLabel>& labels, const std::function<double(const std::string&)>& measure,
                   double width) {
  std::vector<double> rowEnds;
  for (LaneLabel& label : labels) {
    const double w = std::min(measure(label.text) + 1, width);
    // Never negative, since std::clamp below needs its upper bound at or above its lower one.
    const double room = std::max(width - w, 0.0);
    const double x = std::clamp((label.startFraction + label.endFraction) / 2 * width - w / 2, 0.0, room);
    // With width 200 and labels 50 wide, a middle of 0.5 takes x 75..125 in row 0; a middle of 0.6
    // starts at 95, less than 125 + 8, and goes to row 1; a middle of 0.8 starts at 135 and fits
    // row 0 again.
    int row = 0;
    while (row < static_cast<int>(rowEnds.size()) && rowEnds[row] + 8 > x) ++row;
    if (row == static_cast<int>(rowEnds.size())) rowEnds.push_back(x + w);
    rowEnds[row] = std::max(rowEnds[row], x + w);
    label.x = x;
    label.width = w;
    label.row = row;
  }
  return static_cast<int>(rowEnds.size());
}

double CrossingLaneGeometry::labelTop(const LaneLabel& label) const {
  return (label.isCrossing ? 24 : windowBlockTop + 5) + label.row * rowHeight;
}

CrossingLaneGeometry crossingLaneGeometry(int crossingRows, int windowRows, double rowHeight) {
  CrossingLaneGeometry geometry;
  geometry.rowHeight = rowHeight;
  geometry.windowBlockTop = crossingRows * rowHeight + 26;
  // One window row is reserved even when there are none. Two crossing rows and one window row of
  // height 16 give a block top of 58 and a height of 82.
  geometry.height = std::max(windowRows, 1) * rowHeight + geometry.windowBlockTop + 8;
  return geometry;
}

WindowDurationParts windowDurationParts(std::int64_t durationMs) {
  WindowDurationParts parts;
  const double seconds = static_cast<double>(durationMs) / 1000.0;
  if (seconds > 59) {
    // Rounding before the split keeps the minutes below 60: 59.5 minutes becomes 60, shown as 1
    // hour 0 minutes.
    const std::int64_t minutes = std::llround(seconds / 60);
    parts.inMinutes = true;
    parts.hours = minutes / 60;
    parts.minutes = minutes % 60;
  } else {
    // Part seconds are cut off, not rounded: 1999 ms gives 1.
    parts.seconds = durationMs / 1000;
  }
  return parts;
}

}  // namespace orvane::planning
