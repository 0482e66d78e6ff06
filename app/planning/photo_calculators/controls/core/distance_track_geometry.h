#pragma once

#include <array>
#include <string>
#include <vector>

#include "planning/photo_calculators/controls/core/distance_scale.h"

namespace orvane::planning {

// What the distance tracks draw, in the card's own pixels (x to the right,
// y down), from a handful of distances.

// The ticks of the focus-distance track (16) and of the near/far track (17), metres.
extern const std::array<double, 16> kFocusTrackTicks;
extern const std::array<double, 17> kNearFarTrackTicks;

// The label of a distance tick: "2k", "1.5k" from 1000 on; whole metres
// from 10; one decimal unless whole from 1; one decimal below 1, and two
// below 0.1 (so 0.05 reads "0.05", not the "0.1" of the next tick).
std::string formatDistanceTick(double v);

// The x of distance v on a track `width` px wide (W − 12 for infinity).
double distanceToTrackX(const DistanceBounds& bounds, double width, double v);

// One drawn tick: its distance and x.
struct TrackTick {
  double metres;
  double x;
  bool operator==(const TrackTick&) const = default;
};

// The ticks drawn from `ticks`: those within lo..hi, each at least 30 px
// right of the last one drawn.
template <std::size_t N>
std::vector<TrackTick> visibleTicks(const std::array<double, N>& ticks, const DistanceBounds& bounds, double width);

// The left edge of a label `labelWidth` wide centred on x and kept within
// min..max (moved as little as needed; a label wider than the room starts at min).
double clampedLabelLeft(double centreX, double labelWidth, double min, double max);

// One post of the focus-distance track: a 3 px stroke from (x, bottom) up to
// (x, top), sharp inside the zone, else blurred by sigma (drawn blurred only
// above 0.4).
struct TrackPost {
  double x;
  double top;
  double bottom;
  bool sharp;
  double sigma;
};

// The posts at x = 32 + j/15 × (W − 44), j = 0..15, on the axis at y; none
// closer than 7 px to the focus marker at xf; the zone runs from xn to xr.
std::vector<TrackPost> focusTrackPosts(double width, double axisY, double xn, double xf, double xr);

// One band of a focus stack on the near/far track, from x `from` to `to`;
// strong for the even bands (28 %), light for the odd ones (14 %).
struct StackSlice {
  double from;
  double to;
  bool strong;
  bool operator==(const StackSlice&) const = default;
};

// The bands from the near limit through each stop (its far end), stopping
// after an infinite one.
std::vector<StackSlice> stackSlices(const DistanceBounds& bounds, double width, double near,
                                    const std::vector<double>& stops);

}  // namespace orvane::planning
