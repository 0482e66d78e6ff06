#pragma once

namespace orvane::viewfinder {

// Whether a screen point (px) lies within a tenth of the viewport's size
// around it: x in [-0.1 w, 1.1 w] and y in [-0.1 h, 1.1 h], ends included;
// a NaN coordinate is not near.
bool isNearViewport(double x, double y, double width, double height);

}  // namespace orvane::viewfinder
