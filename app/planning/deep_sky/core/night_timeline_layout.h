#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

// The arithmetic of the night timeline chart: one local night as a time axis
// from night start to night end, a night lane, a Moon lane and one lane per
// target; fractions are of that span (0 at its start, 1 at its end).

// A stretch of a lane as fractions of the night.
struct NightLaneSpan {
  double startFraction = 0;
  double endFraction = 0;
};

// A minute-precise usable window of a target (milliseconds since the epoch).
struct NightLaneWindow {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  bool moonUp = false;  // a moonlit window
};

// A moment the target passes the minimum altitude; `above` from then on.
struct NightLaneCrossing {
  std::int64_t timeMs = 0;
  bool above = false;
};

// One target lane: what the chart reads of a ranked target.
struct NightTimelineTarget {
  std::string label;  // see nightTimelineLabel
  std::uint32_t swatchColour = 0;  // 0xAARRGGBB, the type colour of the object
  std::vector<NightLaneSpan> spans;  // above the minimum altitude
  std::vector<double> spanMoonRatios;  // per span, 0..1: how much moonlight spoils it
  std::optional<std::int64_t> firstStartMs;
  std::optional<std::int64_t> lastEndMs;
  std::vector<NightLaneWindow> windows;  // shown in single mode
  std::vector<NightLaneCrossing> crossings;  // shown in single mode
};

// A target's lane label: its catalogue designation when its first alias is
// longer than 29 characters, else its display title.
std::string nightTimelineLabel(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object);

// The instant's fraction of the night: none when the night is shorter than
// 1 ms or the fraction lies outside 0..1.
std::optional<double> nightFractionOf(std::int64_t nightStartMs, std::int64_t nightEndMs, std::int64_t instantMs);

// The instant's fraction of the night clamped to 0..1 (0 for a night under 1 ms).
double clampedNightFraction(std::int64_t nightStartMs, std::int64_t nightEndMs, std::int64_t instantMs);

// The instant at a fraction of the night: start + round(length × fraction) ms.
std::int64_t nightInstantAt(std::int64_t nightStartMs, std::int64_t nightEndMs, double fraction);

// The label column's width for the widest measured label: w + 22 within 82..132.
double nightTimelineLabelWidth(double widestLabel);

// The opacity of a Moon span: 0.32 + 0.68 × its illumination clamped to 0..1.
double moonSpanOpacity(double illumination);

// Where the Moon lane marks its clock times: at the first span's start when
// that is after 0, at the end of the last span that ends before 1.
struct MoonLaneMarks {
  std::optional<double> startFraction;
  std::optional<double> endFraction;
};
MoonLaneMarks moonLaneMarks(const std::vector<NightLaneSpan>& moonSpans);

// The Moon's rises and sets inside the night: each span's start above 0 and
// end below 1, in span order.
std::vector<double> moonRiseSetFractions(const std::vector<NightLaneSpan>& moonSpans);

// A label of the crossing lane under a single target's lane.
struct LaneLabel {
  std::string text;
  double startFraction = 0;
  double endFraction = 0;
  std::uint32_t colour = 0;
  bool isCrossing = false;  // a crossing label, else a window label
  bool struck = false;
  // Set by packLaneLabels.
  double x = 0;
  double width = 0;
  int row = 0;
};

// Lays the labels out over `width`, in order: each as wide as its measured
// text + 1 (at most `width`), centred over the middle of its fractions but
// kept inside, in the first row whose right end + 8 is at most its left edge,
// else in a new row. A row's right end only grows. Returns the rows used.
int packLaneLabels(std::vector<LaneLabel>& labels, const std::function<double(const std::string&)>& measure,
                   double width);

// The crossing lane's vertical layout for `crossingRows` (u) and `windowRows`
// (v) of height `rowHeight` (r): the lane bar in the top 26 units, crossing
// labels from 24, window labels from D + 5 with D = u × r + 26, and a total
// height of max(v, 1) × r + D + 8.
struct CrossingLaneGeometry {
  double rowHeight = 0;
  double windowBlockTop = 0;  // D
  double height = 0;
  // The top of a packed label.
  double labelTop(const LaneLabel& label) const;
};
CrossingLaneGeometry crossingLaneGeometry(int crossingRows, int windowRows, double rowHeight);

// A window's length as the labels show it: whole minutes (rounded) split into
// hours and minutes when it lasts more than 59 s, else whole seconds.
struct WindowDurationParts {
  bool inMinutes = false;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;  // 0..59
  std::int64_t seconds = 0;  // when not in minutes
};
WindowDurationParts windowDurationParts(std::int64_t durationMs);

}  // namespace orvane::planning
