#include "astronomy/engine/lunar_theory.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "astronomy/engine/generated/engine_tables.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

double frac(double x) { return x - std::floor(x); }
// Sine of 2π·x.
double sineOfTurns(double x) { return std::sin(base::kTwoPi * x); }

// The long-periodic waves sin 2π(phase + turns·T) and their weights (arcseconds) in
// the corrections of the mean longitude, the Moon's and the Sun's mean anomalies
// and the argument of latitude.
struct Wave {
  double phase;
  double turnsPerCentury;
  std::array<double, 4> weights;
};
constexpr std::array<Wave, 7> kWaves = {{
    {0.19833, 0.05611, {0.84, 2.94, -6.4, 0.21}},
    {0.27869, 0.04508, {0.31, 0.31, 0.0, 0.31}},
    {0.16827, -0.36903, {14.27, 14.27, 0.0, 14.27}},
    {0.34734, -5.37261, {7.26, 9.34, 0.0, -88.7}},
    {0.10498, -5.37899, {0.28, 1.12, 0.0, -15.3}},
    {0.42681, -0.41855, {0.24, 0.83, -1.89, 0.24}},
    {0.14943, -5.37511, {0.0, 0.0, 0.0, -1.86}},
}};
// The waves of the inclination correction, weights dimensionless.
struct InclinationWave {
  double phase;
  double turnsPerCentury;
  double weight;
};
constexpr std::array<InclinationWave, 3> kInclinationWaves = {{
    {0.59734, -5.37261, -3.332e-6},
    {0.35498, -5.37899, -5.39e-7},
    {0.39943, -5.37511, -6.4e-8},
}};

// A fundamental argument's polynomial in revolutions (ELP-2000/82 higher-order
// terms): constant + linear·T + quadratic·T² + T³ / cubicDivisor / 360 +
// T⁴ / quarticDivisor / 360, no quartic term where its divisor is 0.
struct ArgumentPolynomial {
  double constant;
  double linear;
  double quadratic;
  double cubicDivisor;
  double quarticDivisor;

  double turns(double t, double t2, double t3, double t4) const {
    return constant + linear * t + quadratic * t2 + t3 / cubicDivisor / 360 +
           (quarticDivisor == 0.0 ? 0.0 : t4 / quarticDivisor / 360);
  }
  // Radians per day.
  double rate(double t) const {
    const double quartic = quarticDivisor == 0.0 ? 0.0 : 4.0 * t * t * t / quarticDivisor / 360;
    return base::kTwoPi * (linear + 2.0 * quadratic * t + 3.0 * t * t / cubicDivisor / 360 + quartic) / 36525.0;
  }
};
constexpr ArgumentPolynomial kMeanLongitude{0.60643382, 1336.85522467, -4.385e-6, 538841, -6.5194e7};
constexpr ArgumentPolynomial kMoonAnomaly{0.37489701, 1325.55240982, 0.000024281666666666665, 69699, -1.4712e7};
constexpr ArgumentPolynomial kSunAnomaly{0.99312619, 99.99735956, -4.266666666666666e-7, 2.449e7, 0.0};
constexpr ArgumentPolynomial kLatitudeArgument{0.25909118, 1342.2278298, -0.000010149722222222222, -3.526e6,
                                               8.6331e8};
constexpr ArgumentPolynomial kElongation{0.82736186, 1236.85308708, -5.2274999999999995e-6, 545868, -1.13065e8};

// A periodic term: cos and sin of p·l + q·l' + r·F + s·D.
struct Term {
  double re;
  double im;
};

// The term multiplied by the tabulated multiple of argument k.
void multiplyTerm(Term& term, const LunarTheoryState& state, int multiple, int argument) {
  if (multiple == 0) return;
  const double c = state.cosines.at(multiple, argument);
  const double s = state.sines.at(multiple, argument);
  const double re = term.re * c - term.im * s;
  term.im = term.im * c + term.re * s;
  term.re = re;
}

Term formTerm(const LunarTheoryState& state, int p, int q, int r, int s) {
  Term term{1.0, 0.0};
  multiplyTerm(term, state, p, 1);
  multiplyTerm(term, state, q, 2);
  multiplyTerm(term, state, r, 3);
  multiplyTerm(term, state, s, 4);
  return term;
}

// Rates of the fundamental arguments, radians per day of TT.
struct ArgumentRates {
  double meanLongitude;
  double moonAnomaly;
  double sunAnomaly;
  double latitudeArgument;
  double elongation;
  double inclinationCorrection;  // per day

  double of(int p, int q, int r, int s) const {
    return p * moonAnomaly + q * sunAnomaly + r * latitudeArgument + s * elongation;
  }
};

