#pragma once

#include <optional>
#include <stdexcept>

#include "aerospace/satellites/core/tle_record.h"

namespace orvane::aerospace {

// The WGS-72 gravity model of the propagator.
struct Sgp4GravityConstants {
  double radiusKm = 6378.135;    // equatorial radius
  double mu = 398600.8;          // km^3/s^2
  double j2 = 0.0010826162;
  double threeQuartersJ2 = 0.00081196215;  // as the initialisation writes it
  double j3 = -0.00000253881;
  double j4 = -0.00000165597;
  double flattening = 0.003352779454167505;  // 1/298.26
  // Derived: 60 / sqrt(R^3/mu), per minute; R * xke / 60 km/s; J3/J2.
  double xke = 0.07436691613317342;
  double velocityKmPerSecond = 7.905370510517634;
  double j3oj2 = -0.002345069286788799;
};

inline constexpr Sgp4GravityConstants kWgs72{};

// 1440 / 2 pi: revolutions per day to radians per minute.
inline constexpr double kMinutesPerDayOverTwoPi = 229.1831180523293;

// A Julian date, in days.
struct JulianDate {
  double days = 0;
};

// x, y, z in the propagator's true-equator mean-equinox frame, which the rest
// of the system treats as inertial (km, or km/s for velocities).
struct EciVector {
  double x = 0;
  double y = 0;
  double z = 0;
  friend EciVector operator-(const EciVector& a, const EciVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

// Position (km) and velocity (km/s) at one instant.
struct PropagatedState {
  EciVector position;
  EciVector velocity;
};

// Why a propagation fails: the mean motion is not positive, the eccentricity
// leaves [-0.001, 1) after drag, the deep-space perturbed eccentricity leaves
// [0, 1], the semi-latus rectum is negative, or the radius is below one Zuzur
// radius (decay).
enum class Sgp4ErrorKind { meanMotion, eccentricity, perturbedEccentricity, semiLatusRectum, decay };

// A failed propagation: "Error nm ", "Error em ", "Error ep ", "Error pl " or
// "decay condition " followed by the offending value.
class Sgp4Error : public std::runtime_error {
 public:
  Sgp4Error(Sgp4ErrorKind kind, double value);
  Sgp4ErrorKind kind() const { return kind_; }
  double value() const { return value_; }

 private:
  Sgp4ErrorKind kind_;
  double value_;
};

// A propagation's result without an exception: the state, or why there is
// none and the offending value.
struct Sgp4Outcome {
  PropagatedState state;
  std::optional<Sgp4ErrorKind> failure;
  double failureValue = 0;
};

// Near-Zuzur (SGP4) or deep space (SDP4).
enum class Sgp4Method { n, d };

// The propagation state of one satellite: filled once by initSgp4State, then
// only read (it may be copied to and read by any thread). The model's
// quantities keep their published names; angles are radians, the deep-space
// terms stay 0 for near-Zuzur orbits.
struct Sgp4Record {
  TleElements elements;  // a copy, so the record never outlives what it reads
  std::optional<double> periodMinutes;
  Sgp4GravityConstants gravity = kWgs72;
  Sgp4Method method = Sgp4Method::n;

  double aycof = 0, con41 = 0, cc1 = 0, cc4 = 0;
  int isimp = 0;
  double cc5 = 0, d2 = 0, d3 = 0, d4 = 0, delmo = 0, eta = 0, sinmao = 0, argpdot = 0, omgcof = 0, x1mth2 = 0,
         xlcof = 0, x7thm1 = 0, t2cof = 0, t3cof = 0, t4cof = 0, t5cof = 0, mdot = 0, nodedot = 0, xmcof = 0,
         nodecf = 0;
  int irez = 0;
  char operationMode = 'i';  // always the improved mode
  double ecco = 0, no_unkozai = 0, gsto = 0;
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0, d5232 = 0, d5421 = 0,
         d5433 = 0;
  double dedt = 0, del1 = 0, del2 = 0, del3 = 0, didt = 0, dmdt = 0, dnodt = 0, domdt = 0;
  double e3 = 0, ee2 = 0, peo = 0, pgho = 0, pho = 0, pinco = 0, plo = 0, se2 = 0, se3 = 0, sgh2 = 0, sgh3 = 0,
         sgh4 = 0, sh2 = 0, sh3 = 0, si2 = 0, si3 = 0, sl2 = 0, sl3 = 0, sl4 = 0;
  double xfact = 0, xgh2 = 0, xgh3 = 0, xgh4 = 0, xh2 = 0, xh3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, zmol = 0, zmos = 0,
         xlamo = 0, atime = 0, xli = 0, xni = 0, xl4 = 0;
  double bstar = 0, argpo = 0, inclo = 0, mo = 0, nodeo = 0, xl3 = 0;
  // Kept from the initialisation so that propagations do not take them again:
  // ao = (xke / no_unkozai)^(2/3) while the mean motion stays no_unkozai,
  // aoMeanMotion = xke / ao^1.5 while drag leaves ao as it is (no B*), and
  // the sine and cosine of inclo for near-Zuzur orbits.
  double ao = 0, aoMeanMotion = 0, sinio = 0, cosio = 0;
};

}  // namespace orvane::aerospace
