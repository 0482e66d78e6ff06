#pragma once

#include <cstdint>
#include <optional>

namespace orvane::home {

// The direction of a one-finger drag on the lower block of the panel,
// decided after it has moved 12 px.
enum class StripDragAxis { undecided, horizontal, vertical };

// The distance (px) a drag travels before its mode is decided.
inline constexpr double kStripDragSlop = 12;

// The direction of a drag that has gathered (dx, dy): undecided below the
// slop; else horizontal when at least as wide as tall, otherwise vertical.
StripDragAxis decideDragAxis(double dx, double dy);

// The calendar strip's fractional offset after a horizontal movement dx (px)
// over cells `cellWidth` wide, and the whole units the selected date moves.
struct CoarseOffsetStep {
  double offset = 0;  // above -0.5 and below 0.5
  std::int64_t units = 0;
};
CoarseOffsetStep accumulateCoarseOffset(double offset, double dx, double cellWidth);

// The time a scrub of dx px moves in the time-of-day modes, over a block
// `width` px wide (at least 1) showing a window of `windowMs`: -dx / width ×
// window, rounded to whole milliseconds. Dragging right moves earlier.
std::int64_t scrubDeltaMs(double dx, double width, std::int64_t windowMs);

// The strip fling: 900 ms, each tick moving v × (1 - t)² × (t - last) × 0.9 px.
inline constexpr int kStripFlingMs = 900;
inline constexpr double kStripFlingMinimumVelocity = 120;  // px/s, exclusive
double flingMovement(double velocity, double t, double lastT);

// The slider-mode change of a tap at x on a strip `width` px wide: none within
// 44 px of either end (the step buttons), -1 (finer) at or right of the
// middle, +1 (coarser) left of it.
std::optional<int> tapModeDelta(double x, double width);

// The slider-mode change of a two-finger pinch at `scale`: -1 (finer) from
// 1.18 up, +1 (coarser) at 1 / 1.18 or less, else none.
std::optional<int> pinchModeDelta(double scale);

// The slider-mode index moved by delta, clamped to 0..5.
int shiftedModeIndex(int index, int delta);

// The scale the strip starts a mode transition from: 0.82 towards a finer
// mode, 1.18 towards a coarser one; and the strip's scale and opacity at the
// eased transition value t.
double modeTransitionStartScale(int fromIndex, int toIndex);
double modeTransitionScale(double startScale, double t);
double modeTransitionOpacity(double t);

}  // namespace orvane::home