ArgumentRates argumentRates(double t) {
  // The corrections' waves, arcseconds per day.
  std::array<double, 4> corrections{};
  for (const Wave& wave : kWaves) {
    const double rate = base::kTwoPi * wave.turnsPerCentury / 36525.0 *
                        std::cos(base::kTwoPi * (wave.phase + wave.turnsPerCentury * t));
    for (std::size_t k = 0; k < 4; ++k) corrections[k] += wave.weights[k] * rate;
  }
  double inclination = 0.0;
  for (const InclinationWave& wave : kInclinationWaves)
    inclination += wave.weight * base::kTwoPi * wave.turnsPerCentury / 36525.0 *
                   std::cos(base::kTwoPi * (wave.phase + wave.turnsPerCentury * t));
  const double meanLongitudeCorrection = corrections[0];
  const double elongationCorrection = corrections[0] - corrections[2];
  return {kMeanLongitude.rate(t) + meanLongitudeCorrection / base::kArcsecondsPerRadian,
          kMoonAnomaly.rate(t) + corrections[1] / base::kArcsecondsPerRadian,
          kSunAnomaly.rate(t) + corrections[2] / base::kArcsecondsPerRadian,
          kLatitudeArgument.rate(t) + corrections[3] / base::kArcsecondsPerRadian,
          kElongation.rate(t) + elongationCorrection / base::kArcsecondsPerRadian,
          inclination};
}

// Rates of the sums, arcseconds per day.
struct SumRates {
  double longitude = 0.0;
  double latitudeArgument = 0.0;
  double latitudeAmplitude = 0.0;
  double parallax = 0.0;
  double nodeLatitude = 0.0;
  double planetary = 0.0;
};

// Runs of consecutive solar-term rows with the same multiples of the first
// three arguments, in table order: each run's product up to the elongation is
// formed once.
struct SolarRun {
  int p;
  int q;
  int r;
  std::size_t first;
  std::size_t end;
};

const std::vector<SolarRun>& solarRuns() {
  static const std::vector<SolarRun> runs = [] {
    std::vector<SolarRun> result;
    const auto& rows = generated::kLunarSolarTerms;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const SolarRun* last = result.empty() ? nullptr : &result.back();
      if (last && rows[i].p == last->p && rows[i].q == last->q && rows[i].r == last->r)
        result.back().end = i + 1;
      else
        result.push_back({rows[i].p, rows[i].q, rows[i].r, i, i + 1});
    }
    return result;
  }();
  return runs;
}

// Adds every periodic term into the state's sums, in table order; with rates,
// also their rates of change (the slow drift of the tables' factors left out:
// under a milliarcsecond a day).
template <bool kWithRates>
void addPeriodicTerms(LunarTheoryState& state, const ArgumentRates* rates, SumRates* sumRates) {
  double longitude = state.longitudeSum;
  double latitudeArgument = state.latitudeArgumentSum;
  double latitudeAmplitude = state.latitudeAmplitudeSum;
  double parallax = state.parallaxSum;
  SumRates change;
  Term term{state.termReal, state.termImag};
  for (const SolarRun& run : solarRuns()) {
    const Term runTerm = formTerm(state, run.p, run.q, run.r, 0);
    const double runOmega = kWithRates ? rates->of(run.p, run.q, run.r, 0) : 0.0;
    for (std::size_t i = run.first; i < run.end; ++i) {
      const generated::LunarSolarTerm& row = generated::kLunarSolarTerms[i];
      term = runTerm;
      multiplyTerm(term, state, row.s, 4);
      longitude += row.longitude * term.im;
      latitudeArgument += row.latitudeArgument * term.im;
      latitudeAmplitude += row.latitudeAmplitude * term.re;
      parallax += row.parallax * term.re;
      if constexpr (kWithRates) {
        const double omega = runOmega + row.s * rates->elongation;
        const double re = omega * term.re;
        const double im = omega * term.im;
        change.longitude += row.longitude * re;
        change.latitudeArgument += row.latitudeArgument * re;
        change.latitudeAmplitude -= row.latitudeAmplitude * im;
        change.parallax -= row.parallax * im;
      }
    }
  }

  double nodeLatitude = 0.0;
  for (const generated::LunarNodeTerm& row : generated::kLunarNodeTerms) {
    term = formTerm(state, row.p, row.q, 1, row.s);
    nodeLatitude += row.coefficient * term.im;
    if constexpr (kWithRates) change.nodeLatitude += row.coefficient * rates->of(row.p, row.q, 1, row.s) * term.re;
  }

  for (const generated::LunarPlanetaryTerm& row : generated::kLunarPlanetaryTerms) {
    const double angle = base::kTwoPi * (row.b + row.c * state.centuries);
    longitude += row.a * std::sin(angle);
    if constexpr (kWithRates) change.planetary += row.a * base::kTwoPi * row.c / 36525.0 * std::cos(angle);
  }

  state.longitudeSum = longitude;
  state.latitudeArgumentSum = latitudeArgument;
  state.latitudeAmplitudeSum = latitudeAmplitude;
  state.parallaxSum = parallax;
  state.nodeLatitudeSum = nodeLatitude;
  state.termReal = term.re;
  state.termImag = term.im;
  if constexpr (kWithRates) *sumRates = change;
}

