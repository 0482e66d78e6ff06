#include "weather/camera_cloud/core/cloud_shading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "weather/camera_cloud/core/camera_cloud_geometry.h"
#include "weather/camera_cloud/core/cloud_path_geometry.h"

namespace orvane::weather {
namespace {

constexpr double kSphereRadius = 6'371'000;
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr UnitColour kRayleigh{0.061, 0.098, 0.2};
constexpr double kRayleighScaleHeight = 8'400;
constexpr double kAerosolScaleHeight = 1'500;
constexpr double kPiTimesRadius = 20'015'086.79602057;
constexpr double kDefaultAerosolDepth = 0.06;
// The sunward ray is followed this far; beyond it the air is too thin to matter.
constexpr double kRayLength = 600'000;
constexpr int kSightSteps = 16;
constexpr double kTerrainTolerance = 30;
constexpr int kSunPathSamples = 20;
constexpr double kSunPathReach = 100'000;

using Vector = std::array<double, 3>;

Vector along(const Vector& from, const Vector& direction, double distance) {
  return {from[0] + direction[0] * distance, from[1] + direction[1] * distance, from[2] + direction[2] * distance};
}

double coverShare(const LitCloudJob& job, CloudBand band, const GeoPoint& point) {
  return cloudValueAtLevels(job.forecast.grid, point, band) / 100;
}

double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// The other levels whose base lies strictly between two heights.
template <typename F>
void forOtherLevelsBetween(const LitCloudJob& job, double low, double high, F&& visit) {
  if (low > high) std::swap(low, high);
  for (CloudBand band : {CloudBand::low, CloudBand::mid, CloudBand::high}) {
    if (band == job.level) continue;
    const double height = cloudLevelHeightMeters(job.forecast, band);
    if (height > low && height < high) visit(band, height);
  }
}

}  // namespace

double overlayTerrainAt(const LitCloudJob& job, const GeoPoint& point) {
  if (job.terrain) {
    const double height = job.terrain->heightAt(point);
    if (!std::isnan(height)) return height;
  }
  return cloudGroundElevationAt(job.forecast.grid, point);
}

std::array<double, 3> vivizFixedPoint(const GeoPoint& point, double height) {
  const double r = kSphereRadius + height;
  const double phi = point.latitude / kDegrees;
  const double lambda = point.longitude / kDegrees;
  return {r * std::cos(phi) * std::cos(lambda), r * std::cos(phi) * std::sin(lambda), r * std::sin(phi)};
}

double cloudLevelHeightMeters(const CloudLayerForecast& forecast, CloudBand band) {
  const auto stored = forecast.levelHeights.find(band);
  return stored != forecast.levelHeights.end() && std::isfinite(stored->second) ? stored->second
                                                                                : defaultCloudBandHeight(band);
}

double sunElevationAtCell(const std::array<double, 3>& direction, const GeoPoint& point) {
  const Vector up = unitVector(vivizFixedPoint(point, 0));
  const Vector sun = unitVector(direction);
  const double dot = up[0] * sun[0] + up[1] * sun[1] + up[2] * sun[2];
  return std::asin(std::clamp(dot, -1.0, 1.0)) * kDegrees;
}

UnitColour aerosolCoefficients(std::optional<double> opticalDepth) {
  const double depth =
      opticalDepth && !std::isnan(*opticalDepth) ? std::clamp(*opticalDepth, 0.0, 2.0) : kDefaultAerosolDepth;
  return {depth * 0.855, depth * 1.0, depth * 1.26};
}

// Without a glow the sunlit tint is the sky's own colour.
UnitColour skyBaseColour(double sunElevation) { return sunlitCloudTint(sunElevation); }

double erfApprox(double x) {
  const double t = 1 / (1 + 0.3275911 * std::abs(x));
  const double poly = ((((1.061405429 * t - 1.453152027) * t + 1.421413741) * t - 0.284496736) * t + 0.254829592) * t;
  const double sign = x < 0 ? -1 : 1;
  return sign * (1 - poly * std::exp(-x * x));
}

double chapmanAirMass(double tangentHeight, double height, double scaleHeight) {
  const double rise = std::max(height - tangentHeight, 0.0);
  return std::sqrt(kPiTimesRadius / (2 * scaleHeight)) * std::exp(-tangentHeight / scaleHeight) *
         (erfApprox(std::sqrt(rise / scaleHeight)) + 1);
}

UnitColour normaliseSunlight(const UnitColour& rayleighTransmission, const UnitColour& aerosolTransmission) {
  UnitColour c{};
  for (std::size_t i = 0; i < 3; ++i) c[i] = rayleighTransmission[i] * aerosolTransmission[i];
  const double cmax = std::max(c[0], std::max(c[1], c[2]));
  if (!(cmax > 1e-6)) return {0, 0, 0};
  const double rmax = *std::max_element(rayleighTransmission.begin(), rayleighTransmission.end());
  const double amax = *std::max_element(aerosolTransmission.begin(), aerosolTransmission.end());
  const double t = rmax == 1 ? 1 : std::pow(rmax, 0.15);
  const double u = amax == 1 ? 1 : std::pow(amax, 0.35);
  UnitColour result{};
  for (std::size_t i = 0; i < 3; ++i) result[i] = t * u * std::pow(c[i] / cmax, 0.8);
  return result;
}

std::optional<UnitColour> sunlightColour(const UnitColour& aerosol, double sunElevation, double height) {
  height = std::max(height, 0.0);
  // The Sun's disc is seen 0.6 degrees higher than its centre's geometric
  // altitude once refraction and its radius are counted.
  const double apparent = (sunElevation + 0.6) / kDegrees;
  double rayleighMass = 0;
  double aerosolMass = 0;
  if (apparent >= 0) {
    // The offsets are sqrt(2H / (pi R)), so the mass meets the grazing one at 0.
    rayleighMass = std::exp(-height / kRayleighScaleHeight) / (std::sin(apparent) + 0.028971828250747577);
    aerosolMass = std::exp(-height / kAerosolScaleHeight) / (std::sin(apparent) + 0.012242831956691574);
  } else {
    const double lowest = (height + kSphereRadius) * std::cos(apparent) - kSphereRadius;
    if (lowest < 0) return std::nullopt;  // the ray from the Sun meets the ground first
    rayleighMass = chapmanAirMass(lowest, height, kRayleighScaleHeight);
    aerosolMass = chapmanAirMass(lowest, height, kAerosolScaleHeight);
  }
  UnitColour rayleigh{};
  UnitColour aerosolLeft{};
  for (std::size_t i = 0; i < 3; ++i) {
    rayleigh[i] = std::exp(-kRayleigh[i] * rayleighMass);
    aerosolLeft[i] = std::exp(-aerosol[i] * aerosolMass);
  }
  return normaliseSunlight(rayleigh, aerosolLeft);
}

double cloudLitIntensity(double sunElevation, double height) {
  if (height >= 6'000) return 1;
  const bool high = height >= 3'000 || std::isnan(height);
  const double e = high ? 4 : 6;
  const double f = high ? 0.4 : 0;
  return f + (1 - f) * smoothstep((e - sunElevation) / (e - 0.5));
}

std::uint32_t packCellColour(const UnitColour& base, const std::optional<UnitColour>& light, double weight) {
  if (!light) return argbFromUnit(base);
  UnitColour mixed{};
  for (std::size_t c = 0; c < 3; ++c) mixed[c] = base[c] * (1 - 0.7 * weight) + (*light)[c] * weight;
  return argbFromUnit(mixed);
}

double cloudVisibilityFromCamera(const LitCloudJob& job, const GeoPoint& cloudPoint, double cloudHeight) {
  double eye = job.observerHeight;
  const double ground = overlayTerrainAt(job, job.camera);
  if (!std::isnan(ground)) eye = std::max(eye, ground + 2);
  const Vector a = vivizFixedPoint(job.camera, eye);
  const Vector b = vivizFixedPoint(cloudPoint, cloudHeight);

  double result = 1;
  bool gap = false;
  LinePoint previous = pointAlongLine(a, b, 0);
  for (int j = 1; j <= kSightSteps; ++j) {
    const LinePoint current = pointAlongLine(a, b, static_cast<double>(j) / kSightSteps);
    if (j < kSightSteps) {
      const double terrain = overlayTerrainAt(job, current.point);
      if (!std::isnan(terrain) && current.height < terrain - kTerrainTolerance) return 0;
    }
    for (CloudBand band : {CloudBand::low, CloudBand::mid, CloudBand::high}) {
      if (band == job.level) continue;
      const double height = cloudLevelHeightMeters(job.forecast, band);
      if ((previous.height - height) * (current.height - height) > 0) continue;
      double g = (height - previous.height) / (current.height - previous.height);
      if (!std::isfinite(g)) g = 0.5;  // the step runs along the level
      const double cover = coverShare(job, band, pointAlongLine(a, b, (j - 1 + g) / kSightSteps).point);
      if (std::isnan(cover)) {
        gap = true;
      } else {
        result *= 1 - std::clamp(cover, 0.0, 1.0);
      }
    }
    previous = current;
  }
  return gap && result > 0.02 ? kNaN : result;
}

std::pair<double, double> sunPathLight(const LitCloudJob& job, const GeoPoint& cloudPoint, double baseHeight,
                                       double sunElevation) {
  const Vector start = vivizFixedPoint(cloudPoint, baseHeight);
  const Vector sun = unitVector(job.sunDirection);

  // Light: the sunward ray must clear the terrain (only below its ceiling)
  // and passes the levels above this one through their gaps.
  double light = 1;
  const double ceiling = job.terrain ? job.terrain->ceiling : 0;
  for (int i = 1; i <= kSunPathSamples; ++i) {
    const double s = kRayLength * i / kSunPathSamples;
    const LinePoint p = pointAlongLine(start, along(start, sun, s), 1);
    if (p.height >= ceiling) break;
    const double terrain = overlayTerrainAt(job, p.point);
    if (!std::isnan(terrain) && p.height < terrain) return {0, 0};
  }
  forOtherLevelsBetween(job, baseHeight, std::numeric_limits<double>::infinity(), [&](CloudBand band, double height) {
    const double up = height - baseHeight;
    const double sinElevation = std::max(std::sin(sunElevation / kDegrees), 1e-3);
    const double distance = std::min(up / sinElevation, kRayLength);
    const double cover = coverShare(job, band, pointAlongLine(start, along(start, sun, distance), 1).point);
    if (!std::isnan(cover)) light *= 1 - std::clamp(cover, 0.0, 1.0);
  });

  // Open sky: how much of the own level is clear towards the Sun.
  const Vector up = unitVector(start);
  const Vector east = unitVector(crossProduct({0, 0, 1}, up));
  const Vector north = crossProduct(up, east);
  const double azimuth = std::atan2(sun[0] * east[0] + sun[1] * east[1] + sun[2] * east[2],
                                    sun[0] * north[0] + sun[1] * north[1] + sun[2] * north[2]) *
                         kDegrees;
  double open = 0;
  int known = 0;
  for (int i = 1; i <= kSunPathSamples; ++i) {
    const GeoPoint sample = sphericalDestination(cloudPoint, azimuth, kSunPathReach * i / kSunPathSamples);
    const double cover = coverShare(job, job.level, sample);
    if (std::isnan(cover)) continue;
    open += 1 - std::clamp(cover, 0.0, 1.0);
    ++known;
  }
  return {light, known > 0 ? open / known : 0};
}

}  // namespace orvane::weather
