#pragma once

#include <string>
#include <string_view>

#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "base/date_time.h"

namespace orvane::planning {

// The guide star of one hemisphere: J2000 position and visual magnitude.
struct PoleStar {
  std::string_view id;         // target id ("star_Polaris")
  double rightAscensionHours;  // J2000, hours
  double declinationDeg;       // J2000, degrees
  double magnitude;            // visual
  bool northern;               // the star of the northern celestial pole
  double colourIndex;          // B-V
};

inline constexpr PoleStar kPolaris{"star_Polaris", 2.5303, 89.2641, 1.98, true, 0.64};
inline constexpr PoleStar kSigmaOctantis{"star_Sigma Octantis", 21.1461, -88.9565, 5.42, false, 0.27};

// Latitude 0 counts as northern.
inline bool isNorthernLatitude(double latitudeDeg) { return latitudeDeg >= 0; }
// Polaris at or north of the equator, Sigma Octantis south of it.
const PoleStar& poleStarFor(double latitudeDeg);

// Where the polar axis must point and where the guide star stands, for one
// instant and place.
struct PolarQuickReference {
  bool northern = true;
  double axisAltitudeDeg = 0;   // |latitude| clamped to [0, 90]
  double axisBearingDeg = 0;    // 0 true north, 180 true south
  double starAltitudeDeg = 0;   // refracted
  double starAzimuthDeg = 0;    // north through east
  double offsetFromPoleDeg = 0; // from the celestial pole, of date
  double clockPositionHours = 0;  // [0, 12), seen facing the pole, before mirror and rotation
};

// The engine's instant of a date-time (milliseconds floored, UTC as UT).
astro::AstroTime polarAstroTime(const base::DateTime& time);

// Right ascension (hours) and declination (degrees) of date of a J2000
// position: precession and nutation only, no aberration.
astro::EquatorialCoordinates fixedStarEquatorOfDate(const base::DateTime& time, double rightAscensionHours,
                                                    double declinationDeg);
// Refracted altitude and azimuth (degrees) of a J2000 star for an observer at height 0.
astro::AltAz fixedStarHorizontal(const base::DateTime& time, double rightAscensionHours, double declinationDeg,
                                 double latitudeDeg, double longitudeDeg);
// Refracted altitude and azimuth (degrees) of a solar-system body:
// topocentric, aberration-corrected, of date.
astro::AltAz bodyHorizontal(astro::Body body, const base::DateTime& time, double latitudeDeg, double longitudeDeg);

// The quick reference for the instant and the observer's place.
PolarQuickReference computePolarQuickReference(const base::DateTime& time, double latitudeDeg, double longitudeDeg);

// The initial great-circle bearing on the alt-azimuth sphere from the pole
// point (A0, h0) to the point (A, h), as clock hours [0, 12): 0 toward the
// zenith, 3 toward increasing azimuth (degrees in).
double clockBearingHours(double poleAzimuthDeg, double poleAltitudeDeg, double pointAzimuthDeg,
                         double pointAltitudeDeg);

// The clock position with exactly two decimals ("3.50"), after reducing to [0, 12).
std::string formatClockDecimal(double hours);
// The clock position as hour:minute ("3:15", "12:30"), after reducing to [0, 12).
std::string formatClockHourMinute(double hours);

}  // namespace orvane::planning
