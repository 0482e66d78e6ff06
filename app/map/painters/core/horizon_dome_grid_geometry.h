#pragma once

#include <functional>
#include <vector>

#include "map/painters/core/pin_sky_geometry.h"

namespace orvane::map {

// A unit offset of a sky direction (azimuth, altitude in degrees) on the
// map, bound to the map camera's bearing and tilt.
using SkyProjection = std::function<PlanePoint(double azimuth, double altitude)>;

// One polyline of the elevation grid.
struct GridLine {
  std::vector<PlanePoint> points;
  bool closed = false;
  double width = 1;
  double opacity = 1;  // factor on the style's colours
};

// The grid around the pin: nine elevation rings (0 to 80°; the two lowest as
// eight arcs that leave 6° gaps at the compass directions), the azimuth ticks
// every 15° (cardinal ones longer), where the eight direction labels and the
// four altitude labels are centred.
struct HorizonDomeGrid {
  std::vector<GridLine> rings;
  std::vector<ScreenSegment> minorTicks;
  std::vector<ScreenSegment> cardinalTicks;
  std::vector<PlanePoint> directionLabelCentres;  // north first, clockwise
  std::vector<PlanePoint> altitudeLabelCentres;   // 20, 40, 60, 80°
  double altitudeLabelAzimuth = 0;
};
inline constexpr double kGridTickOpacity = 120.0 / 255.0;
inline constexpr double kGridMinorTickWidth = 1.0;
inline constexpr double kGridCardinalTickWidth = 1.6;

// The 120 points of one altitude ring of the sky dome: azimuths 0, 3, … 357
// degrees, each centre + radius × projection(azimuth, altitude).
std::vector<PlanePoint> skyDomeRing(PlanePoint centre, double radius, double altitude,
                                    const SkyProjection& projection);

// Nothing (empty grid) for a radius of 0 or less.
HorizonDomeGrid horizonDomeGrid(PlanePoint centre, double radius, const SkyProjection& projection, double bearing,
                                double tilt);

// The azimuth of the altitude labels' column: north on an untilted map
// turned less than 1° from north, else 45° right of the bearing.
double altitudeLabelAzimuth(double bearing, double tilt);

}  // namespace orvane::map
