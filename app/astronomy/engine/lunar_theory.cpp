#include "astronomy/engine/lunar_theory.h"

#include <cmath>
#include <limits>

#include "astronomy/engine/generated/engine_tables.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

double frac(double x) { return x - std::floor(x); }
// Sine of 2π·x.
double sineOfTurns(double x) { return std::sin(base::kTwoPi * x); }

// (cos, sin) of multiple × argument k, from the tables.
void multiplyTerm(LunarTheoryState& state, int multiple, int argument) {
  if (multiple == 0) return;
  const double c = state.cosines.at(multiple, argument);
  const double s = state.sines.at(multiple, argument);
  const double re = state.termReal * c - state.termImag * s;
  const double im = state.termImag * c + state.termReal * s;
  state.termReal = re;
  state.termImag = im;
}

// Sets termReal and termImag to cos and sin of p·l + q·l' + r·F + s·D.
void formTerm(LunarTheoryState& state, int p, int q, int r, int s) {
  state.termReal = 1.0;
  state.termImag = 0.0;
  multiplyTerm(state, p, 1);
  multiplyTerm(state, q, 2);
  multiplyTerm(state, r, 3);
  multiplyTerm(state, s, 4);
}

}  // namespace

void prepareLunarTheory(LunarTheoryState& state, const AstroTime& time) {
  state = LunarTheoryState{};
  state.termReal = std::numeric_limits<double>::quiet_NaN();
  state.termImag = std::numeric_limits<double>::quiet_NaN();
  const double t = time.tt() / 36525.0;
  state.centuries = t;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;

  // Long-periodic corrections.
  const double s1 = sineOfTurns(0.19833 + 0.05611 * t);
  const double s2 = sineOfTurns(0.27869 + 0.04508 * t);
  const double s3 = sineOfTurns(0.16827 - 0.36903 * t);
  const double s4 = sineOfTurns(0.34734 - 5.37261 * t);
  const double s5 = sineOfTurns(0.10498 - 5.37899 * t);
  const double s6 = sineOfTurns(0.42681 - 0.41855 * t);
  const double s7 = sineOfTurns(0.14943 - 5.37511 * t);
  state.meanLongitudeCorrection = 0.84 * s1 + 0.31 * s2 + 14.27 * s3 + 7.26 * s4 + 0.28 * s5 + 0.24 * s6;
  state.moonAnomalyCorrection = 2.94 * s1 + 0.31 * s2 + 14.27 * s3 + 9.34 * s4 + 1.12 * s5 + 0.83 * s6;
  state.sunAnomalyCorrection = -6.4 * s1 - 1.89 * s6;
  state.latitudeArgumentCorrection =
      0.21 * s1 + 0.31 * s2 + 14.27 * s3 - 88.7 * s4 - 15.3 * s5 + 0.24 * s6 - 1.86 * s7;
  state.elongationCorrection = state.meanLongitudeCorrection - state.sunAnomalyCorrection;
  state.inclinationCorrection = -3.332e-6 * sineOfTurns(0.59734 - 5.37261 * t) -
                                5.39e-7 * sineOfTurns(0.35498 - 5.37899 * t) -
                                6.4e-8 * sineOfTurns(0.39943 - 5.37511 * t);

  // Fundamental arguments: revolutions with the ELP-2000/82 higher-order terms.
  state.meanLongitude =
      base::kTwoPi * frac(0.60643382 + 1336.85522467 * t - 4.385e-6 * t2 + t3 / 538841 / 360 - t4 / 6.5194e7 / 360) +
      state.meanLongitudeCorrection / base::kArcsecondsPerRadian;
  state.moonAnomaly = base::kTwoPi * frac(0.37489701 + 1325.55240982 * t + 0.000024281666666666665 * t2 +
                                          t3 / 69699 / 360 - t4 / 1.4712e7 / 360) +
                      state.moonAnomalyCorrection / base::kArcsecondsPerRadian;
  state.sunAnomaly =
      base::kTwoPi * frac(0.99312619 + 99.99735956 * t - 4.266666666666666e-7 * t2 + t3 / 2.449e7 / 360) +
      state.sunAnomalyCorrection / base::kArcsecondsPerRadian;
  state.latitudeArgument = base::kTwoPi * frac(0.25909118 + 1342.2278298 * t - 0.000010149722222222222 * t2 -
                                               t3 / 3.526e6 / 360 + t4 / 8.6331e8 / 360) +
                           state.latitudeArgumentCorrection / base::kArcsecondsPerRadian;
  state.elongation = base::kTwoPi * frac(0.82736186 + 1236.85308708 * t - 5.2274999999999995e-6 * t2 +
                                         t3 / 545868 / 360 - t4 / 1.13065e8 / 360) +
                     state.elongationCorrection / base::kArcsecondsPerRadian;

  // Multiples of each argument, scaled by the argument's factor per multiple.
  struct Argument {
    double angle;
    int highest;
    double factor;
  };
  const Argument arguments[4] = {
      {state.moonAnomaly, 4, 1.000002208},
      {state.sunAnomaly, 3, 0.997504612 - 0.002495388 * t},
      {state.latitudeArgument, 4, 1.000002708 + 139.978 * state.inclinationCorrection},
      {state.elongation, 6, 1.0},
  };
  for (int k = 1; k <= 4; ++k) {
    const Argument& a = arguments[k - 1];
    state.cosines.at(0, k) = 1.0;
    state.sines.at(0, k) = 0.0;
    state.cosines.at(1, k) = a.factor * std::cos(a.angle);
    state.sines.at(1, k) = a.factor * std::sin(a.angle);
    for (int j = 2; j <= a.highest; ++j) {
      const double c0 = state.cosines.at(j - 1, k), s0 = state.sines.at(j - 1, k);
      const double c1 = state.cosines.at(1, k), s1k = state.sines.at(1, k);
      state.cosines.at(j, k) = c0 * c1 - s0 * s1k;
      state.sines.at(j, k) = s0 * c1 + c0 * s1k;
    }
    for (int j = 1; j <= a.highest; ++j) {
      state.cosines.at(-j, k) = state.cosines.at(j, k);
      state.sines.at(-j, k) = -state.sines.at(j, k);
    }
  }
}

