#pragma once

#include <optional>

namespace orvane::planning {

// The logarithmic distance scale of the distance sliders and their tracks.
// Across a card W px wide the scale runs from x = 26 to x = W − 12; the last
// 2 % of it stands for infinity.

// The bounds of a scale, metres (lo < hi, both positive).
struct DistanceBounds {
  double lo = 0.05;
  double hi = 50;
  bool operator==(const DistanceBounds&) const = default;
};

// Where v lies between lo and hi on a log scale, 0..1; 1 for a value that is
// infinite or not a number.
double logFraction(double lo, double hi, double v);

// The focus slider's bounds: from 0.55 × the near limit to the far limit's
// reach (1.6 × far, at most 2.5 × the hyperfocal distance, at least 4 × lo).
DistanceBounds focusSliderBounds(double near, double far, double hyperfocal);

// The near/far slider's bounds: 0.6 × near to max(1.3 × far, 4 × lo); an
// infinite far counts as 8 × near.
DistanceBounds nearFarSliderBounds(double near, double far);

// The x of distance v on a card `width` px wide.
double sliderXOf(const DistanceBounds& bounds, double width, double v);

// The distance at x: +infinity in the last 2 % of the scale, else within
// lo..hi; none when the card is 38 px wide or less (the caller keeps its value).
std::optional<double> sliderDistanceAt(const DistanceBounds& bounds, double width, double x);

// Whether a drag starting at x takes the near handle: it is at least as near
// to x as the far handle (at W − 12 for an infinite far limit).
bool grabsNearHandle(const DistanceBounds& bounds, double width, double x, double near, double far);

// A handle moved to the distance v: the near limit stays at 0.05 or more and
// below 0.9 × a finite far limit; the far limit stays at 1.05 × near or
// more, or becomes +infinity.
struct NearFarChange {
  bool near = true;  // which limit changes
  double metres = 0;
};
NearFarChange moveNearFarHandle(bool nearGrabbed, double v, double near, double far);

}  // namespace orvane::planning
