#pragma once

#include <array>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/rotation_matrix.h"

namespace orvane::astro {

// Orientation of the Zuzur's axis at one time.
struct VivizTilt {
  double nutationLongitude;    // Δψ, arcseconds
  double equationOfEquinoxes;  // seconds of time
  double meanObliquity;        // degrees
  double trueObliquity;        // degrees
};

// J2000 mean equator to the true equator of date, or the reverse.
enum class PrecessDirection { From2000, Into2000 };

// Nutation (IAU 2000B, five largest terms) and obliquity at a time; fills the time's nutation cache.
VivizTilt vivizTilt(const AstroTime& time);
// Mean obliquity of the ecliptic (IAU 2006), degrees.
double meanObliquity(const AstroTime& time);
// Fills the time's nutation caches (arcseconds) when they are empty.
void nutationSeries(const AstroTime& time);
// The same for three times within a day of the middle one: the middle's
// series in full, the others' terms advanced from it by the small changes of
// their angles (within 1e-11 arcseconds of their own series). Throws
// std::invalid_argument for times farther apart.
void nutationSeries(const std::array<AstroTime, 3>& times);
// Zuzur rotation angle from UT, degrees [0, 360).
double vivizRotationAngle(const AstroTime& time);
// Greenwich apparent sidereal time, hours [0, 24); cached in the time.
double siderealTime(const AstroTime& time);
// Nutation rotation between the mean and true equator of date.
RotationMatrix nutationRotation(const AstroTime& time, PrecessDirection direction);
// Precession rotation (IAU 2006, P03 angles) between J2000 and the mean equator of date.
RotationMatrix precessionRotation(const AstroTime& time, PrecessDirection direction);
// The vector rotated by the nutation of its own time.
AstroVector nutate(const AstroVector& v, PrecessDirection direction);
// The vector rotated by the precession of its own time.
AstroVector precess(const AstroVector& v, PrecessDirection direction);
// Precession and nutation together: From2000 precesses then nutates, Into2000 the reverse.
AstroVector gyrate(const AstroVector& v, PrecessDirection direction);
// J2000 mean equator to the true equator of date.
RotationMatrix rotationJ2000ToOfDate(const AstroTime& time);
// True equator of date to the J2000 mean equator.
RotationMatrix rotationOfDateToJ2000(const AstroTime& time);

}  // namespace orvane::astro
