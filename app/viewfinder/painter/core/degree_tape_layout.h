#pragma once

#include <string>
#include <vector>

namespace orvane::viewfinder {

// The degree tape of an angle drag control: a horizontal scale sliding under a
// fixed centre. Fields in degrees, the scale in pixels per degree.
struct DegreeTapeScale {
  double centre = 0;
  double first = 0;
  double last = 0;
  double pixelsPerDegree = 1;
  double majorStep = 10;
  double labelStep = 30;

  bool operator==(const DegreeTapeScale&) const = default;
};

// One mark of the tape every 5 degrees: at a label step the rounded value as
// text (no tick), else a tick standing on the line 5 px above the bottom.
struct DegreeTapeMark {
  double x = 0;
  bool major = false;
  bool label = false;
  std::string text;      // labels only
  double opacity = 0;    // of the dim text colour
  double tickLength = 0;  // ticks only: 20 px major, 9 px otherwise

  bool operator==(const DegreeTapeMark&) const = default;
};

inline constexpr double kDegreeTapeLineWidth = 1.2;
inline constexpr double kDegreeTapeBaseInset = 5;  // the ticks' foot and the labels' bottom above the edge
inline constexpr double kDegreeTapeLabelWidth = 32;

// The marks from the first value up to and including the last, in steps of 5,
// on a canvas `width` wide; marks more than 20 px outside it are left out.
// They fade with the distance from the centre, down to 0.22.
std::vector<DegreeTapeMark> degreeTapeMarks(const DegreeTapeScale& scale, double width);

// The value after a horizontal drag of `dragPixels` (rightwards positive)
// from `startValue`: the tape moves with the finger, so the value falls by
// the distance over the pixels per degree. The control snaps it.
double degreeTapeDragValue(double startValue, double dragPixels, double pixelsPerDegree);

}  // namespace orvane::viewfinder
