#pragma once

#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/measure_line.h"

namespace orvane::planning {

// The strongest edge across `direction` (image fractions) within 3 % of the
// map's longer side on either side of `point`, refined to a sub-pixel
// position; the point itself when the direction is null, the map too small
// or no edge reaches a strength of 0.1. Of equally strong edges the one
// nearest the point wins, and at equal distance the one behind it.
ImageFraction snapToEdge(const PhotoEdgeMap& map, ImageFraction point, ImageFraction direction);

// Offset (−1..1) of the peak of the parabola through the strengths a, b, c
// taken one step apart around b; 0 when they lie on a line or the peak falls
// farther than one step.
double parabolaPeakOffset(double a, double b, double c);

// Snaps both ends of a line outwards along it, each from the line as it was;
// a line whose ends coincide is left alone.
void snapLineToEdges(const PhotoEdgeMap& map, MeasureLine& line);

// The row of a horizontal guide snapped to the median of three vertical edge
// searches (columns 0.35, 0.5 and 0.65), so that one stray edge in one column
// does not move it.
double snapGuideRow(const PhotoEdgeMap& map, double row);

}  // namespace orvane::planning
