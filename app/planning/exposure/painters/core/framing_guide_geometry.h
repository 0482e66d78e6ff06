#pragma once

#include <array>
#include <optional>
#include <vector>

#include "map/painters/core/pin_sky_geometry.h"

namespace orvane::planning {

// The geometry of the framing overlays, in the painter's
// own box: origin top left, y downwards, width w and height h.

using map::PlanePoint;
using map::ScreenRect;
using map::ScreenSegment;

// The rule-of-thirds lines, in drawing order: for j = 1, 2 the vertical line at
// x = w·j/3, then the horizontal line at y = h·j/3, each across the whole box.
std::array<ScreenSegment, 4> thirdsGridLines(double width, double height);

// The eight arms of the corner brackets of `rect`: at the top-left, top-right,
// bottom-left and bottom-right corners, a horizontal then a vertical arm into
// the rectangle, each 0.15 × the smaller side long.
std::array<ScreenSegment, 8> cornerBracketArms(const ScreenRect& rect);

// The four margin guides from the subject's edges out to the box edge: left,
// right (at mid height), top, bottom (at mid width).
std::array<ScreenSegment, 4> marginGuideLines(const ScreenRect& subject, double width, double height);

// The dashes of a framing guide line: 4 on, 3 off, starting with a dash at
// `from` and cut at `to`; none for a line of length 0.
std::vector<ScreenSegment> framingDashes(PlanePoint from, PlanePoint to);

// Whether the margin guides show: a margin (fraction per side) above 0.01.
bool showsMarginGuides(double margin);

// The frame's corner-bracket rectangle: the box inset by 3.
ScreenRect frameBracketRect(double width, double height);

}  // namespace orvane::planning
