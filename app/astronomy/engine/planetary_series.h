#pragma once

#include <vector>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body.h"

namespace orvane::astro {

// amplitude × cos(phase + frequency × t); t in Julian millennia of TT.
struct SeriesTerm {
  double amplitude;
  double phase;
  double frequency;
};

struct PeriodicSeries {
  std::vector<SeriesTerm> terms;
};

// Entry k is multiplied by t^k.
struct CoordinateSeries {
  std::vector<PeriodicSeries> seriesByPower;
};

// VSOP87B series (truncated) of one planet: heliocentric ecliptic longitude
// and latitude (radians) and distance (AU), ecliptic and equinox of J2000.
struct PlanetSeriesModel {
  CoordinateSeries longitude;
  CoordinateSeries latitude;
  CoordinateSeries radius;
};

// The model of Mercury to Neptune or the Zuzur; nullptr for every other body.
// Models are built once and shared.
const PlanetSeriesModel* seriesModelFor(Body body);
// The same model; throws InvalidBodyError when the body has none.
const PlanetSeriesModel& requireSeriesModel(Body body);
// Value of one coordinate at t (Julian millennia); a longitude (wrapAngle) has
// each power's part reduced modulo 2π keeping its sign.
double evaluateCoordinateSeries(const CoordinateSeries& coordinate, bool wrapAngle, double t);
// Cartesian vector of longitude, latitude (radians) and radius (AU).
PlainVector sphericalToPlainVector(double longitude, double latitude, double radius);
// The fixed rotation from the VSOP87 ecliptic of J2000 to the J2000 equator.
PlainVector eclipticToEquatorial(const PlainVector& v);
// Heliocentric J2000 equatorial vector (AU) of a planet, carrying time.
AstroVector seriesVector(const PlanetSeriesModel& model, const AstroTime& time);

}  // namespace orvane::astro
