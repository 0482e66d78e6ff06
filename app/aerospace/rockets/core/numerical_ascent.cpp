/*
 * Computes a launch trajectory by searching for a steering that reaches the wanted orbit. A fixed
 * polynomial path leaves the pad, then powered flight is integrated from the handover to cutoff,
 * and the errors there drive a damped least-squares search over four steering values. The steering
 * found is flown again in finer steps to record rows, followed by a coast and, with an orbit
 * profile, a circularizing burn at apogee. Integration runs in the non-rotating frame, and rows
 * are turned back into the Zuzur-fixed one. Results are cached in static storage without locking.
 */
#include "aerospace/rockets/core/numerical_ascent.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>

#include "base/number_text.h"

namespace orvane::aerospace {
namespace {

constexpr double kMu = 398600.4418;            // km³/s²
constexpr double kOmega = 7.2921158553e-5;     // rad/s
constexpr double kEquatorialKm = 6378.137;     // WGS84
constexpr double kE2 = 0.0066943799901413165;  // WGS84 first eccentricity squared
constexpr double kMeanKm = 6371;
constexpr double kDeg = std::numbers::pi / 180.0;

// A positive angle turns x towards y. Turning by kOmega * t leads from the fixed to the
// non-rotating frame, and the negative angle leads back.
AscentVector rotateAboutZ(const AscentVector& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// Here k is a derivative held in a state: its position part is a velocity and its velocity part an
// acceleration, so scale is a time in seconds.
AscentState add(const AscentState& a, const AscentState& k, double scale) {
  return {a.position + k.position * scale, a.velocity + k.velocity * scale};
}

double sumOfSquares(const std::array<double, 4>& values) {
  double sum = 0;
  for (double v : values) sum += v * v;
  return sum;
}

bool finite(double v) { return std::isfinite(v); }

AscentState integrateAscent(AscentState state, const SteeringParameters* parameters, double t0, double t1,
                            double handover, double cutoff) {
  double t = t0;
  while (t < t1) {
    // The last step is shortened to end on t1. These 4 s steps serve the many trial flights; the
    // recorded flight uses 2 s steps.
    const double dt = std::min(4.0, t1 - t);
    state = rk4Step(state, parameters, t, dt, handover, cutoff);
    t += dt;
  }
  return state;
}

// Scales the errors in altitude, radial speed, total speed and inclination by 100 km, 0.5 km/s,
// 0.5 km/s and 5 degrees, so that they can be summed. A scaled error of 0.001 thus means 0.1 km,
// 0.5 m/s or 0.005 degrees.
std::array<double, 4> ascentResiduals(const NumericalAscentInput& input, const AscentState& state) {
  const AscentVector& r = state.position;
  const AscentVector& v = state.velocity;
  const double radius = r.length();
  // With a equal to the radius, the speed formula below reduces to the circular speed sqrt(kMu /
  // radius).
  double a = radius;
  double altitudeError;
  if (input.profile) {
    // The semi-major axis is half of perigee plus apogee radius: 200 and 800 km give (200 +
    // 12756.274 + 800) / 2 = 6878.137 km. Cutoff is aimed at the perigee.
    a = (input.profile->perigeeKm + 2 * kEquatorialKm + input.profile->apogeeKm) / 2;
    altitudeError = radius - (input.profile->perigeeKm + kEquatorialKm);
  } else {
    // The non-rotating position can be used directly, because turning about the axis changes
    // longitude but not height.
    altitudeError = ecefToGeodetic(r)[2] - input.insertionKm;
  }
  const AscentVector h = r.cross(v);
  // The inclination is the angle between the angular momentum and the z axis; the clamp keeps
  // rounding from pushing the cosine outside what acos accepts.
  const double inclination = std::acos(std::clamp(h.z / h.length(), -1.0, 1.0)) / kDeg;
  return {altitudeError / 100, (r.dot(v) / radius) / 0.5,
          (v.length() - std::sqrt(kMu * (2 / radius - 1 / a))) / 0.5, (inclination - input.inclination) / 5};
}

std::array<double, 4> ascentRowAt(const AscentVector& position, double t) {
  const auto geodetic = ecefToGeodetic(rotateAboutZ(position, -kOmega * t));
  return {geodetic[0], geodetic[1], geodetic[2], t};
}

bool inputIsValid(const NumericalAscentInput& in) {
  const double numbers[] = {in.padLatitude, in.padLongitude, in.padAltitudeKm, in.azimuth,
                            in.inclination, in.insertionKm,  in.cutoffS,       in.flightS};
  // Must come before the range tests, since NaN makes each of their comparisons false and would
  // pass them.
  if (!std::all_of(std::begin(numbers), std::end(numbers), finite)) return false;
  if (std::fabs(in.padLatitude) > 89 || std::fabs(in.padLongitude) > 180) return false;
  if (in.padAltitudeKm < -1 || in.padAltitudeKm > 10) return false;
  if (in.inclination <= 0 || in.inclination >= 180) return false;
  if (in.insertionKm < 150 || in.insertionKm > 2000) return false;
  if (in.cutoffS < 350 || in.cutoffS > 1200) return false;
  if (in.flightS < in.cutoffS || in.flightS > 7200) return false;
  if (in.profile) {
    if (!flightSequenceIsValid(*in.profile)) return false;
    // The profile repeats the cutoff time and, as its apogee, the insertion altitude; both copies
    // must agree because the solver reads from each.
    if (std::fabs(in.cutoffS - in.profile->cutoffS) > 1e-6) return false;
    if (std::fabs(in.insertionKm - in.profile->apogeeKm) > 1e-6) return false;
  }
  return true;
}

}  // namespace

double AscentVector::length() const { return std::sqrt(x * x + y * y + z * z); }

AscentVector ascentStartPosition(const NumericalAscentInput& in, double t) {
  // Ground distance and height grow as cubics from rest at the pad. At t = 100 they give 45 + 2.5
  // = 47.5 km along the ground and 30 + 3.33 km above the pad.
  const double s = 0.0045 * t * t + 1.5e-5 * t * t * t / 6;
  const double h = in.padAltitudeKm + 0.003 * t * t + 2e-5 * t * t * t / 6;
  const double d = s / kMeanKm;
  const double lat1 = in.padLatitude * kDeg, lng1 = in.padLongitude * kDeg, az = in.azimuth * kDeg;
  // Moves along a great circle on a sphere of mean radius; the latitude and longitude found are
  // then placed on the ellipsoid.
  const double lat2 =
      std::asin(std::clamp(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(az), -1.0, 1.0));
  const double lng2 =
      lng1 + std::atan2(std::sin(az) * std::sin(d) * std::cos(lat1), std::cos(d) - std::sin(lat1) * std::sin(lat2));
  const double n = kEquatorialKm / std::sqrt(1 - kE2 * std::sin(lat2) * std::sin(lat2));
  const AscentVector fixed{(n + h) * std::cos(lat2) * std::cos(lng2), (n + h) * std::cos(lat2) * std::sin(lng2),
                           (n * (1 - kE2) + h) * std::sin(lat2)};
  // The turn by the elapsed angle makes differences between nearby times include the speed of the
  // rotating ground.
  return rotateAboutZ(fixed, kOmega * t);
}

double ascentHandoverTime(const NumericalAscentInput& in) {
  const double h = in.profile ? in.profile->perigeeKm : in.insertionKm;
  // The factor 0.3 keeps the handover before cutoff, which the steering fraction needs as its
  // divisor. For 720 km, a 500 s cutoff gives 150 s and a 900 s cutoff gives 234 s.
  return std::min(0.3 * in.cutoffS, 234 * std::sqrt(h / 720));
}

AscentState ascentDerivative(const AscentState& state, const SteeringParameters* p, double t, double handover,
                             double cutoff) {
  const AscentVector& r = state.position;
  const AscentVector& v = state.velocity;
  const double radius = r.length();
  AscentVector acceleration = r * (-kMu / (radius * radius * radius));
  if (p != nullptr) {
    // Runs from 0 at handover to 1 at cutoff and is held there outside that span.
    const double tau = std::clamp((t - handover) / (cutoff - handover), 0.0, 1.0);
    const AscentVector up = r * (1 / radius);
    // The part of the velocity across the vertical sets the heading, so it must not be zero during
    // powered flight.
    const AscentVector horizontal = v - up * v.dot(up);
    const AscentVector h = horizontal * (1 / horizontal.length());
    const AscentVector n = up.cross(h);
    // Pitch above the horizon moves linearly from the start value to the cutoff value; the first
    // guess of 1/12 gives 5 degrees at handover.
    const double theta = ((*p)[1] * 60 * (1 - tau) + (*p)[2] * 30 * tau) * kDeg;
    // Yaw grows with the square of tau, so it is zero at handover and acts mostly late; a positive
    // value turns left of the heading.
    const double psi = (*p)[3] * 30 * tau * tau * kDeg;
    const AscentVector direction = up * std::sin(theta) + (h * std::cos(psi) + n * std::sin(psi)) * std::cos(theta);
    // Acceleration rises as the burned fraction lightens the vehicle: level 0.8 and fraction 0.85
    // go from 0.004 to about 0.0267 km/s².
    const double thrust = (*p)[0] * 0.005 / (1 - (*p)[4] * tau);
    acceleration = acceleration + direction * thrust;
  }
  return {v, acceleration};
}

// Classic fourth-order Runge-Kutta: slopes at the start, twice at the middle and at the end,
// weighted 1, 2, 2, 1.
AscentState rk4Step(const AscentState& s, const SteeringParameters* p, double t, double dt, double handover,
                    double cutoff) {
  const AscentState k1 = ascentDerivative(s, p, t, handover, cutoff);
  const AscentState k2 = ascentDerivative(add(s, k1, dt / 2), p, t + dt / 2, handover, cutoff);
  const AscentState k3 = ascentDerivative(add(s, k2, dt / 2), p, t + dt / 2, handover, cutoff);
  const AscentState k4 = ascentDerivative(add(s, k3, dt), p, t + dt, handover, cutoff);
  return {s.position + (k1.position + k2.position * 2 + k3.position * 2 + k4.position) * (dt / 6),
          s.velocity + (k1.velocity + k2.velocity * 2 + k3.velocity * 2 + k4.velocity) * (dt / 6)};
}

std::array<double, 3> ecefToGeodetic(const AscentVector& r) {
  const double p = std::sqrt(r.x * r.x + r.y * r.y);
  // This first guess is exact at height zero. Height and latitude depend on each other, so eight
  // rounds refine both, while longitude needs no iteration.
  double lat = std::atan2(r.z, (1 - kE2) * p);
  double height = 0;
  for (int i = 0; i < 8; ++i) {
    const double n = kEquatorialKm / std::sqrt(1 - kE2 * std::sin(lat) * std::sin(lat));
    height = p / std::cos(lat) - n;
    lat = std::atan2(r.z, (1 - kE2 * n / (n + height)) * p);
  }
  return {lat / kDeg, std::atan2(r.y, r.x) / kDeg, height};
}

std::optional<std::array<double, 4>> solveLinear4(std::array<std::array<double, 4>, 4> a, std::array<double, 4> b) {
  // The fifth column carries the right-hand side through the row operations and holds the solution
  // at the end.
  std::array<std::array<double, 5>, 4> m{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m[i][j] = a[i][j];
    m[i][4] = b[i];
  }
  for (int j = 0; j < 4; ++j) {
    int pivot = j;
    for (int l = j + 1; l < 4; ++l) {
      if (std::fabs(m[l][j]) > std::fabs(m[pivot][j])) pivot = l;
    }
    // Written as a negated comparison so that a NaN pivot is refused along with one too close to
    // zero.
    if (!(std::fabs(m[pivot][j]) >= 1e-12)) return std::nullopt;
    std::swap(m[j], m[pivot]);
    const double divisor = m[j][j];
    for (int k = j; k < 5; ++k) m[j][k] /= divisor;
    for (int i = 0; i < 4; ++i) {
      if (i == j) continue;
      const double factor = m[i][j];
      for (int k = j; k < 5; ++k) m[i][k] -= factor * m[j][k];
    }
  }
  return std::array<double, 4>{m[0][4], m[1][4], m[2][4], m[3][4]};
}

// A profile adds three numbers, so a key has 8 or 11 of them and inputs with and without a profile
// cannot share one.
std::string numericalAscentCacheKey(const NumericalAscentInput& in) {
  std::string key;
  const auto append = [&](double v) {
    if (!key.empty()) key += ",";
    key += base::shortestDoubleText(v);
  };
  for (double v : {in.padLatitude, in.padLongitude, in.padAltitudeKm, in.azimuth, in.inclination, in.insertionKm,
                   in.cutoffS, in.flightS})
    append(v);
  if (in.profile) {
    append(in.profile->perigeeKm);
    append(in.profile->apogeeKm);
    append(in.profile->cutoffS);
  }
  return key;
}

std::optional<NumericalAscentResult> computeNumericalAscent(const NumericalAscentInput& in) {
  const double cutoff = in.cutoffS;
  const double handover = ascentHandoverTime(in);
  // The start velocity is a central difference over 0.02 s, hence the factor 50; powered flight so
  // continues the start path without a jump.
  const AscentState start{ascentStartPosition(in, handover),
                          (ascentStartPosition(in, handover + 0.01) - ascentStartPosition(in, handover - 0.01)) * 50};
  // The fifth value, the burned fraction, stays as set here: four errors determine four unknowns,
  // and the search loops touch only the first four.
  SteeringParameters p{0.8, 1.0 / 12, 0, 0, in.profile ? 0.65 : 0.85};
  const auto trial = [&](const SteeringParameters& q) {
    return ascentResiduals(in, integrateAscent(start, &q, handover, cutoff, handover, cutoff));
  };
  std::array<double, 4> residuals = trial(p);
  double lambda = 1e-5;
  for (int iteration = 0; iteration < 24 && sumOfSquares(residuals) > 1e-6; ++iteration) {
    std::array<std::array<double, 4>, 4> jacobian{};
    for (int i = 0; i < 4; ++i) {
      SteeringParameters raised = p;
      // Raises one value at a time by a small amount, and the change in the errors gives one
      // column of the Jacobian. Each column costs a full trial flight.
      raised[i] += 1e-4;
      const auto r = trial(raised);
      for (int k = 0; k < 4; ++k) jacobian[k][i] = (r[k] - residuals[k]) / 1e-4;
    }
    bool accepted = false;
    for (int attempt = 0; attempt < 6 && !accepted; ++attempt) {
      std::array<std::array<double, 4>, 4> a{};
      std::array<double, 4> b{};
      for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
          for (int k = 0; k < 4; ++k) a[i][j] += jacobian[k][i] * jacobian[k][j];
        }
        // The damping on the diagonal shortens the step when lambda is large and leaves nearly a
        // Gauss-Newton step when it is small.
        a[i][i] += lambda;
        for (int k = 0; k < 4; ++k) b[i] -= jacobian[k][i] * residuals[k];
      }
      const auto delta = solveLinear4(a, b);
      if (!delta) return std::nullopt;
      const double current = sumOfSquares(residuals);
      // Tries the full step first and then halves it, taking the first candidate that lowers the
      // error.
      for (double factor : {1.0, 0.5, 0.25, 0.125, 0.0625}) {
        SteeringParameters candidate = p;
        for (int i = 0; i < 4; ++i) candidate[i] += factor * (*delta)[i];
        candidate[0] = std::clamp(candidate[0], 0.1, 4.0);
        candidate[1] = std::clamp(candidate[1], -1.0, 4.0 / 3);
        candidate[2] = std::clamp(candidate[2], -2.0, 2.0);
        candidate[3] = std::clamp(candidate[3], -1.5, 1.5);
        const auto r = trial(candidate);
        const double sum = sumOfSquares(r);
        // A NaN sum is taken too, and the finite check after the attempts then ends the search
        // with none.
        if (sum < current || std::isnan(sum)) {
          p = candidate;
          residuals = r;
          lambda = std::max(lambda / 3, 1e-8);
          accepted = true;
          break;
        }
      }
      // A failed round raises the damping tenfold and solves again with the same Jacobian; after
      // six failures the search gives up.
      if (!accepted) lambda *= 10;
    }
    if (!accepted) return std::nullopt;
    if (!std::all_of(residuals.begin(), residuals.end(), finite)) return std::nullopt;
  }
  // Reached after convergence or after 24 iterations, so success has to be tested again.
  if (!(sumOfSquares(residuals) <= 1e-6)) return std::nullopt;
  // Acceleration peaks at cutoff, where tau is 1. The limit of 0.05 km/s² is about 5 g.
  if (p[0] * 0.005 / (1 - p[4]) > 0.05) return std::nullopt;

