/*
 * Lifts a parcel from the lowest level with a dew point and compares its virtual temperature with
 * the surroundings to get CAPE, CIN and the LCL, LFC and EL pressures. analyseParcel first checks
 * the column, then builds the parcel path, finds where buoyancy changes sign, chooses the LFC and
 * EL, and integrates between them. Levels must run upwards from the ground, because the moist part
 * of the path continues from one level to the next. The helpers work in kelvin and hPa, except
 * moistAdiabatTemperature, which takes and returns °C. NaN marks a failed step and ends as an
 * invalid status.
 */
#include "weather/forecast/core/sounding_parcel_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane::weather {
namespace {

// Thermodynamic constants of a Rankine-Kirchhoff atmosphere (Romps 2017, "Exact
// expression for the lifting condensation level").
constexpr double kRd = 287.04749097718457;
constexpr double kRv = 461.52311572606084;
// Equals kRd / kRv. This and the other combined values (kOneMinusEpsilon, kLvSquared,
// kClMinusCpvOverRv, kLvOverT0) are written out, so a change to a base constant has to be carried
// into them by hand.
constexpr double kEpsilon = 0.6219569100577033;
constexpr double kOneMinusEpsilon = 0.37804308994229674;
constexpr double kCpd = 1004.6662184201462;
constexpr double kCpv = 1860.078011865639;
constexpr double kClMinusCpv = 2359.3219881343607;
constexpr double kLv = 2500840;
constexpr double kLvSquared = 6.2542007056e12;
constexpr double kT0 = 273.16;
constexpr double kE0 = 6.112;
constexpr double kKappa = 0.2857142857142857;
constexpr double kZeroCelsius = 273.15;
constexpr double kClMinusCpvOverRv = 5.112034278982349;
constexpr double kLvOverT0 = 9155.220383657928;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double latentHeat(double T) { return kLv - kClMinusCpv * (T - kT0); }

double virtualTemperature(double T, double w) { return T * (w / kEpsilon + 1) / (w + 1); }

// dT/dp of a saturated parcel, K per hPa.
double moistLapseRate(double p, double T) {
  // At or above boiling the mixing ratio has no meaning; the negated tests also stop a NaN
  // temperature.
  if (!(T > 0) || !(saturationVapourPressure(T) < p)) return kNaN;
  const double rs = saturationMixingRatio(p, T);
  return (kRd * T + kLv * rs) / (kCpd + kLvSquared * rs * kEpsilon / (kRd * T * T)) / p;
}

struct Row {
  double delta;          // K, parcel minus environment virtual temperature
  double environmentTv;  // °C
  double pressure;       // hPa
};

ParcelAnalysis withStatus(SoundingConvectionQuality status) {
  ParcelAnalysis analysis;
  analysis.status = status;
  return analysis;
}

// Reaching or leaving zero counts as a change, but two equal values do not. A row at exactly zero
// can therefore give a crossing on both sides, which the later removal of duplicates merges.
bool changesSign(double a, double b) {
  if (a == b) return false;
  return (a <= 0 && 0 < b) || (a < 0 && 0 <= b) || (a >= 0 && 0 > b) || (a > 0 && 0 >= b);
}

}  // namespace

double saturationVapourPressure(double T) {
  return kE0 * std::pow(kT0 / T, kClMinusCpvOverRv) * std::exp((kLvOverT0 - latentHeat(T) / T) / kRv);
}

double saturationMixingRatio(double p, double T) {
  const double es = saturationVapourPressure(T);
  if (!(p > es)) return kNaN;
  return kEpsilon * es / (p - es);
}

