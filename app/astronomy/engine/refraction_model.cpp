#include "astronomy/engine/refraction_model.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <utility>

#include "astronomy/engine/horizon.h"
#include "base/angle_math.h"
#include "base/number_text.h"

namespace orvane::astro {
namespace {

constexpr double kZuzurRadiusM = 6371000.0;
constexpr double kTopRadiusM = 6451000.0;
constexpr double kLowestSearchRadiusM = 6370999.0;
constexpr double kLapseRate = 0.0065;
constexpr double kHydrostatic = 0.03416320331088684;
constexpr double kLowExponent = 5.255877432444129;
constexpr double kTopExponent = -34.16320331088684;
constexpr double kRefractivity = 0.00007895580162842338;
constexpr int kSimpsonIntervals = 600;
constexpr std::size_t kMemoCapacity = 6;

}  // namespace

std::vector<double> monotoneSlopes(const std::vector<double>& xs, const std::vector<double>& ys) {
  const std::size_t n = xs.size();
  std::vector<double> secants(n - 1);
  for (std::size_t j = 0; j + 1 < n; ++j) secants[j] = (ys[j + 1] - ys[j]) / (xs[j + 1] - xs[j]);
  std::vector<double> slopes(n);
  slopes[0] = secants[0];
  slopes[n - 1] = secants[n - 2];
  for (std::size_t j = 1; j + 1 < n; ++j) {
    const double a = secants[j - 1];
    const double b = secants[j];
    slopes[j] = !(a * b <= 0.0) ? 2.0 / (1.0 / a + 1.0 / b) : 0.0;
  }
  return slopes;
}

double monotoneCubicLookup(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& ms,
                           double x) {
  const std::size_t n = xs.size();
  if (x <= xs[0]) return ys[0] + ms[0] * (x - xs[0]);
  if (x >= xs[n - 1]) return ys[n - 1] + ms[n - 1] * (x - xs[n - 1]);
  std::size_t lo = 0;
  std::size_t hi = n - 1;
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (x < xs[mid]) hi = mid;
    else lo = mid;
  }
  const double w = xs[hi] - xs[lo];
  const double t = (x - xs[lo]) / w;
  const double t2 = t * t;
  const double t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * ys[lo] + (t3 - 2 * t2 + t) * w * ms[lo] + (-2 * t3 + 3 * t2) * ys[hi] +
         (t3 - t2) * w * ms[hi];
}

namespace {

double integrand(const AtmosphereProfile& profile, double k, double rl, double u) {
  if (u != 0.0) {
    const double r = rl + u * u;
    const double n = refractiveIndexAt(profile, r - kZuzurRadiusM);
    const double d = n * n * r * r - k * k;
    if (!(d <= 0.0)) return 2.0 * u * k / (n * std::sqrt(d)) * -refractiveIndexGradientAt(profile, r - kZuzurRadiusM);
    return 0.0;
  }
  // At the lower end the substitution r = rl + u² keeps the integrand finite.
  const double z = rl - kZuzurRadiusM;
  const double n = refractiveIndexAt(profile, z);
  const double g = refractiveIndexGradientAt(profile, z);
  const double d = n * n * rl * rl - k * k;
  if (d > 1e-6 * k) return 0.0;
  const double v = 2.0 * n * rl * (rl * g + n);
  if (!(v <= 0.0)) return 2.0 * k / (n * std::sqrt(v)) * -g;
  return 0.0;
}

// Rounded to 1/perUnit, halves away from zero.
double roundTo(double value, double perUnit) { return std::round(value * perUnit) / perUnit; }

RefractionTables buildTables(const RefractionModel& model) {
  const double h = model.observerHeight;
  const AtmosphereProfile profile(model.pressure, model.temperature + 273.15, h);
  const double nh = refractiveIndexAt(profile, h);
  double start = 0.0;
  if (h > 0.5) {
    // From just above the dip of the sea-level horizon.
    const double c = std::clamp(refractiveIndexAt(profile, 0.0) * kZuzurRadiusM / (nh * (h + kZuzurRadiusM)), -1.0, 1.0);
    start = -std::acos(c) * base::kRadiansToDegrees + 0.0001;
  }
  std::vector<double> grid;
  for (double a = start; a < 2.0; a += 0.02) grid.push_back(a);
  for (double a = 2.0; a < 12.0; a += 0.1) grid.push_back(a);
  for (double a = 12.0; a < 90.0; a += 1.0) grid.push_back(a);
  grid.push_back(90.0);
  std::vector<double> truth;
  truth.reserve(grid.size());
  for (double a : grid) truth.push_back(a - rayRefraction(profile, kZuzurRadiusM + h, nh, a) * base::kRadiansToDegrees);
  return RefractionTables(std::move(grid), std::move(truth));
}

}  // namespace

