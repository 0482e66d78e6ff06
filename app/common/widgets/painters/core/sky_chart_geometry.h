#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace orvane::common::inline widgets {

// The frame the day and night charts of the sky cards draw in, after their
// canvas is moved down (50 px for the day chart, 36 for the night chart):
// altitudes 0 … 90° over y = 120 … 0, the sky band from 120 to 135, and
// the event leaders below it.
inline constexpr double kChartAltitudeBottom = 120;
inline constexpr double kChartBandTop = 120;
inline constexpr double kChartBandBottom = 135;
inline constexpr double kChartBandMiddle = 127.5;
// The day charts end at 23:59:59.
inline constexpr double kDayChartEndFraction = 86399.0 / 86400.0;

// The y of an altitude (degrees): 120 − a / 90 × 120.
double chartAltitudeY(double altitude);

// The x of a day fraction on a day chart `width` wide, the day running from
// 00:00:00 to 23:59:59 across it; none outside that.
std::optional<double> dayChartX(double dayFraction, double width);

// The centre of label slot `index` of `count` equal slots across `width`,
// 3 px in from either edge.
double eventSlotX(std::size_t index, std::size_t count, double width);

// The line from an event's dot on the band down to its label slot: straight
// down when the two lie within 4 px, else a step across at bendY.
struct EventLeader {
  double eventX = 0;
  double slotX = 0;
  double bendY = 142;
  bool straight = false;

  bool operator==(const EventLeader&) const = default;
};
inline constexpr double kLeaderTop = 134;
inline constexpr double kLeaderBottom = 154;

// The leaders of the listed events, whose x on the chart is given (none for
// an event before the day, which gets no leader), to slots spread across
// `width`. A leader that would cross the line of its neighbour on the side it
// goes to bends higher or lower than the one before it in the same direction
// (146, 142, 138 in turn), so that the steps stack instead of overlapping.
std::vector<std::optional<EventLeader>> eventLeaders(std::span<const std::optional<double>> eventXs, double width);

// The night chart's two stretches: the morning night from 00:00 to sunrise
// on the left, the evening from sunset to 23:59:59 on the right, the daytime
// between them squeezed into a gap. Fractions are day fractions.
struct NightStretches {
  double sunrise = 0;  // day fractions
  double sunset = 0;
  double end = kDayChartEndFraction;
  double morningEnd = 0;    // x where the morning stretch ends
  double eveningStart = 0;  // x where the evening stretch starts
  double width = 0;
};

// The stretches for a chart `width` wide with a daytime gap `gap` wide. A
// sunset before sunrise is taken as sunrise; with no night at all both
// stretches are empty.
NightStretches nightStretches(double sunrise, double sunset, double width, double gap,
                              double end = kDayChartEndFraction);

// The x of a day fraction in the morning (or evening) stretch, clamped to it.
double nightChartX(const NightStretches& stretches, double fraction, bool morning);

// The x of a day fraction wherever it falls at night; none in the daytime gap
// or outside the day.
std::optional<double> nightChartXAnywhere(const NightStretches& stretches, double fraction);

// The x of the marker of a time in the daytime gap: its share of the way
// from sunrise to sunset, clamped to 0..1, across the gap (a time outside the
// day lands at an end of it).
double daytimeMarkerX(const NightStretches& stretches, double fraction);

// The staircase step of a night event: the morning's first event and the
// evening's last get the longest line (count … 1 in the morning, 1 … count
// in the evening).
int nightLabelStep(bool morning, std::size_t index, std::size_t count);

// Where a night event's line ends and its label goes: the line runs from 132
// down one step (the chart's row height) per staircase step; the label stands
// 8 px right of the line in the morning and left of it in the evening, its
// middle 5 px above the line's end (labelCentreY in the card's frame, 36 px
// above the chart's).
struct NightLabelPlace {
  double lineX = 0;
  double lineEndY = 0;
  double labelX = 0;  // left edge in the morning, right edge in the evening
  double labelCentreY = 0;

  bool operator==(const NightLabelPlace&) const = default;
};
inline constexpr double kNightLineTop = 132;
inline constexpr double kNightChartShift = 36;
NightLabelPlace nightLabelPlace(bool morning, std::size_t index, std::size_t count, double x, double stepHeight);

}  // namespace orvane::common::widgets