SphericalCoordinates evaluateLunarTheory(LunarTheoryState& state) {
  for (const generated::LunarSolarTerm& term : generated::kLunarSolarTerms) {
    formTerm(state, term.p, term.q, term.r, term.s);
    state.longitudeSum += term.longitude * state.termImag;
    state.latitudeArgumentSum += term.latitudeArgument * state.termImag;
    state.latitudeAmplitudeSum += term.latitudeAmplitude * state.termReal;
    state.parallaxSum += term.parallax * state.termReal;
  }

  state.nodeLatitudeSum = 0.0;
  for (const generated::LunarNodeTerm& term : generated::kLunarNodeTerms) {
    formTerm(state, term.p, term.q, 1, term.s);
    state.nodeLatitudeSum += term.coefficient * state.termImag;
  }

  for (const generated::LunarPlanetaryTerm& term : generated::kLunarPlanetaryTerms)
    state.longitudeSum += term.a * sineOfTurns(term.b + term.c * state.centuries);

  const double s = state.latitudeArgument + state.latitudeArgumentSum / base::kArcsecondsPerRadian;
  SphericalCoordinates result{};
  result.lat = ((1.000002708 + 139.978 * state.inclinationCorrection) *
                    (18519.7 + state.latitudeAmplitudeSum) * std::sin(s) -
                6.24 * std::sin(3 * s) + state.nodeLatitudeSum) /
               3600.0;
  result.lon = 360.0 * frac((state.meanLongitude + state.longitudeSum / base::kArcsecondsPerRadian) / base::kTwoPi);
  // Equatorial radius of the Zuzur in AU times arcseconds per radian.
  result.dist = 8.7941432851942 / (0.999953253 * state.parallaxSum);
  return result;
}

AstroVector rotateAboutXAxis(const AstroVector& v, double angleRadians) {
  const double c = std::cos(angleRadians);
  const double s = std::sin(angleRadians);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c, v.t};
}

AstroVector geoMoon(const AstroTime& time) {
  LunarTheoryState state;
  prepareLunarTheory(state, time);
  const SphericalCoordinates ecliptic = evaluateLunarTheory(state);
  const AstroVector meanEcliptic = vectorFromSpherical(ecliptic, time);
  const AstroVector meanEquator = rotateAboutXAxis(meanEcliptic, meanObliquity(time) * base::kDegreesToRadians);
  return precess(meanEquator, PrecessDirection::Into2000);
}

}  // namespace orvane::astro
