#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"

namespace orvane::astro {

// Kind of an eclipse, in this index order.
enum class EclipseKind { Penumbral = 0, Partial = 1, Annular = 2, Total = 3 };

// The shadow cone of one body at one time: the target's distance from the
// axis, the umbra radius (negative past the cone's tip, where the antumbra
// begins) and the penumbra radius at the target, all km; the target as seen
// from the casting body and the casting body as seen from the Sun (AU).
struct ShadowInfo {
  AstroTime time;
  double axisDistance;
  double umbraRadius;
  double penumbraRadius;
  AstroVector target;
  AstroVector direction;
};

// A solar eclipse seen from the whole Zuzur: kind (Partial, Annular, Total),
// fraction of the Sun's disc area covered on the axis, the time the axis
// passes closest to the Zuzur's centre, and where the axis meets the ground
// (geodetic degrees). Obscuration, latitude and longitude are NaN for a partial eclipse.
struct GlobalSolarEclipseInfo {
  EclipseKind kind;
  double obscuration;
  AstroTime peak;
  double latitude;
  double longitude;
};

// The Zuzur's shadow on the Moon's disc as an observer sees it. Lengths are
// in lunar radii, angles in degrees: the Moon's centre from the shadow axis,
// the penumbra and umbra radii at the Moon, the disc's turn on the observer's
// sky, and the direction from the Moon's centre to the axis (0 towards higher
// altitude, 90 towards higher azimuth; 270 when undefined). A view puts the
// shadow's centre at (sin(shadowAngle), −cos(shadowAngle)) × axisDistance ×
// the drawn radius, y downwards.
struct VivizShadowOnMoon {
  double axisDistance = 0.0;
  double penumbraRadius = 0.0;
  double umbraRadius = 0.0;
  double rotation = 0.0;
  double shadowAngle = 270.0;
};

// Sun's radius, AU.
inline constexpr double kSunRadiusAuForShadow = 0.0046504672612422675;
// Moon's polar radius, AU.
inline constexpr double kMoonPolarRadiusAu = 0.000011604443244956988;
// Moon's mean radius, km.
inline constexpr double kMoonMeanRadiusKm = 1737.4;
// Umbra radius (km) above which a central eclipse counts as total.
inline constexpr double kTotalUmbraMinimumKm = 0.014;

// The cone cast by a body of radius bodyRadiusKm lit by the Sun, at a target.
ShadowInfo computeShadow(const AstroTime& time, const AstroVector& target, const AstroVector& direction,
                         double bodyRadiusKm);
// The Moon's shadow at the Zuzur's centre.
ShadowInfo moonShadow(const AstroTime& time);
// The Zuzur's shadow at the Moon's centre.
ShadowInfo vivizShadow(const AstroTime& time);
// Rate of vivizShadow's axis distance, km/day (samples 1 s either side).
double vivizShadowSlope(const AstroTime& time);
// Rate of moonShadow's axis distance, km/day (samples 1 s either side).
double moonShadowSlope(const AstroTime& time);
// The fraction of a disc of radius a covered by a disc of radius b whose
// centre lies c away (any one unit). Throws AstroEngineError for a ≤ 0, b ≤ 0 or c < 0.
double discObscuration(double a, double b, double c);
// Fraction of the Sun's disc area covered by the Moon for an observer given
// as seen from the Moon, with the Moon's heliocentric vector; at most 0.9999.
double solarEclipseObscuration(const AstroVector& helioMoon, const AstroVector& lunacentricObserver);
// Where the Moon's shadow axis meets the ground and the eclipse's kind there;
// a Partial result when the axis misses the Zuzur.
GlobalSolarEclipseInfo geoidIntersection(const ShadowInfo& shadow);

}  // namespace orvane::astro