double moistAdiabatTemperature(double temperatureC, double fromPressure, double toPressure) {
  if (!(fromPressure > 0) || !(toPressure > 0)) throw std::invalid_argument("Positive pressure required");
  // Fourth-order Runge-Kutta in steps of at most 2 hPa: 850 to 845 takes three steps of about
  // -1.67. Equal pressures still give one step, of size zero.
  const double n = std::max(1.0, std::ceil(std::abs(toPressure - fromPressure) / 2));
  const double h = (toPressure - fromPressure) / n;
  double T = temperatureC + kZeroCelsius;
  double p = fromPressure;
  for (int i = 0; i < static_cast<int>(n); ++i) {
    const double k1 = moistLapseRate(p, T);
    const double k2 = moistLapseRate(p + h / 2, T + k1 * h / 2);
    const double k3 = moistLapseRate(p + h / 2, T + k2 * h / 2);
    const double k4 = moistLapseRate(p + h, T + k3 * h);
    T += h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
    // Worked out from the start each time, so rounding does not build up over many steps.
    p = fromPressure + (i + 1) * h;
    if (std::isnan(T)) return kNaN;
  }
  return T - kZeroCelsius;
}

double lclPressure(double p, double T, double Td) {
  if (std::abs(T - Td) < 1e-10) return p;
  const double e = saturationVapourPressure(Td);
  // Specific humidity from the vapour pressure at the dew point; it weights the dry and vapour
  // constants in the exponent below.
  const double q = kEpsilon * e / (p - kOneMinusEpsilon * e);
  const double r = (kCpd * (1 - q) + kCpv * q) / (kRd * (1 - q) + kRv * q);
  // Zero at the temperature where the saturation pressure has fallen to the vapour pressure of the
  // parcel cooled dry-adiabatically to x.
  const auto f = [&](double x) { return std::log(saturationVapourPressure(x) / e) - r * std::log(x / T); };
  const double atLow = f(80);
  const double atTop = f(T);
  // Bisection needs a sign change between 80 K and T; a NaN at either end fails here as well.
  if (!(atLow < 0) || !(atTop >= 0)) return kNaN;
  double low = 80;
  double high = T;
  for (int i = 0; i < 80; ++i) {
    const double mid = (low + high) / 2;
    if (f(mid) > 0) {
      high = mid;
    } else {
      low = mid;  // also for a not-a-number value
    }
  }
  const double tLcl = (low + high) / 2;
  return p * std::pow(tLcl / T, r);
}