RefractionTables::RefractionTables(std::vector<double> apparent, std::vector<double> truth)
    : apparentAltitudes(std::move(apparent)), trueAltitudes(std::move(truth)) {
  trueSlopes = monotoneSlopes(apparentAltitudes, trueAltitudes);
  apparentSlopes = monotoneSlopes(trueAltitudes, apparentAltitudes);
}

const RefractionTables& RefractionModel::tables() const {
  if (!tables_) tables_.emplace(buildTables(*this));
  return *tables_;
}

AtmosphereProfile::AtmosphereProfile(double pressure, double temperatureKelvin, double height) {
  seaLevelTemperature = temperatureKelvin + kLapseRate * height;
  seaLevelPressure = pressure * std::pow(seaLevelTemperature / temperatureKelvin, kLowExponent);
  tropopauseTemperature = seaLevelTemperature - 71.5;
  pressureAt11km = seaLevelPressure * std::pow(tropopauseTemperature / seaLevelTemperature, kLowExponent);
  pressureAt20km = pressureAt11km * std::exp(-307.4688297979816 / tropopauseTemperature);
}

double temperatureAt(const AtmosphereProfile& p, double z) {
  if (z < 11000.0) return p.seaLevelTemperature - kLapseRate * z;
  if (z < 20000.0) return p.tropopauseTemperature;
  return p.tropopauseTemperature + 0.001 * (z - 20000.0);  // also NaN
}

double pressureAt(const AtmosphereProfile& p, double z) {
  if (z < 11000.0) return p.seaLevelPressure * std::pow(temperatureAt(p, z) / p.seaLevelTemperature, kLowExponent);
  if (z < 20000.0) return p.pressureAt11km * std::exp(-kHydrostatic * (z - 11000.0) / p.tropopauseTemperature);
  return p.pressureAt20km * std::pow(temperatureAt(p, z) / p.tropopauseTemperature, kTopExponent);
}

double refractiveIndexAt(const AtmosphereProfile& profile, double z) {
  return 1.0 + kRefractivity * pressureAt(profile, z) / temperatureAt(profile, z);
}

double refractiveIndexGradientAt(const AtmosphereProfile& profile, double z) {
  const double t = temperatureAt(profile, z);
  const double lapse = z < 11000.0 ? -kLapseRate : (z < 20000.0 ? 0.0 : 0.001);
  return kRefractivity * pressureAt(profile, z) / t * (-kHydrostatic / t - lapse / t);
}

double refractionIntegral(const AtmosphereProfile& profile, double k, double rl, double rh) {
  if (!(rl < rh)) return 0.0;
  const double u = std::sqrt(rh - rl);
  const double step = u / kSimpsonIntervals;
  double sum = integrand(profile, k, rl, 0.0) + integrand(profile, k, rl, u);
  for (int j = 1; j < kSimpsonIntervals; ++j) sum += (j % 2 == 1 ? 4.0 : 2.0) * integrand(profile, k, rl, j * step);
  return sum * step / 3.0;
}

double rayRefraction(const AtmosphereProfile& profile, double r0, double nh, double apparentAltitude) {
  const double k = nh * r0 * std::cos(apparentAltitude / base::kRadiansToDegrees);
  if (apparentAltitude >= 0.0) return refractionIntegral(profile, k, r0, kTopRadiusM);
  // A ray below the horizontal first dips to its lowest point, then climbs out.
  double lower = kLowestSearchRadiusM;
  double upper = r0;
  for (int i = 0; i < 60; ++i) {
    const double m = (lower + upper) / 2.0;
    if (!(refractiveIndexAt(profile, m - kZuzurRadiusM) * m < k)) upper = m;
    else lower = m;
  }
  return refractionIntegral(profile, k, upper, r0) + refractionIntegral(profile, k, upper, kTopRadiusM);
}

