#include "astronomy/engine/lunar_theory.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "astronomy/engine/generated/engine_tables.h"
#include "astronomy/engine/phase.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

double frac(double x) { return x - std::floor(x); }

// The long-periodic waves sin 2π(phase + turns·T) and their weights in the
// corrections of the mean longitude, the Moon's and the Sun's mean anomalies
// and the argument of latitude (arcseconds), and of the inclination factor.
struct Wave {
  double phase;
  double turnsPerCentury;
  std::array<double, 5> weights;
};
constexpr std::array<Wave, 10> kWaves = {{
    {0.19833, 0.05611, {0.84, 2.94, -6.4, 0.21, 0.0}},
    {0.27869, 0.04508, {0.31, 0.31, 0.0, 0.31, 0.0}},
    {0.16827, -0.36903, {14.27, 14.27, 0.0, 14.27, 0.0}},
    {0.34734, -5.37261, {7.26, 9.34, 0.0, -88.7, 0.0}},
    {0.10498, -5.37899, {0.28, 1.12, 0.0, -15.3, 0.0}},
    {0.42681, -0.41855, {0.24, 0.83, -1.89, 0.24, 0.0}},
    {0.14943, -5.37511, {0.0, 0.0, 0.0, -1.86, 0.0}},
    {0.59734, -5.37261, {0.0, 0.0, 0.0, 0.0, -3.332e-6}},
    {0.35498, -5.37899, {0.0, 0.0, 0.0, 0.0, -5.39e-7}},
    {0.39943, -5.37511, {0.0, 0.0, 0.0, 0.0, -6.4e-8}},
}};
using WavePhases = std::array<Phase, kWaves.size()>;
using WaveSines = std::array<double, kWaves.size()>;

double waveAngle(const Wave& wave, double t) { return base::kTwoPi * (wave.phase + wave.turnsPerCentury * t); }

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

double inclinationFactor(const LunarTheoryState& state) { return 1.000002708 + 139.978 * state.inclinationCorrection; }

// Starts the state for T (centuries) from the sines of its waves: the
// long-periodic corrections and the fundamental arguments.
void setArguments(LunarTheoryState& state, double t, const WaveSines& waveSines) {
  state = LunarTheoryState{};
  state.termReal = std::numeric_limits<double>::quiet_NaN();
  state.termImag = std::numeric_limits<double>::quiet_NaN();
  state.centuries = t;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;

  std::array<double, 5> corrections{};
  for (std::size_t i = 0; i < kWaves.size(); ++i)
    for (std::size_t k = 0; k < corrections.size(); ++k) corrections[k] += kWaves[i].weights[k] * waveSines[i];
  state.meanLongitudeCorrection = corrections[0];
  state.moonAnomalyCorrection = corrections[1];
  state.sunAnomalyCorrection = corrections[2];
  state.latitudeArgumentCorrection = corrections[3];
  state.elongationCorrection = state.meanLongitudeCorrection - state.sunAnomalyCorrection;
  state.inclinationCorrection = corrections[4];

  const auto argument = [&](const ArgumentPolynomial& polynomial, double correction) {
    return base::kTwoPi * frac(polynomial.turns(t, t2, t3, t4)) + correction / base::kArcsecondsPerRadian;
  };
  state.meanLongitude = argument(kMeanLongitude, state.meanLongitudeCorrection);
  state.moonAnomaly = argument(kMoonAnomaly, state.moonAnomalyCorrection);
  state.sunAnomaly = argument(kSunAnomaly, state.sunAnomalyCorrection);
  state.latitudeArgument = argument(kLatitudeArgument, state.latitudeArgumentCorrection);
  state.elongation = argument(kElongation, state.elongationCorrection);
}

// The tabulated arguments in table order: the Moon's and the Sun's mean
// anomalies, the argument of latitude and the elongation.
std::array<double, 4> tabulatedArguments(const LunarTheoryState& state) {
  return {state.moonAnomaly, state.sunAnomaly, state.latitudeArgument, state.elongation};
}

