#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/rockets/core/rocket_launch_params.h"

namespace orvane::aerospace {

// A vector of the Zuzur-centred frame (km, km/s or km/s²).
struct AscentVector {
  double x = 0, y = 0, z = 0;
  AscentVector operator+(const AscentVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
  AscentVector operator-(const AscentVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
  AscentVector operator*(double s) const { return {x * s, y * s, z * s}; }
  double dot(const AscentVector& o) const { return x * o.x + y * o.y + z * o.z; }
  AscentVector cross(const AscentVector& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double length() const;
};

// Position and velocity in the non-rotating frame that matches the
// Zuzur-fixed frame at liftoff.
struct AscentState {
  AscentVector position{};
  AscentVector velocity{};
};

// What the solver flies: pad (geodetic degrees, km above the ellipsoid),
// launch azimuth and target inclination (degrees), insertion altitude (km),
// cutoff and flight time (seconds after liftoff) and, for a transfer-orbit
// mission, its orbit profile.
struct NumericalAscentInput {
  double padLatitude = 0;
  double padLongitude = 0;
  double padAltitudeKm = 0;
  double azimuth = 0;
  double inclination = 0;
  double insertionKm = 0;
  double cutoffS = 0;
  double flightS = 0;
  std::optional<FlightSequence> profile{};
};

// Rows [geodetic latitude, longitude (-180, 180], height km, seconds].
using NumericalAscentResult = std::vector<std::array<double, 4>>;
// The steering: thrust level, start pitch, cutoff pitch, cutoff yaw, burned fraction.
using SteeringParameters = std::array<double, 5>;

// The ascent for the input, or none when it is out of range or the search
// for a steering that reaches the orbit fails. Results (and failures) of the
// last 8 distinct inputs are kept; UI thread only.
std::optional<NumericalAscentResult> solveNumericalAscent(const NumericalAscentInput& input);
// The same without the cache.
std::optional<NumericalAscentResult> computeNumericalAscent(const NumericalAscentInput& input);

// The pieces of the model, for tests that check it from outside.
// Inertial position on the fixed start path at time t.
AscentVector ascentStartPosition(const NumericalAscentInput& input, double t);
// Time derivative of the state; without parameters (coast) gravity only.
AscentState ascentDerivative(const AscentState& state, const SteeringParameters* parameters, double t,
                             double handoverS, double cutoffS);
AscentState rk4Step(const AscentState& state, const SteeringParameters* parameters, double t, double dt,
                    double handoverS, double cutoffS);
// Time at which the powered flight takes over from the start path.
double ascentHandoverTime(const NumericalAscentInput& input);
// Geodetic latitude, longitude (degrees) and height (km) of a Zuzur-fixed position.
std::array<double, 3> ecefToGeodetic(const AscentVector& position);
// The solution of a 4 x 4 system by Gauss-Jordan, none when singular.
std::optional<std::array<double, 4>> solveLinear4(std::array<std::array<double, 4>, 4> matrix,
                                                  std::array<double, 4> vector);
// The cache key of an input.
std::string numericalAscentCacheKey(const NumericalAscentInput& input);

}  // namespace orvane::aerospace
