#include "astronomy/engine/jupiter_moons.h"

#include <cmath>

#include "astronomy/engine/generated/sky_tables.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// Days from 1950-01-01T00:00 TT to J2000.0.
constexpr double kDaysFrom1950 = 18262.5;

std::vector<SeriesTerm> termsOf(const generated::GalileanTermSpan& span) {
  std::vector<SeriesTerm> terms;
  for (int i = 0; i < span.count; ++i) {
    const generated::GalileanTerm& g = generated::kGalileanTerms[static_cast<std::size_t>(span.first + i)];
    terms.push_back({g.amplitude, g.phase, g.frequency});
  }
  return terms;
}

}  // namespace

const std::vector<JupiterMoonModel>& jupiterMoonModels() {
  thread_local const std::vector<JupiterMoonModel> kModels = [] {
    std::vector<JupiterMoonModel> models;
    for (const generated::GalileanMoonConstants& c : generated::kGalileanMoons)
      models.push_back({c.mu, c.meanLongitudeAtEpoch, c.meanMotion, termsOf(c.semiMajorAxis), termsOf(c.longitude),
                        termsOf(c.eccentricity), termsOf(c.inclination)});
    return models;
  }();
  return kModels;
}

const RotationMatrix& jupiterEquatorToJ2000() {
  static const RotationMatrix kRotation{{{{0.999432765338654, -0.0336771074697641, 0.0},
                                          {0.0303959428906285, 0.902057912352809, 0.430543388542295},
                                          {-0.0144994559663353, -0.430299169409101, 0.902569881273754}}}};
  return kRotation;
}

JupiterMoonsInfo jupiterMoons(const AstroTime& time) {
  const std::vector<JupiterMoonModel>& m = jupiterMoonModels();
  return {jupiterMoonState(time, m[0]), jupiterMoonState(time, m[1]), jupiterMoonState(time, m[2]),
          jupiterMoonState(time, m[3])};
}

StateVector jupiterMoonState(const AstroTime& time, const JupiterMoonModel& model) {
  const double t = time.tt() + kDaysFrom1950;
  double a = 0.0;
  for (const SeriesTerm& s : model.semiMajorAxisTerms) a += s.amplitude * std::cos(s.phase + s.frequency * t);
  double lambda = model.meanLongitudeAtEpoch + model.meanMotion * t;
  for (const SeriesTerm& s : model.longitudeTerms) lambda += s.amplitude * std::sin(s.phase + s.frequency * t);
  lambda = std::fmod(lambda, base::kTwoPi);
  if (lambda < 0.0) lambda += base::kTwoPi;
  double k = 0.0;
  double h = 0.0;
  for (const SeriesTerm& s : model.eccentricityTerms) {
    const double arg = s.phase + s.frequency * t;
    k += s.amplitude * std::cos(arg);
    h += s.amplitude * std::sin(arg);
  }
  double q = 0.0;
  double p = 0.0;
  for (const SeriesTerm& s : model.inclinationTerms) {
    const double arg = s.phase + s.frequency * t;
    q += s.amplitude * std::cos(arg);
    p += s.amplitude * std::sin(arg);
  }
  return rotateState(jupiterEquatorToJ2000(), moonElementsToState(time, model.mu, a, lambda, k, h, q, p));
}

StateVector moonElementsToState(const AstroTime& time, double mu, double a, double lambda, double k, double h,
                                double q, double p) {
  const double n = std::sqrt(mu / (a * a * a));
  // Kepler's equation in the eccentric longitude F.
  double f = lambda + k * std::sin(lambda) - h * std::cos(lambda);
  for (;;) {
    const double df = (lambda - f + k * std::sin(f) - h * std::cos(f)) / (1.0 - k * std::cos(f) - h * std::sin(f));
    f += df;
    if (!(std::fabs(df) >= 1e-12)) break;
  }
  const double c = std::cos(f);
  const double s = std::sin(f);
  const double dle = h * c - k * s;
  const double r1 = -k * c - h * s;
  const double asr = 1.0 / (1.0 + r1);
  const double psi = 1.0 / (1.0 + std::sqrt(1.0 - k * k - h * h));
  const double x1 = a * (c - k - psi * h * dle);
  const double y1 = a * (s - h + psi * k * dle);
  const double vx1 = n * asr * a * (-s - psi * h * r1);
  const double vy1 = n * asr * a * (c + psi * k * r1);
  const double f2 = 2.0 * std::sqrt(1.0 - q * q - p * p);
  const double p2 = 1.0 - 2.0 * p * p;
  const double q2 = 1.0 - 2.0 * q * q;
  const double pq = 2.0 * p * q;
  return {x1 * p2 + y1 * pq,   x1 * pq + y1 * q2,   (q * y1 - x1 * p) * f2,
          vx1 * p2 + vy1 * pq, vx1 * pq + vy1 * q2, (q * vy1 - vx1 * p) * f2,
          time};
}

StateVector rotateState(const RotationMatrix& rotation, const StateVector& state) {
  const AstroVector r = rotateVector(rotation, {state.x, state.y, state.z, state.t});
  const AstroVector v = rotateVector(rotation, {state.vx, state.vy, state.vz, state.t});
  return {r.x, r.y, r.z, v.x, v.y, v.z, state.t};
}

}  // namespace orvane::astro
