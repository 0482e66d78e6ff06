// The sounding's quantities checked against answers worked out here from
// textbook formulas, not from the app's own: Poisson's dry adiabat, Bolton's
// (1980) saturation pressure (eq. 10), condensation temperature (eq. 15) and
// equivalent potential temperature (eq. 43), and a fine trapezoid integral of
// the virtual-temperature excess in log pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "weather/forecast/core/moist_adiabats.h"
#include "weather/forecast/core/sounding_parcel_analysis.h"

namespace orvane::weather {
namespace {

constexpr double kKappa = 0.2857;      // Rd / cp as Bolton uses it
constexpr double kEpsilon = 0.622;
constexpr double kRd = 287.04;
constexpr double kZero = 273.15;

double boltonVapourPressure(double tK) { return 6.112 * std::exp(17.67 * (tK - kZero) / (tK - kZero + 243.5)); }
double mixingRatio(double p, double e) { return kEpsilon * e / (p - e); }
double virtualTemperature(double tK, double w) { return tK * (1 + w / kEpsilon) / (1 + w); }

// Bolton eq. 15: the condensation temperature from the temperature and dew point (K).
double boltonLclTemperature(double tK, double tdK) { return 1 / (1 / (tdK - 56) + std::log(tK / tdK) / 800) + 56; }

// Bolton eq. 43 for saturated air at (p, T): θe in K.
double saturatedThetaE(double p, double tK) {
  const double r = mixingRatio(p, boltonVapourPressure(tK));
  return tK * std::pow(1000 / p, 0.2854 * (1 - 0.28 * r)) * std::exp((3.376 / tK - 0.00254) * r * 1000 * (1 + 0.81 * r));
}

// The saturated temperature (K) at p of the pseudo-adiabat with equivalent potential temperature θe.
double temperatureOnThetaE(double p, double thetaE) {
  double low = 150, high = 350;
  for (int i = 0; i < 100; ++i) {
    const double mid = (low + high) / 2;
    (saturatedThetaE(p, mid) < thetaE ? low : high) = mid;
  }
  return (low + high) / 2;
}

// The synthetic column: 30 °C and 20 °C dew point at 1000 hPa, 6.5 K/km
// (T ∝ p^0.1903) up to 200 hPa, isothermal above; dew points 12 K below the
// temperature aloft. Levels every 25 hPa.
double environmentTemperature(double p) { return 303.15 * std::pow(std::max(p, 200.0) / 1000, 0.190263); }
double environmentDewPoint(double p) { return p >= 1000 ? 293.15 : environmentTemperature(p) - 12; }

std::vector<map::SoundingLevel> syntheticColumn() {
  std::vector<map::SoundingLevel> levels;
  double height = 0;
  for (double p = 1000; p >= 100; p -= 25) {
    if (!levels.empty()) {
      // Hypsometric thickness of the layer below.
      const double mean = (environmentTemperature(p) + environmentTemperature(p + 25)) / 2;
      height += kRd * mean / 9.80665 * std::log((p + 25) / p);
    }
    levels.push_back({.pressure = p,
                      .height = height,
                      .temperature = environmentTemperature(p) - kZero,
                      .dewPoint = environmentDewPoint(p) - kZero});
  }
  return levels;
}

// The parcel from the surface: dry to Bolton's condensation level, then along its θe.
struct IndependentParcel {
  double lclPressure, lclTemperature, w0, thetaE;
  double temperature(double p) const {
    return p >= lclPressure ? 303.15 * std::pow(p / 1000, kKappa) : temperatureOnThetaE(p, thetaE);
  }
  double virtualExcess(double p) const {
    const double t = temperature(p);
    const double w = p >= lclPressure ? w0 : mixingRatio(p, boltonVapourPressure(t));
    const double te = environmentTemperature(p);
    return virtualTemperature(t, w) - virtualTemperature(te, mixingRatio(p, boltonVapourPressure(environmentDewPoint(p))));
  }
};

IndependentParcel independentParcel() {
  IndependentParcel parcel{};
  parcel.lclTemperature = boltonLclTemperature(303.15, 293.15);
  parcel.lclPressure = 1000 * std::pow(parcel.lclTemperature / 303.15, 1 / kKappa);
  parcel.w0 = mixingRatio(1000, boltonVapourPressure(293.15));
  parcel.thetaE = saturatedThetaE(parcel.lclPressure, parcel.lclTemperature);
  return parcel;
}

TEST(SoundingQuantities, CondensationLevelAndDryAscent) {
  const ParcelAnalysis analysis = analyseParcel(syntheticColumn());
  const IndependentParcel parcel = independentParcel();
  // Bolton's formula is good to about 0.1 K, a couple of hPa at the condensation level.
  ASSERT_TRUE(analysis.lclPressure);
  EXPECT_NEAR(*analysis.lclPressure, parcel.lclPressure, 3.0);
  // Below it the parcel follows the dry adiabat exactly (κ = 2/7 against Bolton's 0.2857: 0.05 K).
  for (const ParcelPathPoint& point : analysis.parcelPath) {
    if (point.pressure < *analysis.lclPressure) continue;
    EXPECT_NEAR(point.temperature + kZero, 303.15 * std::pow(point.pressure / 1000, 2.0 / 7), 1e-6) << point.pressure;
    EXPECT_NEAR(point.temperature + kZero, parcel.temperature(point.pressure), 0.1) << point.pressure;
  }
}

TEST(SoundingQuantities, MoistAscentKeepsItsEquivalentPotentialTemperature) {
  // The parcel above its condensation level, and every moist adiabat of the
  // chart from 1050 up to 200 hPa, keep Bolton's θe: within 0.8 K, 1.5 K for
  // the 40 °C adiabat (his formula is good to about 0.3 K at ordinary
  // moisture; the rest is the latent heat the app holds constant, which
  // counts most in the wettest air).
  const ParcelAnalysis analysis = analyseParcel(syntheticColumn());
  const IndependentParcel parcel = independentParcel();
  for (const ParcelPathPoint& point : analysis.parcelPath) {
    if (point.pressure >= *analysis.lclPressure || point.pressure < 200) continue;
    EXPECT_NEAR(point.temperature + kZero, parcel.temperature(point.pressure), 0.8) << point.pressure;
  }
  for (const double t1000 : {-20.0, -10.0, 0.0, 10.0, 20.0, 30.0, 40.0}) {
    const std::vector<map::SoundingPoint> curve = buildMoistAdiabat(t1000);
    ASSERT_EQ(curve.size(), 103u) << t1000;
    EXPECT_EQ(curve.front().pressure, 1050);
    EXPECT_EQ(curve.back().pressure, 30);
    const double thetaE = saturatedThetaE(1000, t1000 + kZero);
    for (const map::SoundingPoint& point : curve) {
      if (point.pressure < 200) continue;
      EXPECT_NEAR(point.temperature + kZero, temperatureOnThetaE(point.pressure, thetaE), t1000 < 35 ? 0.8 : 1.5)
          << t1000 << " at " << point.pressure;
    }
    // It starts where it runs down to from 1000 hPa, warmer than at 1000 hPa.
    EXPECT_GT(curve.front().temperature, t1000);
  }
}

TEST(SoundingQuantities, CapeAndCinMatchAFineIntegral) {
  const ParcelAnalysis analysis = analyseParcel(syntheticColumn());
  const IndependentParcel parcel = independentParcel();
  // Integrate Rd ∫ ΔTv d ln p on a 0.5 hPa grid: CIN from the ground to the
  // level of free convection, CAPE from there to the equilibrium level.
  double cin = 0, cape = 0;
  std::optional<double> lfc, el;
  double previous = parcel.virtualExcess(1000);
  for (double p = 999.5; p >= 100; p -= 0.5) {
    const double excess = parcel.virtualExcess(p);
    const double piece = kRd * (previous + excess) / 2 * std::log((p + 0.5) / p);
    if (!lfc && p < parcel.lclPressure && previous <= 0 && excess > 0) lfc = p;
    if (lfc && !el && previous > 0 && excess <= 0) el = p;
    if (!lfc) cin += piece;
    else if (!el) cape += piece;
    previous = excess;
  }
  ASSERT_TRUE(lfc && el);
  ASSERT_TRUE(analysis.lfcPressure && analysis.elPressure && analysis.cape && analysis.cin);
  EXPECT_EQ(analysis.status, SoundingConvectionQuality::complete);
  // The app integrates between 25 hPa levels: a few hPa on the levels, a few per cent on the energies.
  EXPECT_NEAR(*analysis.lfcPressure, *lfc, 8);
  EXPECT_NEAR(*analysis.elPressure, *el, 8);
  EXPECT_NEAR(*analysis.cape, cape, 0.05 * cape);
  EXPECT_NEAR(*analysis.cin, cin, std::max(10.0, 0.15 * std::abs(cin)));
  EXPECT_GT(cape, 500);  // a column that really is unstable
  EXPECT_LT(cin, 0);
}

}  // namespace
}  // namespace orvane::weather
