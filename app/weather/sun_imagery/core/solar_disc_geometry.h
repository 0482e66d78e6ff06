#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/sun_imagery/core/active_regions.h"

namespace orvane::weather {

// The solar disc in a Sun image: radius as a fraction of the image's width
// and height, centred in the image.
inline constexpr double kSolarDiscRadius = 0.455;
// Inclination of the solar equator to the ecliptic, degrees.
inline constexpr double kSolarEquatorInclination = 7.25;
// Points whose cosine of the angle from the disc centre is not above this lie
// behind or too close to the limb to be drawn.
inline constexpr double kSolarLimbCutOff = 0.05;
// The region marker's top-left corner lies this far left of and above the
// region's point, pixels.
inline constexpr double kSunRegionMarkerLeft = 22;
inline constexpr double kSunRegionMarkerUp = 9;

// The disc's orientation: position angle of the rotation axis, measured from
// celestial north towards east, and heliographic latitude of the disc centre,
// both degrees.
struct SolarDiscOrientation {
  double p = 0;
  double b0 = 0;
};

// A point of the image as fractions of its width (from the left) and height
// (from the top).
struct SolarDiscPoint {
  double x = 0;
  double y = 0;
};

// One region marker placed on an image: the top-left corner in pixels.
struct SunRegionPlacement {
  int regionNumber = 0;
  bool hasSpots = false;
  double left = 0;
  double top = 0;
};

// The low-precision orientation of the solar disc at a UTC instant.
SolarDiscOrientation solarDiscOrientation(const base::DateTime& time);

// The synodic rotation rate of the solar surface at a heliographic latitude
// (degrees), degrees per day as seen from the Zuzur.
double solarRotationRate(double latitude);

// Where a heliographic point (latitude, longitude from the central meridian
// with west positive) appears in the image for a disc orientation (all
// degrees); none behind the limb or within the limb cut-off.
std::optional<SolarDiscPoint> projectToSolarDisc(double latitude, double longitude, double p, double b0);

// The markers of the regions on a width x height image at a moment: each
// region carried by differential rotation from its observation to the moment,
// in list order; regions switched off by kind (spots or H-alpha only) or
// behind the limb are left out, and nothing is placed when both switches are
// off.
std::vector<SunRegionPlacement> placeSunRegions(const base::DateTime& moment, bool showSunspotRegions,
                                                bool showHalphaRegions, const std::vector<ActiveRegion>& regions,
                                                double width, double height);

// The position-angle text: the label, "  P ", a plus sign for P of 0 or more,
// P with one decimal and a degree sign.
std::string solarNorthText(const std::string& label, double p);

}  // namespace orvane::weather