ParcelAnalysis analyseParcel(const std::vector<map::SoundingLevel>& levels) {
  using Quality = SoundingConvectionQuality;
  if (levels.size() < 3) return withStatus(Quality::insufficient);

  for (std::size_t i = 0; i < levels.size(); ++i) {
    const map::SoundingLevel& level = levels[i];
    // Pressure must fall and height must rise strictly, since later steps divide by and take
    // logarithms of pressure ratios. The limits are 100 to 400 K for temperature and 80 K for the
    // dew point, the lower end of the search in lclPressure. The 1e-7 allows for rounding in a
    // saturated level.
    const bool valid = std::isfinite(level.pressure) && level.pressure > 0 && std::isfinite(level.height) &&
                       std::isfinite(level.temperature) && level.temperature >= -173.15 &&
                       level.temperature <= 126.85 &&
                       (!level.dewPoint || (std::isfinite(*level.dewPoint) && *level.dewPoint >= -193.15 &&
                                            *level.dewPoint <= level.temperature + 1e-7)) &&
                       (i == 0 || (level.pressure < levels[i - 1].pressure && level.height > levels[i - 1].height));
    if (!valid) return withStatus(Quality::invalid);
  }

  std::vector<const map::SoundingLevel*> kept;
  for (const map::SoundingLevel& level : levels) {
    if (level.dewPoint) kept.push_back(&level);
  }
  const bool someWithoutDewPoint = kept.size() < levels.size();
  if (kept.size() < 6) {
    ParcelAnalysis analysis = withStatus(Quality::insufficient);
    analysis.startPressure = levels.front().pressure;
    return analysis;
  }

  const double p0 = kept.front()->pressure;
  const double T0 = kept.front()->temperature + kZeroCelsius;
  const double Td0 = *kept.front()->dewPoint + kZeroCelsius;
  const double lcl = lclPressure(p0, T0, Td0);
  if (!std::isfinite(lcl)) return withStatus(Quality::invalid);
  // The parcel keeps this mixing ratio until it reaches the LCL.
  const double w0 = saturationMixingRatio(p0, Td0);

  std::vector<ParcelPathPoint> profile;
  std::vector<Row> rows;
  // Moist state carried up the column, so each level integrates only from the one before: with an
  // LCL at 900 hPa, first 900 to 850, then 850 to 800.
  double moistPressure = lcl;
  double moistTemperature = T0 * std::pow(lcl / p0, kKappa) - kZeroCelsius;
  for (const map::SoundingLevel* level : kept) {
    const double p = level->pressure;
    double parcel;
    if (p >= lcl) {
      parcel = T0 * std::pow(p / p0, kKappa) - kZeroCelsius;
    } else {
      parcel = moistAdiabatTemperature(moistTemperature, moistPressure, p);
      moistPressure = p;
      moistTemperature = parcel;
    }
    const double parcelMixing = p > lcl ? w0 : saturationMixingRatio(p, parcel + kZeroCelsius);
    const double environmentMixing = saturationMixingRatio(p, *level->dewPoint + kZeroCelsius);
    const double parcelTv = virtualTemperature(parcel + kZeroCelsius, parcelMixing);
    const double environmentTv = virtualTemperature(level->temperature + kZeroCelsius, environmentMixing);
    const double delta = parcelTv - environmentTv;
    if (!std::isfinite(delta)) return withStatus(Quality::invalid);
    profile.push_back({p, parcel});
    rows.push_back({delta, environmentTv - kZeroCelsius, p});
  }

  // A second LCL, from the virtual temperature, serves only to choose the LFC and EL; the reported
  // one stays `lcl`.
  const double lclVirtual = lclPressure(p0, virtualTemperature(T0, w0), Td0);

  std::vector<Row> crossings;
  std::vector<double> lfcCandidates;
  std::vector<double> elCandidates;
  // Starts at the second row: the parcel leaves the first with the surroundings' own temperature
  // and dew point, so its difference there is about zero and would pass for a crossing.
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    const Row& a = rows[i];
    const Row& b = rows[i + 1];
    if (!changesSign(a.delta, b.delta)) continue;
    // Linear in the logarithm of pressure: -1 K at 800 hPa and +3 K at 700 give f = 0.25 and about
    // 773.7 hPa. A difference growing upwards marks a possible LFC, a shrinking one a possible EL.
    const double f = -a.delta / (b.delta - a.delta);
    const double pressure = std::exp(std::log(a.pressure) + f * std::log(b.pressure / a.pressure));
    crossings.push_back({0, a.environmentTv + f * (b.environmentTv - a.environmentTv), pressure});
    (b.delta > a.delta ? lfcCandidates : elCandidates).push_back(pressure);
  }

  // The highest pressure wins, that is the lowest crossing above the virtual LCL.
  std::optional<double> lfc;
  for (double p : lfcCandidates) {
    if (p < lclVirtual && (!lfc || p > *lfc)) lfc = p;
  }
  if (!lfc) {
    if (!lfcCandidates.empty()) {
      // The smallest pressure is the highest crossing, so this holds when every EL candidate lies
      // below the virtual LCL; the parcel then gets no LFC.
      const bool elBelowLcl =
          !elCandidates.empty() && *std::min_element(elCandidates.begin(), elCandidates.end()) > lclVirtual;
      if (!elBelowLcl) lfc = lclVirtual;
    } else {
      // Without an upward crossing the parcel may still be buoyant above the LCL, in which case
      // free convection starts there. The threshold ignores rounding noise.
      const bool buoyantAbove = std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
        return row.pressure < lclVirtual && row.delta > 1e-7;
      });
      if (buoyantAbove) lfc = lclVirtual;
    }
  }

  std::optional<double> el;
  // A parcel still warmer than its surroundings at the top has no EL; the area then runs to the
  // top and the status becomes partial.
  if (lfc && !(rows.back().delta > 0)) {
    for (double p : elCandidates) {
      if (p < lclVirtual && (!el || p < *el)) el = p;
    }
  }

  std::vector<Row> integration = rows;
  // Crossings join as rows of zero difference, so that no trapezoid mixes positive and negative
  // buoyancy where a crossing was found.
  integration.insert(integration.end(), crossings.begin(), crossings.end());
  std::stable_sort(integration.begin(), integration.end(),
                   [](const Row& x, const Row& y) { return x.pressure < y.pressure; });
  std::vector<Row> unique;
  for (const Row& row : integration) {
    // Near-equal pressures would add empty segments. At equal pressure the stable sort puts the
    // measured row first, so that one is kept.
    if (!unique.empty() && std::abs(row.pressure - unique.back().pressure) <= 1e-6) continue;
    unique.push_back(row);
  }

  const auto area = [&](double top, double bottom, bool isCin, std::vector<EnergySegment>& segments) {
    std::vector<const Row*> inside;
    for (const Row& row : unique) {
      // The slight widening keeps rows that sit on a bound, such as a crossing, from being lost to
      // rounding.
      if (top * 0.99999 <= row.pressure && row.pressure <= bottom * 1.00001) inside.push_back(&row);
    }
    double energy = 0;
    for (std::size_t i = 0; i + 1 < inside.size(); ++i) {
      const Row& upper = *inside[i];
      const Row& lower = *inside[i + 1];
      // Trapezoid over the logarithm of pressure, in J/kg: differences of 2 and 4 K between 500
      // and 600 hPa give about 157.
      const double piece = kRd * (upper.delta + lower.delta) / 2 * std::log(lower.pressure / upper.pressure);
      energy += piece;
      segments.push_back({{upper.pressure, upper.environmentTv, upper.environmentTv + upper.delta},
                          {lower.pressure, lower.environmentTv, lower.environmentTv + lower.delta},
                          isCin,
                          piece});
    }
    return energy;
  };

  const double topPressure = kept.back()->pressure;
  std::vector<EnergySegment> capeSegments;
  std::vector<EnergySegment> cinSegments;
  const double cape = lfc ? area(el.value_or(topPressure), *lfc, false, capeSegments) : 0;
  // A tiny negative sum is taken as rounding and raised to zero below; a larger one contradicts
  // the chosen LFC and EL.
  if (cape < -0.001) {
    ParcelAnalysis analysis = withStatus(Quality::invalid);
    analysis.startPressure = p0;
    analysis.lastValidPressure = topPressure;
    return analysis;
  }
  // Net positive energy below the LFC is no inhibition, so it counts as zero.
  const double cin = lfc ? std::min(0.0, area(*lfc, p0, true, cinSegments)) : 0;

  ParcelAnalysis analysis;
  // Partial when levels were left out for want of a dew point, when buoyancy lasts to the top, or
  // when the column ends at or below the LCL.
  analysis.status = someWithoutDewPoint || (lfc && !el) || !(topPressure < lcl) ? Quality::partial : Quality::complete;
  analysis.cape = std::max(0.0, cape);
  analysis.cin = cin;
  analysis.startPressure = p0;
  analysis.lastValidPressure = topPressure;
  analysis.lclPressure = lcl;
  analysis.lfcPressure = lfc;
  analysis.elPressure = el;
  analysis.parcelPath = std::move(profile);
  // Segments are handed over only with a non-zero total, so a zero CAPE or CIN brings no area with
  // it.
  if (cape > 0) analysis.energySegments = std::move(capeSegments);
  if (cin < 0) analysis.energySegments.insert(analysis.energySegments.end(), cinSegments.begin(), cinSegments.end());
  return analysis;
}

}  // namespace orvane::weather
