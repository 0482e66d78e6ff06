#include "astronomy/engine/besselian_circumstances.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// Row columns.
enum Column : std::size_t {
  kJulianDay = 0, kT0 = 1, kX0 = 6, kY0 = 10, kD0 = 14, kMu0 = 17, kL10 = 20, kL20 = 23, kTanF1 = 26, kTanF2 = 27,
};

constexpr double kFlatteningRatio = 0.99664719;
constexpr double kEquatorialRadiusM = 6378140.0;
constexpr double kStepLimitHours = 1e-6;
constexpr int kMaxIterations = 50;
// Degrees of hour angle per second of Delta-T: the elements' hour angle is
// ephemeris time, the ground turns with Universal Time.
constexpr double kHourAnglePerDeltaTSecond = 0.00417807;

double element(const BesselianCircumstancesState& state, std::size_t column) {
  return (*state.elements)[state.rowOffset + column];
}

void refineContact(const BesselianCircumstancesState& state, CircumstanceRecord& record, bool umbral, double sign) {
  evaluateCircumstances(state, record);
  double step = 1.0;
  for (int i = 0; std::fabs(step) > kStepLimitHours && i < kMaxIterations; ++i) {
    const double radius = umbral ? record.l2 : record.l1;
    const double n = std::sqrt(record.n2);
    // Right at the edge of the shadow the track, taken as straight from this
    // instant, can just miss the circle (|tau| a hair above 1); the contact is
    // then taken at the closest approach instead of a NaN time.
    double tau = std::clamp((record.a * record.v - record.u * record.b) / n / radius, -1.0, 1.0);
    tau = sign * std::sqrt(1.0 - tau * tau) * radius / n;
    step = (record.u * record.a + record.v * record.b) / record.n2 - tau;
    record.t -= step;
    evaluateCircumstances(state, record);
  }
}

}  // namespace

void setObserverConstants(BesselianCircumstancesState& state, double latitude, double longitude, double height) {
  const double phi = latitude * base::kDegreesToRadians;
  state.latitude = phi;
  state.westLongitude = -longitude * base::kDegreesToRadians;
  state.height = height;
  const double geocentric = std::atan(kFlatteningRatio * std::tan(phi));
  state.rhoSinPhi = kFlatteningRatio * std::sin(geocentric) + (height / kEquatorialRadiusM) * std::sin(phi);
  state.rhoCosPhi = std::cos(geocentric) + (height / kEquatorialRadiusM) * std::cos(phi);
}

void evaluateCircumstances(const BesselianCircumstancesState& state, CircumstanceRecord& r) {
  const double t = r.t;
  r.x = element(state, kX0) + t * (element(state, kX0 + 1) + t * (element(state, kX0 + 2) + t * element(state, kX0 + 3)));
  r.dx = element(state, kX0 + 1) + t * (2.0 * element(state, kX0 + 2) + 3.0 * t * element(state, kX0 + 3));
  r.y = element(state, kY0) + t * (element(state, kY0 + 1) + t * (element(state, kY0 + 2) + t * element(state, kY0 + 3)));
  r.dy = element(state, kY0 + 1) + t * (2.0 * element(state, kY0 + 2) + 3.0 * t * element(state, kY0 + 3));
  const double d =
      (element(state, kD0) + t * (element(state, kD0 + 1) + t * element(state, kD0 + 2))) * base::kDegreesToRadians;
  const double dd = (element(state, kD0 + 1) + 2.0 * t * element(state, kD0 + 2)) * base::kDegreesToRadians;
  r.sinD = std::sin(d);
  r.cosD = std::cos(d);
  const double mu = element(state, kMu0) + t * (element(state, kMu0 + 1) + t * element(state, kMu0 + 2));
  const double dmu = (element(state, kMu0 + 1) + 2.0 * t * element(state, kMu0 + 2)) * base::kDegreesToRadians;
  double h = mu - kHourAnglePerDeltaTSecond * state.deltaTSeconds;
  h = h * base::kDegreesToRadians - state.westLongitude;
  r.h = h;
  r.sinH = std::sin(h);
  r.cosH = std::cos(h);
  r.xi = state.rhoCosPhi * r.sinH;
  r.eta = state.rhoSinPhi * r.cosD - state.rhoCosPhi * r.cosH * r.sinD;
  r.zeta = state.rhoSinPhi * r.sinD + state.rhoCosPhi * r.cosH * r.cosD;
  r.dxi = dmu * state.rhoCosPhi * r.cosH;
  r.deta = dmu * r.xi * r.sinD - r.zeta * dd;
  r.u = r.x - r.xi;
  r.v = r.y - r.eta;
  r.a = r.dx - r.dxi;
  r.b = r.dy - r.deta;
  r.n2 = r.a * r.a + r.b * r.b;
  r.l1 = element(state, kL10) + t * (element(state, kL10 + 1) + t * element(state, kL10 + 2)) -
         r.zeta * element(state, kTanF1);
  r.l2 = element(state, kL20) + t * (element(state, kL20 + 1) + t * element(state, kL20 + 2)) -
         r.zeta * element(state, kTanF2);
}

