#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace orvane::planning {

// The line figure of one constellation, scaled into a unit square.

struct FigurePoint {
  double x = 0;
  double y = 0;
  bool operator==(const FigurePoint&) const = default;
};

struct FigureSegment {
  FigurePoint a;
  FigurePoint b;
  bool operator==(const FigureSegment&) const = default;
};

// A star as the figure reads it: J2000 right ascension in hours, declination
// in degrees.
struct FigureStar {
  double raHours = 0;
  double declination = 0;
};

// A figure line between two stars, by their indices in the star list.
using FigureLine = std::array<int, 2>;

// The right ascension (hours, 0..24) halfway between two, the short way
// round the 0 h seam: 23.9 h and 0.1 h give 0 h.
double figureMidpointRa(double raA, double raB);

// The lines whose midpoint lies in the constellation `abbreviation`
// (constellationAt), projected stereographically about the centre of their
// stars (east to the left, north up, y pointing down) and scaled so that the
// larger side of their bounding box spans the unit square, centred on
// (0.5, 0.5). Every point is (0.5, 0.5) when the box has no size; empty when
// no line belongs to the constellation. Lines naming stars outside the list
// are skipped.
std::vector<FigureSegment> computeConstellationFigure(std::span<const FigureStar> stars,
                                                      std::span<const FigureLine> lines,
                                                      std::string_view abbreviation);

}  // namespace orvane::planning
