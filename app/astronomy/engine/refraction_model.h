#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace orvane::astro {

// The apparent-true altitude tables of a refraction model: apparent
// altitudes (degrees, increasing, last 90), the true altitude of each and the
// monotone slopes of true against apparent and apparent against true.
struct RefractionTables {
  RefractionTables(std::vector<double> apparent, std::vector<double> truth);

  std::vector<double> apparentAltitudes;
  std::vector<double> trueAltitudes;
  std::vector<double> trueSlopes;
  std::vector<double> apparentSlopes;
};

// Refraction traced through a layered standard atmosphere for an observer's
// height (metres, a multiple of 0.5), pressure (hPa, a multiple of 0.1) and
// temperature (°C, a multiple of 0.1). Its tables are built on first lookup;
// a model is used by one thread at a time.
class RefractionModel {
 public:
  RefractionModel(double observerHeight, double pressure, double temperature)
      : observerHeight(observerHeight), pressure(pressure), temperature(temperature) {}

  const double observerHeight;
  const double pressure;
  const double temperature;

  // The tables, built now when they do not exist yet.
  const RefractionTables& tables() const;
  bool hasTables() const { return tables_.has_value(); }

 private:
  mutable std::optional<RefractionTables> tables_;
};

using RefractionModelPtr = std::shared_ptr<const RefractionModel>;

// The standard atmosphere below an observer at height h (m) with pressure P
// (hPa) and temperature T (K): a lapse of 0.0065 K/m to 11 km, isothermal to
// 20 km, warming 0.001 K/m above.
struct AtmosphereProfile {
  AtmosphereProfile(double pressure, double temperatureKelvin, double height);

  double seaLevelTemperature;    // T0, K
  double seaLevelPressure;       // P0, hPa
  double tropopauseTemperature;  // T11, K
  double pressureAt11km;         // P11, hPa
  double pressureAt20km;         // P20, hPa
};

// Slopes of a monotone piecewise cubic through (xs, ys), xs ascending: the
// end secants at the ends, inside the harmonic mean of the neighbouring
// secants, 0 where they change sign.
std::vector<double> monotoneSlopes(const std::vector<double>& xs, const std::vector<double>& ys);
// The cubic Hermite value at x through (xs, ys) with the slopes; straight
// lines beyond both ends.
double monotoneCubicLookup(const std::vector<double>& xs, const std::vector<double>& ys,
                           const std::vector<double>& slopes, double x);

// Temperature (K) at a height above sea level (m).
double temperatureAt(const AtmosphereProfile& profile, double z);
// Pressure (hPa) at a height (m).
double pressureAt(const AtmosphereProfile& profile, double z);
// Refractive index at a height (m).
double refractiveIndexAt(const AtmosphereProfile& profile, double z);
// Rate of the refractive index with height, per metre.
double refractiveIndexGradientAt(const AtmosphereProfile& profile, double z);
// Refraction in radians of a ray seen at apparent altitude a (degrees) by an
// observer at radius r0 (m) where the refractive index is nh.
double rayRefraction(const AtmosphereProfile& profile, double r0, double nh, double apparentAltitude);
// The bending integral of a ray with invariant k between radii rl and rh (m), radians.
double refractionIntegral(const AtmosphereProfile& profile, double k, double rl, double rh);

// True minus apparent altitude (degrees, ≤ 0) inverting the normal refraction
// formula; 0 for an altitude outside −90..90 or not finite.
double inverseRefractionOffset(double apparentAltitude);
// The shared model for a height (m, default 0), pressure (hPa) and
// temperature (°C); missing or non-finite conditions follow the standard
// atmosphere at that height, the rest are clamped. At most six models are
// memoised per thread, least recently used first out.
RefractionModelPtr refractionModelFor(double observerHeight = 0.0, std::optional<double> pressure = std::nullopt,
                                      std::optional<double> temperature = std::nullopt);
// The model of 0 m, 1010 hPa and 10 °C, kept for the life of the thread.
RefractionModelPtr defaultRefractionModel();
// Apparent altitude (degrees) of a true altitude under the model.
double apparentFromTrue(const RefractionModel& model, double trueAltitude);
// True altitude (degrees) of an apparent altitude under the model.
double trueFromApparent(const RefractionModel& model, double apparentAltitude);

// A disc (Sun or Moon) near the horizon with the factors by which refraction
// stretches its upper and lower halves (below 1: seen shorter).
class RefractedDisc {
 public:
  RefractedDisc(RefractionModelPtr model, double trueAltitude, double apparentAltitude, double radius)
      : model(std::move(model)), trueAltitude(trueAltitude), apparentAltitude(apparentAltitude), radius(radius) {}

  const RefractionModelPtr model;
  const double trueAltitude;      // degrees, of the centre
  const double apparentAltitude;  // degrees, of the centre
  const double radius;            // degrees

  // Computed on first read, then kept.
  double upperLimbScale() const;
  double lowerLimbScale() const;

 private:
  mutable std::optional<double> upper_;
  mutable std::optional<double> lower_;
};

// The disc of a body at an apparent altitude (degrees) with an angular radius
// (degrees): under the normal formula and the default model when model is
// null, else under that model.
RefractedDisc refractedDisc(double altitude, double radius, RefractionModelPtr model = nullptr);
// True when the disc may be drawn round: no radius, far below the horizon,
// 15 degrees up or more, or both limb scales above 0.99.
bool isDiscUndistorted(const RefractedDisc& disc);

}  // namespace orvane::astro