void solveGreatestEclipse(BesselianCircumstancesState& state) {
  CircumstanceRecord& g = state.greatest;
  g.type = ContactType::Greatest;
  g.t = 0.0;
  evaluateCircumstances(state, g);
  double step = 1.0;
  for (int i = 0; std::fabs(step) > kStepLimitHours && i < kMaxIterations; ++i) {
    step = (g.u * g.a + g.v * g.b) / g.n2;
    g.t -= step;
    evaluateCircumstances(state, g);
  }
}

void solvePartialContacts(BesselianCircumstancesState& state) {
  const CircumstanceRecord& g = state.greatest;
  const double n = std::sqrt(g.n2);
  const double tau = (g.a * g.v - g.u * g.b) / (n * g.l1);
  const double delta = std::sqrt(1.0 - tau * tau) * g.l1 / n;
  state.first.type = ContactType::FirstContact;
  state.first.t = g.t - delta;
  state.fourth.type = ContactType::FourthContact;
  state.fourth.t = g.t + delta;
  refineContact(state, state.first, false, -1.0);
  refineContact(state, state.fourth, false, 1.0);
}

void solveCentralContacts(BesselianCircumstancesState& state) {
  const CircumstanceRecord& g = state.greatest;
  const double n = std::sqrt(g.n2);
  const double tau = (g.a * g.v - g.u * g.b) / (n * g.l2);
  const double delta = std::sqrt(1.0 - tau * tau) * g.l2 / n;
  // A negative umbral radius (total eclipse) flips the offsets and the sign.
  const bool total = g.l2 < 0.0;
  state.second.type = ContactType::SecondContact;
  state.third.type = ContactType::ThirdContact;
  state.second.t = total ? g.t + delta : g.t - delta;
  state.third.t = total ? g.t - delta : g.t + delta;
  refineContact(state, state.second, true, total ? 1.0 : -1.0);
  refineContact(state, state.third, true, total ? -1.0 : 1.0);
}

base::ZonedDateTime circumstanceDateTime(const BesselianCircumstancesState& state, const CircumstanceRecord& record) {
  const double t0 = element(state, kT0);
  // t0 is the whole TT hour nearest greatest eclipse, so greatest eclipse
  // minus t0 hours lies within half an hour of the midnight that t0 counts
  // from, on either side of it: round to that midnight. (When t0 is 0h and
  // greatest eclipse falls late on the day before, it is the next midnight.)
  const double midnight = std::floor(element(state, kJulianDay) - t0 / 24.0) + 0.5;
  // Hours before 0 or from 24 on fall on the UT day before or after; floor
  // truncates the time of day in both cases.
  const double hoursUt = record.t + t0 - state.deltaTSeconds / 3600.0;
  const auto midnightMs = static_cast<std::int64_t>(std::llround((midnight - 2440587.5) * 86400000.0));
  const auto offsetMs = static_cast<std::int64_t>(std::floor(hoursUt * 3600000.0));
  return base::ZonedDateTime::fromMillisecondsSinceEpoch(midnightMs + offsetMs);
}

double circumstanceSunAltitude(const BesselianCircumstancesState& state, const CircumstanceRecord& record) {
  return std::asin(record.sinD * std::sin(state.latitude) + record.cosD * record.cosH * std::cos(state.latitude)) *
         base::kRadiansToDegrees;
}

}  // namespace orvane::astro
