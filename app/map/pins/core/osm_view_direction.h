#pragma once

#include <string>

namespace orvane::map {

// The middle of a view direction range from `from` clockwise to `to`
// (degrees), in 0 <= c < 360.
double viewDirectionCentre(double from, double to);

// A point of interest's view direction range as text: "360°" for a full
// turn or more; else the compass point of its middle and the range, "NE
// 30–60°", or one direction, "N 5°", when both ends are equal.
std::string osmViewDirectionText(double from, double to);

}  // namespace orvane::map