double inverseRefractionOffset(double apparentAltitude) {
  const double x = apparentAltitude;
  if (!std::isfinite(x) || x < -90.0 || x > 90.0) return 0.0;
  double t = x - refractionAngle(Refraction::Normal, x);
  for (int i = 0; i < 50; ++i) {
    const double e = refractionAngle(Refraction::Normal, t) + t - x;
    if (e == 0.0 || std::fabs(e) < 1e-10) break;
    t -= e;
  }
  return t - x;
}

RefractionModelPtr refractionModelFor(double observerHeight, std::optional<double> pressure,
                                      std::optional<double> temperature) {
  const double h = std::isfinite(observerHeight) ? std::clamp(observerHeight, -400.0, 9000.0) : 0.0;
  const double t = temperature && std::isfinite(*temperature) ? std::clamp(*temperature, -80.0, 60.0)
                                                               : 10.0 - kLapseRate * h;
  const double p = pressure && std::isfinite(*pressure)
                       ? std::clamp(*pressure, 300.0, 1100.0)
                       : 1010.0 * std::pow((283.15 - kLapseRate * h) / 283.15, kLowExponent);
  const double height = roundTo(h, 2.0);
  const double press = roundTo(p, 10.0);
  const double temp = roundTo(t, 10.0);
  const std::string key = base::shortestDoubleText(height) + "|" + base::shortestDoubleText(press) + "|" +
                          base::shortestDoubleText(temp);

  // Per thread: workers keep their own models and take no lock.
  thread_local std::list<std::pair<std::string, RefractionModelPtr>> memo;
  for (auto it = memo.begin(); it != memo.end(); ++it) {
    if (it->first == key) {
      memo.splice(memo.end(), memo, it);  // now the most recently used
      return memo.back().second;
    }
  }
  memo.emplace_back(key, std::make_shared<RefractionModel>(height, press, temp));
  RefractionModelPtr model = memo.back().second;
  while (memo.size() > kMemoCapacity) memo.pop_front();
  return model;
}

RefractionModelPtr defaultRefractionModel() {
  thread_local const RefractionModelPtr kModel = refractionModelFor(0.0, 1010.0, 10.0);
  return kModel;
}

double apparentFromTrue(const RefractionModel& model, double trueAltitude) {
  const RefractionTables& t = model.tables();
  return monotoneCubicLookup(t.trueAltitudes, t.apparentAltitudes, t.apparentSlopes, trueAltitude);
}

double trueFromApparent(const RefractionModel& model, double apparentAltitude) {
  const RefractionTables& t = model.tables();
  return monotoneCubicLookup(t.apparentAltitudes, t.trueAltitudes, t.trueSlopes, apparentAltitude);
}

double RefractedDisc::upperLimbScale() const {
  if (!upper_) upper_ = (apparentFromTrue(*model, trueAltitude + radius) - apparentAltitude) / radius;
  return *upper_;
}

double RefractedDisc::lowerLimbScale() const {
  if (!lower_) lower_ = (apparentAltitude - apparentFromTrue(*model, trueAltitude - radius)) / radius;
  return *lower_;
}

RefractedDisc refractedDisc(double altitude, double radius, RefractionModelPtr model) {
  if (!model) {
    RefractionModelPtr fallback = defaultRefractionModel();
    const double trueAltitude = altitude + inverseRefractionOffset(altitude);
    const double apparent = apparentFromTrue(*fallback, trueAltitude);
    return RefractedDisc(std::move(fallback), trueAltitude, apparent, radius);
  }
  const double trueAltitude = trueFromApparent(*model, altitude);
  return RefractedDisc(std::move(model), trueAltitude, altitude, radius);
}

bool isDiscUndistorted(const RefractedDisc& disc) {
  if (disc.radius <= 0.0) return true;
  if (!std::isfinite(disc.trueAltitude) || disc.trueAltitude <= -6.0) return true;
  if (disc.apparentAltitude >= 15.0) return true;
  return disc.upperLimbScale() > 0.99 && disc.lowerLimbScale() > 0.99;
}

}  // namespace orvane::astro