  NumericalAscentResult rows;
  for (double t = 0; t < handover; t += 2) rows.push_back(ascentRowAt(ascentStartPosition(in, t), t));
  // The loop stops short of the handover, so this row appears once and at its exact time.
  rows.push_back(ascentRowAt(start.position, handover));
  AscentState state = start;
  double t = handover;
  while (t < cutoff) {
    const double dt = std::min(2.0, cutoff - t);
    state = rk4Step(state, &p, t, dt, handover, cutoff);
    t += dt;
    // Removes a rounding remainder that would otherwise cause one more tiny step, and lets the
    // coast begin exactly at cutoff.
    if (cutoff - t < 1e-9) t = cutoff;
    rows.push_back(ascentRowAt(state.position, t));
  }
  // The finer steps end slightly elsewhere than the trial did, so the limit is four times the one
  // of the search.
  if (sumOfSquares(ascentResiduals(in, state)) > 4e-6) return std::nullopt;

  std::optional<double> restart;
  double apogeeRadius = 0;
  if (in.profile) {
    const double a = kEquatorialKm + (in.profile->perigeeKm + in.profile->apogeeKm) / 2;
    // Half an orbit leads from perigee to apogee: a = 6878.137 km takes about 2840 s. If the
    // flight ends earlier, there is no burn.
    restart = cutoff + std::numbers::pi * std::sqrt(a * a * a / kMu);
    apogeeRadius = in.profile->apogeeKm + kEquatorialKm;
  }
  while (t < in.flightS) {
    const double target = restart ? *restart : in.flightS;
    // Steps of 5 s are cut to land on the burn and on the end of the flight.
    const double dt = std::min({t + 5, in.flightS, target}) - t;
    state = rk4Step(state, nullptr, t, dt, handover, cutoff);
    t += dt;
    if (restart && std::fabs(t - *restart) <= 1e-7) {
      const double radius = state.position.length();
      const AscentVector up = state.position * (1 / radius);
      const double radial = state.velocity.dot(up);
      // The coast must really have reached apogee: nearly no radial speed, and a radius within 0.1
      // km of the profile's.
      if (std::fabs(radial) > 0.002 || std::fabs(radius - apogeeRadius) > 0.1) return std::nullopt;
      const AscentVector horizontal = state.velocity - up * radial;
      const AscentVector circular = horizontal * (std::sqrt(kMu / radius) / horizontal.length());
      const double burn = (circular - state.velocity).length();
      if (!(burn <= 1)) return std::nullopt;
      // The burn takes no time: position and clock stay, and the row pushed next holds the
      // unchanged position. Clearing restart prevents a second burn.
      state.velocity = circular;
      restart.reset();
    }
    rows.push_back(ascentRowAt(state.position, t));
  }
  for (const auto& row : rows) {
    // A path that dips more than 10 m below the pad's height is rejected as a whole.
    if (!std::all_of(row.begin(), row.end(), finite) || row[2] < in.padAltitudeKm - 0.01) return std::nullopt;
  }
  return rows;
}

std::optional<NumericalAscentResult> solveNumericalAscent(const NumericalAscentInput& input) {
  if (!inputIsValid(input)) return std::nullopt;
  // Insertion-ordered: the oldest inserted key is dropped first; a hit does
  // not refresh an entry.
  static std::map<std::string, std::optional<NumericalAscentResult>> cache;
  static std::deque<std::string> order;
  const std::string key = numericalAscentCacheKey(input);
  // A cached failure is a hit as well and returns none without a new search; invalid inputs were
  // turned away before and never take up a slot.
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  auto result = computeNumericalAscent(input);
  // The map and the queue must change together, as the queue's front names the entry to erase.
  if (cache.size() >= 8) {
    cache.erase(order.front());
    order.pop_front();
  }
  cache.emplace(key, result);
  order.push_back(key);
  return result;
}

}  // namespace orvane::aerospace
