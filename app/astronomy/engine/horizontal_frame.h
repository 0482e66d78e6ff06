#pragma once

#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rotation_matrix.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// The observer's horizontal frame: x to the north point, y to the west point,
// z to the zenith. The observer's height is not used.

// True equator of date to the horizontal frame.
RotationMatrix rotationOfDateToHorizontal(const AstroTime& time, const Observer& observer);
// The horizontal frame to the true equator of date.
RotationMatrix rotationHorizontalToOfDate(const AstroTime& time, const Observer& observer);
// The horizontal frame to the J2000 mean equator.
RotationMatrix rotationHorizontalToJ2000(const AstroTime& time, const Observer& observer);
// {altitude, azimuth} in degrees (no refraction) of a − b rotated by the matrix.
std::pair<double, double> horizontalOfRelativeVector(const AstroVector& a, const AstroVector& b,
                                                     const RotationMatrix& matrix, const AstroTime& time);
// {altitude with normal refraction, azimuth} in degrees of a unit vector of the horizontal frame.
std::pair<double, double> horizontalFromVector(const AstroVector& unitVector);
// Altitude (lat), azimuth from north through east (lon) and length of a
// horizontal-frame vector; no refraction.
SphericalCoordinates horizonSphericalFromVector(const AstroVector& v);
// The horizontal-frame vector of an altitude, azimuth and distance.
AstroVector vectorFromHorizonSpherical(const SphericalCoordinates& s, const AstroTime& time);
// 360 − azimuth in [0, 360): turns an azimuth into a longitude of the frame and back.
double toggleAzimuthDirection(double azimuth);
// Parallactic angle minus 90 degrees of a point at an altitude and azimuth
// for a latitude (degrees); orients a disc drawn in the sky.
double parallacticAngleOffset(double altitude, double azimuth, double latitude);
// J2000 right ascension (hours) and declination (degrees) precessed to the
// day of a date-time: {declination of date (degrees), right ascension of date (hours)}.
std::pair<double, double> precessToDate(const base::ZonedDateTime& dateTime, double ra, double dec);
// Quick {azimuth, altitude} in degrees from a right ascension in degrees and a
// declination (J2000 unless ofDate): mean sidereal time, precession only, no refraction.
std::pair<double, double> horizontalFromEquatorial(const base::ZonedDateTime& dateTime, double dec, double latitude,
                                                   double longitude, double raDegrees, bool ofDate = false);
// {altitude, azimuth} in degrees of a fixed J2000 direction (right ascension
// in hours, declination in degrees) for the observer, no refraction.
std::pair<double, double> horizontalOfJ2000Point(const AstroTime& time, const Observer& observer, double ra,
                                                 double dec);

}  // namespace orvane::astro