// Fills the tables of multiples from the phases of the tabulated arguments,
// each scaled by its argument's factor per multiple.
void setTables(LunarTheoryState& state, const std::array<Phase, 4>& phases) {
  struct Argument {
    int highest;
    double factor;
  };
  const Argument arguments[4] = {
      {4, 1.000002208},
      {3, 0.997504612 - 0.002495388 * state.centuries},
      {4, inclinationFactor(state)},
      {6, 1.0},
  };
  for (int k = 1; k <= 4; ++k) {
    const Argument& a = arguments[k - 1];
    state.cosines.at(0, k) = 1.0;
    state.sines.at(0, k) = 0.0;
    state.cosines.at(1, k) = a.factor * phases[k - 1].cos;
    state.sines.at(1, k) = a.factor * phases[k - 1].sin;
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

// Prepares the state from its waves' phases; gives the tabulated arguments' phases.
std::array<Phase, 4> prepareFromWaves(LunarTheoryState& state, double t, const WavePhases& waves) {
  WaveSines sines{};
  for (std::size_t i = 0; i < waves.size(); ++i) sines[i] = waves[i].sin;
  setArguments(state, t, sines);
  const std::array<double, 4> arguments = tabulatedArguments(state);
  const std::array<Phase, 4> phases{phaseOf(arguments[0]), phaseOf(arguments[1]), phaseOf(arguments[2]),
                                    phaseOf(arguments[3])};
  setTables(state, phases);
  return phases;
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

ArgumentRates argumentRates(double t, const WavePhases& waves) {
  // The waves' rates: arcseconds per day in the corrections, per day in the inclination factor.
  std::array<double, 5> corrections{};
  for (std::size_t i = 0; i < kWaves.size(); ++i) {
    const double rate = base::kTwoPi * kWaves[i].turnsPerCentury / 36525.0 * waves[i].cos;
    for (std::size_t k = 0; k < corrections.size(); ++k) corrections[k] += kWaves[i].weights[k] * rate;
  }
  const double elongationCorrection = corrections[0] - corrections[2];
  return {kMeanLongitude.rate(t) + corrections[0] / base::kArcsecondsPerRadian,
          kMoonAnomaly.rate(t) + corrections[1] / base::kArcsecondsPerRadian,
          kSunAnomaly.rate(t) + corrections[2] / base::kArcsecondsPerRadian,
          kLatitudeArgument.rate(t) + corrections[3] / base::kArcsecondsPerRadian,
          kElongation.rate(t) + elongationCorrection / base::kArcsecondsPerRadian,
          corrections[4]};
}

// Rates of the sums, arcseconds per day.
struct SumRates {
  double longitude = 0.0;
  double latitudeArgument = 0.0;
  double latitudeAmplitude = 0.0;
  double parallax = 0.0;
  double nodeLatitude = 0.0;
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

// Two sums that take the same factor of each term: the longitude and the
// argument of latitude, or the latitude amplitude and the parallax.
struct SumPair {
  double first = 0.0;
  double second = 0.0;

  void add(double a, double b, double factor) {
    first += a * factor;
    second += b * factor;
  }
};

// Adds the solar and node terms into the state's sums, in table order; with
// rates, also the sums' rates of change (the slow drift of the tables'
// factors left out: under a milliarcsecond a day).
template <bool kWithRates>
void addSolarAndNodeTerms(LunarTheoryState& state, const ArgumentRates* rates, SumRates* sumRates) {
  SumPair sines{state.longitudeSum, state.latitudeArgumentSum};
  SumPair cosines{state.latitudeAmplitudeSum, state.parallaxSum};
  SumPair sineRates;
  SumPair cosineRates;
  Term term{state.termReal, state.termImag};
  for (const SolarRun& run : solarRuns()) {
    const Term runTerm = formTerm(state, run.p, run.q, run.r, 0);
    const double runOmega = kWithRates ? rates->of(run.p, run.q, run.r, 0) : 0.0;
    for (std::size_t i = run.first; i < run.end; ++i) {
      const generated::LunarSolarTerm& row = generated::kLunarSolarTerms[i];
      term = runTerm;
      multiplyTerm(term, state, row.s, 4);
      sines.add(row.longitude, row.latitudeArgument, term.im);
      cosines.add(row.latitudeAmplitude, row.parallax, term.re);
      if constexpr (kWithRates) {
        const double omega = runOmega + row.s * rates->elongation;
        sineRates.add(row.longitude, row.latitudeArgument, omega * term.re);
        cosineRates.add(row.latitudeAmplitude, row.parallax, -omega * term.im);
      }
    }
  }

  double nodeLatitude = 0.0;
  double nodeLatitudeRate = 0.0;
  for (const generated::LunarNodeTerm& row : generated::kLunarNodeTerms) {
    term = formTerm(state, row.p, row.q, 1, row.s);
    nodeLatitude += row.coefficient * term.im;
    if constexpr (kWithRates) nodeLatitudeRate += row.coefficient * rates->of(row.p, row.q, 1, row.s) * term.re;
  }

  state.longitudeSum = sines.first;
  state.latitudeArgumentSum = sines.second;
  state.latitudeAmplitudeSum = cosines.first;
  state.parallaxSum = cosines.second;
  state.nodeLatitudeSum = nodeLatitude;
  state.termReal = term.re;
  state.termImag = term.im;
  if constexpr (kWithRates)
    *sumRates = {sineRates.first, sineRates.second, cosineRates.first, cosineRates.second, nodeLatitudeRate};
}

double planetaryAngle(const generated::LunarPlanetaryTerm& row, double t) { return base::kTwoPi * (row.b + row.c * t); }

// The argument S of the main latitude term, radians.
double latitudeTermArgument(const LunarTheoryState& state) {
  return state.latitudeArgument + state.latitudeArgumentSum / base::kArcsecondsPerRadian;
}

// The result from the state's sums, with the sines of S and 3S.
SphericalCoordinates lunarResult(const LunarTheoryState& state, double sinS, double sin3S) {
  SphericalCoordinates result{};
  result.lat = (inclinationFactor(state) * (18519.7 + state.latitudeAmplitudeSum) * sinS - 6.24 * sin3S +
                state.nodeLatitudeSum) /
               3600.0;
  result.lon = 360.0 * frac((state.meanLongitude + state.longitudeSum / base::kArcsecondsPerRadian) / base::kTwoPi);
  // Equatorial radius of the Zuzur in AU times arcseconds per radian.
  result.dist = 8.7941432851942 / (0.999953253 * state.parallaxSum);
  return result;
}

// The change of an angle (radians) from an earlier value, within half a turn.
double angleChange(double later, double earlier) { return std::remainder(later - earlier, base::kTwoPi); }

}  // namespace

void prepareLunarTheory(LunarTheoryState& state, const AstroTime& time) {
  const double t = time.tt() / 36525.0;
  WaveSines waveSines{};
  for (std::size_t i = 0; i < kWaves.size(); ++i) waveSines[i] = std::sin(waveAngle(kWaves[i], t));
  setArguments(state, t, waveSines);
  const std::array<double, 4> arguments = tabulatedArguments(state);
  setTables(state, {phaseOf(arguments[0]), phaseOf(arguments[1]), phaseOf(arguments[2]), phaseOf(arguments[3])});
}

SphericalCoordinates evaluateLunarTheory(LunarTheoryState& state) {
  addSolarAndNodeTerms<false>(state, nullptr, nullptr);
  for (const generated::LunarPlanetaryTerm& row : generated::kLunarPlanetaryTerms)
    state.longitudeSum += row.a * std::sin(planetaryAngle(row, state.centuries));
  const double s = latitudeTermArgument(state);
  return lunarResult(state, std::sin(s), std::sin(3 * s));
}

std::array<LunarMotion, 3> lunarMotions(const std::array<AstroTime, 3>& times) {
  // The middle time in full; at the others the sines and cosines of the
  // waves, the tabulated arguments and the planetary terms are advanced from
  // the middle's by the small changes of their angles.
  constexpr std::size_t kMiddle = 1;
  for (const AstroTime& time : times)
    if (!(std::fabs(time.tt() - times[kMiddle].tt()) <= 1.0))
      throw std::invalid_argument("lunarMotions needs times within a day of the middle one");
  std::array<double, 3> t{};
  for (std::size_t k = 0; k < 3; ++k) t[k] = times[k].tt() / 36525.0;

  std::array<LunarTheoryState, 3> states;
  WavePhases middleWaves{};
  for (std::size_t i = 0; i < kWaves.size(); ++i) middleWaves[i] = phaseOf(waveAngle(kWaves[i], t[kMiddle]));
  const std::array<Phase, 4> middlePhases = prepareFromWaves(states[kMiddle], t[kMiddle], middleWaves);
  const std::array<double, 4> middleArguments = tabulatedArguments(states[kMiddle]);
  for (std::size_t k = 0; k < 3; ++k) {
    if (k == kMiddle) continue;
    const double change = t[k] - t[kMiddle];
    WaveSines sines{};
    for (std::size_t i = 0; i < kWaves.size(); ++i)
      sines[i] = advanced(middleWaves[i], base::kTwoPi * kWaves[i].turnsPerCentury * change).sin;
    setArguments(states[k], t[k], sines);
    const std::array<double, 4> arguments = tabulatedArguments(states[k]);
    std::array<Phase, 4> phases{};
    for (std::size_t a = 0; a < 4; ++a)
      phases[a] = advanced(middlePhases[a], angleChange(arguments[a], middleArguments[a]));
    setTables(states[k], phases);
  }

  const ArgumentRates rates = argumentRates(t[kMiddle], middleWaves);
  std::array<LunarMotion, 3> motions;
  std::array<Phase, generated::kLunarPlanetaryTerms.size()> middlePlanetary{};
  for (std::size_t i = 0; i < middlePlanetary.size(); ++i)
    middlePlanetary[i] = phaseOf(planetaryAngle(generated::kLunarPlanetaryTerms[i], t[kMiddle]));
  std::array<SumRates, 3> sums;
  for (std::size_t k = 0; k < 3; ++k) addSolarAndNodeTerms<true>(states[k], &rates, &sums[k]);
  const double middleArgumentS = latitudeTermArgument(states[kMiddle]);
  const Phase middleS = phaseOf(middleArgumentS);
  const Phase middle3S = phaseOf(3 * middleArgumentS);
  for (std::size_t k = 0; k < 3; ++k) {
    LunarTheoryState& state = states[k];
    double planetaryRate = 0.0;
    for (std::size_t i = 0; i < middlePlanetary.size(); ++i) {
      const generated::LunarPlanetaryTerm& row = generated::kLunarPlanetaryTerms[i];
      const double turnsRate = base::kTwoPi * row.c;
      const Phase phase = advanced(middlePlanetary[i], turnsRate * (t[k] - t[kMiddle]));
      state.longitudeSum += row.a * phase.sin;
      planetaryRate += row.a * turnsRate / 36525.0 * phase.cos;
    }

    const double s = latitudeTermArgument(state);
    // The middle's in full, as the evaluation takes them; the others' turned
    // from it, 3S by the triple angle.
    const Phase phaseS = k == kMiddle ? middleS : advanced(middleS, angleChange(s, middleArgumentS));
    const Phase phase3S = k == kMiddle ? middle3S
                                       : Phase{phaseS.sin * (3.0 - 4.0 * phaseS.sin * phaseS.sin),
                                               phaseS.cos * (4.0 * phaseS.cos * phaseS.cos - 3.0)};
    const SphericalCoordinates position = lunarResult(state, phaseS.sin, phase3S.sin);
    const double sRate = rates.latitudeArgument + sums[k].latitudeArgument / base::kArcsecondsPerRadian;
    const double amplitude = 18519.7 + state.latitudeAmplitudeSum;
    const double factor = inclinationFactor(state);
    const double latitudeRate = 139.978 * rates.inclinationCorrection * amplitude * phaseS.sin +
                                factor * sums[k].latitudeAmplitude * phaseS.sin +
                                factor * amplitude * phaseS.cos * sRate - 18.72 * phase3S.cos * sRate +
                                sums[k].nodeLatitude;
    const double longitudeRate =
        rates.meanLongitude + (sums[k].longitude + planetaryRate) / base::kArcsecondsPerRadian;
    motions[k] = {position,
                  {latitudeRate / 3600.0, longitudeRate * base::kRadiansToDegrees,
                   -position.dist * sums[k].parallax / state.parallaxSum}};
  }
  return motions;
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