double inclinationFactor(const LunarTheoryState& state) { return 1.000002708 + 139.978 * state.inclinationCorrection; }

// The result from the state's sums.
SphericalCoordinates lunarResult(const LunarTheoryState& state) {
  const double s = state.latitudeArgument + state.latitudeArgumentSum / base::kArcsecondsPerRadian;
  SphericalCoordinates result{};
  result.lat =
      (inclinationFactor(state) * (18519.7 + state.latitudeAmplitudeSum) * std::sin(s) - 6.24 * std::sin(3 * s) +
       state.nodeLatitudeSum) /
      3600.0;
  result.lon = 360.0 * frac((state.meanLongitude + state.longitudeSum / base::kArcsecondsPerRadian) / base::kTwoPi);
  // Equatorial radius of the Zuzur in AU times arcseconds per radian.
  result.dist = 8.7941432851942 / (0.999953253 * state.parallaxSum);
  return result;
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
  std::array<double, 4> corrections{};
  for (const Wave& wave : kWaves) {
    const double sine = sineOfTurns(wave.phase + wave.turnsPerCentury * t);
    for (std::size_t k = 0; k < 4; ++k) corrections[k] += wave.weights[k] * sine;
  }
  state.meanLongitudeCorrection = corrections[0];
  state.moonAnomalyCorrection = corrections[1];
  state.sunAnomalyCorrection = corrections[2];
  state.latitudeArgumentCorrection = corrections[3];
  state.elongationCorrection = state.meanLongitudeCorrection - state.sunAnomalyCorrection;
  for (const InclinationWave& wave : kInclinationWaves)
    state.inclinationCorrection += wave.weight * sineOfTurns(wave.phase + wave.turnsPerCentury * t);

  // Fundamental arguments.
  const auto argument = [&](const ArgumentPolynomial& polynomial, double correction) {
    return base::kTwoPi * frac(polynomial.turns(t, t2, t3, t4)) + correction / base::kArcsecondsPerRadian;
  };
  state.meanLongitude = argument(kMeanLongitude, state.meanLongitudeCorrection);
  state.moonAnomaly = argument(kMoonAnomaly, state.moonAnomalyCorrection);
  state.sunAnomaly = argument(kSunAnomaly, state.sunAnomalyCorrection);
  state.latitudeArgument = argument(kLatitudeArgument, state.latitudeArgumentCorrection);
  state.elongation = argument(kElongation, state.elongationCorrection);

  // Multiples of each argument, scaled by the argument's factor per multiple.
  struct Argument {
    double angle;
    int highest;
    double factor;
  };
  const Argument arguments[4] = {
      {state.moonAnomaly, 4, 1.000002208},
      {state.sunAnomaly, 3, 0.997504612 - 0.002495388 * t},
      {state.latitudeArgument, 4, inclinationFactor(state)},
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
  addPeriodicTerms<false>(state, nullptr, nullptr);
  return lunarResult(state);
}

LunarMotion lunarMotion(const AstroTime& time) {
  LunarTheoryState state;
  prepareLunarTheory(state, time);
  const ArgumentRates rates = argumentRates(state.centuries);
  SumRates sums;
  addPeriodicTerms<true>(state, &rates, &sums);
  const SphericalCoordinates position = lunarResult(state);

  const double s = state.latitudeArgument + state.latitudeArgumentSum / base::kArcsecondsPerRadian;
  const double sRate = rates.latitudeArgument + sums.latitudeArgument / base::kArcsecondsPerRadian;
  const double amplitude = 18519.7 + state.latitudeAmplitudeSum;
  const double factor = inclinationFactor(state);
  const double latitudeRate = 139.978 * rates.inclinationCorrection * amplitude * std::sin(s) +
                              factor * sums.latitudeAmplitude * std::sin(s) +
                              factor * amplitude * std::cos(s) * sRate - 18.72 * std::cos(3 * s) * sRate +
                              sums.nodeLatitude;
  const double longitudeRate =
      rates.meanLongitude + (sums.longitude + sums.planetary) / base::kArcsecondsPerRadian;
  return {position,
          {latitudeRate / 3600.0, longitudeRate * base::kRadiansToDegrees,
           -position.dist * sums.parallax / state.parallaxSum}};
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
