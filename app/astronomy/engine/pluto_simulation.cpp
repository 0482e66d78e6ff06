#include "astronomy/engine/pluto_simulation.h"

#include <array>
#include <cmath>
#include <memory>

#include "astronomy/engine/body.h"
#include "astronomy/engine/generated/engine_tables.h"

namespace orvane::astro {
namespace {

constexpr double kFirstReferenceTt = -730000.0;
constexpr double kLastReferenceTt = 730000.0;
constexpr double kReferenceSpacing = 29200.0;
constexpr double kStepDays = 146.0;
constexpr int kSegmentCount = 50;
constexpr int kStepsPerSegment = 200;

double dot(const PlainVector& a, const PlainVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

BodyState referenceState(int k) {
  const generated::PlutoReferenceState& s = generated::kPlutoReferenceStates[static_cast<std::size_t>(k)];
  return {s.tt, {s.x, s.y, s.z}, {s.vx, s.vy, s.vz}};
}

PlainVector accelerationAt(const PlainVector& position, const MajorBodies& bodies) {
  PlainVector sum;
  const auto pull = [&](const BodyState& body, double gm) {
    const PlainVector d = body.r - position;
    const double r2 = dot(d, d);
    sum = sum + d * (gm / (r2 * std::sqrt(r2)));
  };
  pull(bodies.sun, kSunGm);
  pull(bodies.jupiter, kJupiterGm);
  pull(bodies.saturn, kSaturnGm);
  pull(bodies.uranus, kUranusGm);
  pull(bodies.neptune, kNeptuneGm);
  return sum;
}

PlainVector positionUpdate(const PlainVector& r, const PlainVector& v, const PlainVector& a, double dt) {
  return r + (v + a * (dt / 2.0)) * dt;
}

PlainVector velocityUpdate(const PlainVector& v, const PlainVector& a, double dt) { return v + a * dt; }

std::vector<GravityState> buildSegment(int index) {
  std::vector<GravityState> forward(kStepsPerSegment + 1);
  forward[0] = gravityStateFromBodyState(referenceState(index)).state;
  double tt = forward[0].tt;
  for (int j = 1; j < kStepsPerSegment; ++j) {
    tt += kStepDays;
    forward[static_cast<std::size_t>(j)] = gravityStep(forward[static_cast<std::size_t>(j - 1)], tt).state;
  }
  forward[kStepsPerSegment] = gravityStateFromBodyState(referenceState(index + 1)).state;

  std::vector<GravityState> backward(kStepsPerSegment + 1);
  backward[kStepsPerSegment] = forward[kStepsPerSegment];
  for (int j = kStepsPerSegment - 1; j >= 1; --j) {
    const GravityState& later = backward[static_cast<std::size_t>(j + 1)];
    backward[static_cast<std::size_t>(j)] = gravityStep(later, later.tt - kStepDays).state;
  }
  backward[0] = forward[0];

  // Blend the two runs so that the segment meets both reference states.
  for (int j = kStepsPerSegment - 1; j >= 1; --j) {
    const double w = static_cast<double>(j) / kStepsPerSegment;
    GravityState& f = forward[static_cast<std::size_t>(j)];
    const GravityState& b = backward[static_cast<std::size_t>(j)];
    f.r = f.r * (1.0 - w) + b.r * w;
    f.v = f.v * (1.0 - w) + b.v * w;
    f.a = f.a * (1.0 - w) + b.a * w;
  }
  return forward;
}

}  // namespace

BodyState subtractBodyStates(const BodyState& a, const BodyState& b) {
  return {a.tt, a.r - b.r, a.v - b.v};
}

double seriesDerivative(const CoordinateSeries& coordinate, double t) {
  double derivative = 0.0;
  double powerOfT = 1.0;        // t^k
  double previousPower = 0.0;   // t^(k-1), unused for k = 0
  int k = 0;
  for (const PeriodicSeries& series : coordinate.seriesByPower) {
    double cosSum = 0.0;
    double sinSum = 0.0;
    for (const SeriesTerm& term : series.terms) {
      const double angle = term.phase + term.frequency * t;
      cosSum += term.amplitude * std::cos(angle);
      sinSum += term.amplitude * term.frequency * std::sin(angle);
    }
    if (k > 0) derivative += k * previousPower * cosSum;
    derivative -= powerOfT * sinSum;
    previousPower = powerOfT;
    powerOfT *= t;
    ++k;
  }
  return derivative;
}

BodyState seriesState(const PlanetSeriesModel& model, double tt) {
  const double t = tt / 365250.0;
  const double l = evaluateCoordinateSeries(model.longitude, true, t);
  const double b = evaluateCoordinateSeries(model.latitude, false, t);
  const double r = evaluateCoordinateSeries(model.radius, false, t);
  const double dl = seriesDerivative(model.longitude, t);
  const double db = seriesDerivative(model.latitude, t);
  const double dr = seriesDerivative(model.radius, t);
  const double cl = std::cos(l), sl = std::sin(l);
  const double cb = std::cos(b), sb = std::sin(b);
  const PlainVector velocity{
      (dr * cb * cl - r * sb * cl * db - r * cb * sl * dl) / 365250.0,
      (dr * cb * sl - r * sb * sl * db + r * cb * cl * dl) / 365250.0,
      (dr * sb + r * cb * db) / 365250.0};
  return {tt, eclipticToEquatorial(sphericalToPlainVector(l, b, r)), eclipticToEquatorial(velocity)};
}

MajorBodies majorBodiesAt(double tt) {
  struct Planet {
    Body body;
    double gm;
  };
  const Planet planets[4] = {{Body::Jupiter, kJupiterGm},
                             {Body::Saturn, kSaturnGm},
                             {Body::Uranus, kUranusGm},
                             {Body::Neptune, kNeptuneGm}};
  BodyState states[4];
  PlainVector sunPosition;
  PlainVector sunVelocity;
  for (int i = 0; i < 4; ++i) {
    states[i] = seriesState(requireSeriesModel(planets[i].body), tt);
    const double share = planets[i].gm / (kSunGm + planets[i].gm);
    sunPosition = sunPosition + states[i].r * share;
    sunVelocity = sunVelocity + states[i].v * share;
  }
  for (BodyState& state : states) {
    state.r = state.r - sunPosition;
    state.v = state.v - sunVelocity;
  }
  const BodyState sun{tt, sunPosition * -1.0, sunVelocity * -1.0};
  return {sun, states[0], states[1], states[2], states[3]};
}

GravityStepResult gravityStateFromBodyState(const BodyState& state) {
  const MajorBodies bodies = majorBodiesAt(state.tt);
  const PlainVector r = state.r + bodies.sun.r;
  const PlainVector v = state.v + bodies.sun.v;
  return {bodies, {state.tt, r, v, accelerationAt(r, bodies)}};
}

GravityStepResult gravityStep(const GravityState& state, double tt) {
  const double dt = tt - state.tt;
  const MajorBodies bodies = majorBodiesAt(tt);
  const PlainVector trial = positionUpdate(state.r, state.v, state.a, dt);
  const PlainVector meanAcceleration = (accelerationAt(trial, bodies) + state.a) * 0.5;
  const PlainVector r = positionUpdate(state.r, state.v, meanAcceleration, dt);
  const PlainVector v = velocityUpdate(state.v, meanAcceleration, dt);
  return {bodies, {tt, r, v, accelerationAt(r, bodies)}};
}

const std::vector<GravityState>* plutoSegmentFor(double tt) {
  if (!(tt >= kFirstReferenceTt && tt <= kLastReferenceTt)) return nullptr;  // also NaN
  // Per thread: workers never share a segment table; no lock.
  static thread_local std::array<std::unique_ptr<std::vector<GravityState>>, kSegmentCount> cache;
  int index = static_cast<int>((tt - kFirstReferenceTt) / kReferenceSpacing);
  if (index < 0) index = 0;
  if (index > kSegmentCount - 1) index = kSegmentCount - 1;
  auto& slot = cache[static_cast<std::size_t>(index)];
  if (!slot) slot = std::make_unique<std::vector<GravityState>>(buildSegment(index));
  return slot.get();
}

StateVector plutoState(const AstroTime& time) {
  const double tt = time.tt();
  PlainVector r;
  PlainVector v;
  MajorBodies bodies;
  if (const std::vector<GravityState>* segment = plutoSegmentFor(tt)) {
    int i = static_cast<int>((tt - (*segment)[0].tt) / kStepDays);
    if (i < 0) i = 0;
    if (i > kStepsPerSegment - 1) i = kStepsPerSegment - 1;
    const GravityState& s1 = (*segment)[static_cast<std::size_t>(i)];
    const GravityState& s2 = (*segment)[static_cast<std::size_t>(i + 1)];
    const PlainVector a = (s1.a + s2.a) * 0.5;
    const double dt1 = tt - s1.tt;
    const double dt2 = tt - s2.tt;
    const PlainVector ra = positionUpdate(s1.r, s1.v, a, dt1);
    const PlainVector va = velocityUpdate(s1.v, a, dt1);
    const PlainVector rb = positionUpdate(s2.r, s2.v, a, dt2);
    const PlainVector vb = velocityUpdate(s2.v, a, dt2);
    const double ramp = (tt - s1.tt) / kStepDays;
    r = ra * (1.0 - ramp) + rb * ramp;
    v = va * (1.0 - ramp) + vb * ramp;
    bodies = majorBodiesAt(tt);
  } else {
    const bool after = tt > kLastReferenceTt;
    const BodyState start = referenceState(after ? kSegmentCount : 0);
    const double step = after ? kStepDays : -kStepDays;
    GravityStepResult result = gravityStateFromBodyState(start);
    const double count = std::ceil((tt - start.tt) / step);
    // NaN or infinite times never reach here as a finite count; they give NaN.
    if (!std::isfinite(count)) {
      const double nan = tt - tt;
      return {nan, nan, nan, nan, nan, nan, time};
    }
    const auto n = static_cast<long long>(count);
    for (long long k = 1; k <= n; ++k)
      result = gravityStep(result.state, k == n ? tt : result.state.tt + step);
    r = result.state.r;
    v = result.state.v;
    bodies = result.bodies;
  }
  r = r - bodies.sun.r;
  v = v - bodies.sun.v;
  return {r.x, r.y, r.z, v.x, v.y, v.z, time};
}

}  // namespace orvane::astro
