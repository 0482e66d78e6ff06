/*
 * Works out the colour and strength of the sunlight on a cloud and how much of the cloud the
 * camera sees. sunlightColour turns the Sun's elevation into air masses, using chapmanAirMass
 * below the horizon, and passes the light left per channel to normaliseSunlight; packCellColour
 * mixes such a colour into a base. sunlitTransmission walks from the cloud towards the Sun and
 * cloudVisibilityFromCamera from the camera to the cloud. Both take terrain from overlayTerrainAt
 * and the other bands' cover from the job's forecast, and report missing cover as uncertainty or
 * NaN instead of as clear sky.
 */
#include "weather/camera_cloud/core/cloud_shading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "weather/camera_cloud/core/camera_cloud_geometry.h"
#include "weather/camera_cloud/core/cloud_level_geometry.h"
#include "weather/camera_cloud/core/cloud_path_geometry.h"
#include "weather/camera_cloud/core/sunlight_path.h"

namespace orvane::weather {
namespace {

constexpr double kSphereRadius = 6'371'000;
constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Red, green and blue losses for an air mass of 1, which leaves about 94, 91 and 82 percent.
constexpr UnitColour kRayleigh{0.061, 0.098, 0.2};
constexpr double kRayleighScaleHeight = 8'400;
constexpr double kAerosolScaleHeight = 1'500;
// Pi times kSphereRadius; the two must change together, as must the offsets in sunlightColour.
constexpr double kPiTimesRadius = 20'015'086.79602057;
constexpr double kDefaultAerosolDepth = 0.06;
constexpr int kSightSteps = 16;
constexpr double kTerrainTolerance = 30;
constexpr int kSunPathSamples = 20;
constexpr double kTransmissionSegment = 10'000;
constexpr double kTerrainStep = 2'000;
constexpr double kCeilingWithoutTerrain = 9'000;
// Less sunlight than this is no light.
constexpr double kLitFloor = 0.02;
constexpr double kSunPathReach = 100'000;

using Vector = std::array<double, 3>;

double coverShare(const LitCloudJob& job, CloudBand band, const GeoPoint& point) {
  return cloudValueAtLevels(job.forecast.grid, point, band) / 100;
}

double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

}  // namespace

double overlayTerrainAt(const LitCloudJob& job, const GeoPoint& point) {
  if (job.terrain) {
    const double height = job.terrain->heightAt(point);
    // A hole in the terrain falls through to the forecast's ground elevation. That may be NaN too,
    // so the callers below test the result.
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

double sunElevationAtCell(const std::array<double, 3>& direction, const GeoPoint& point) {
  // Scaling to length 1 removes the earth's radius, and the direction passed in need not be a unit
  // vector either.
  const Vector up = unitVector(vivizFixedPoint(point, 0));
  const Vector sun = unitVector(direction);
  const double dot = up[0] * sun[0] + up[1] * sun[1] + up[2] * sun[2];
  return std::asin(std::clamp(dot, -1.0, 1.0)) * kDegrees;
}

UnitColour aerosolCoefficients(std::optional<double> opticalDepth) {
  // Both an absent and a NaN depth take the default, which gives 0.0513, 0.06 and 0.0756 for red,
  // green and blue.
  const double depth =
      opticalDepth && !std::isnan(*opticalDepth) ? std::clamp(*opticalDepth, 0.0, 2.0) : kDefaultAerosolDepth;
  return {depth * 0.855, depth * 1.0, depth * 1.26};
}

// Without a glow the sunlit tint is the sky's own colour.
UnitColour skyBaseColour(double sunElevation) { return sunlitCloudTint(sunElevation); }

double erfApprox(double x) {
  // The polynomial fits x >= 0 only; as erf is odd, the absolute value and the sign below cover
  // the negative side.
  const double t = 1 / (1 + 0.3275911 * std::abs(x));
  const double poly = ((((1.061405429 * t - 1.453152027) * t + 1.421413741) * t - 0.284496736) * t + 0.254829592) * t;
  const double sign = x < 0 ? -1 : 1;
  return sign * (1 - poly * std::exp(-x * x));
}

double chapmanAirMass(double tangentHeight, double height, double scaleHeight) {
  const double rise = std::max(height - tangentHeight, 0.0);
  // The last factor runs from 1, with the cloud at the ray's lowest point and half of the grazing
  // path behind it, towards 2 when the cloud is far above that point and the light has crossed
  // both halves.
  return std::sqrt(kPiTimesRadius / (2 * scaleHeight)) * std::exp(-tangentHeight / scaleHeight) *
         (erfApprox(std::sqrt(rise / scaleHeight)) + 1);
}

UnitColour normaliseSunlight(const UnitColour& rayleighTransmission, const UnitColour& aerosolTransmission) {
  UnitColour c{};
  for (std::size_t i = 0; i < 3; ++i) c[i] = rayleighTransmission[i] * aerosolTransmission[i];
  const double cmax = std::max(c[0], std::max(c[1], c[2]));
  // Stops before the division by cmax when practically no light is left.
  if (cmax <= 1e-6) return {0, 0, 0};  // NaN passes on as NaN
  const double rmax = *std::max_element(rayleighTransmission.begin(), rayleighTransmission.end());
  const double amax = *std::max_element(aerosolTransmission.begin(), aerosolTransmission.end());
  const double t = rmax == 1 ? 1 : std::pow(rmax, 0.15);
  const double u = amax == 1 ? 1 : std::pow(amax, 0.35);
  UnitColour result{};
  // The ratio to the brightest channel carries the hue, and its power below 1 softens it: 0.5
  // becomes about 0.57. t and u bring back a dampened brightness: a largest Rayleigh share of 0.5
  // still gives about 0.9.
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
    // Height of the ray's lowest point above the sphere. With the apparent Sun at -2 degrees a
    // cloud at 9160 m gives about 5270 m and is lit, while one at 1460 m gives about -2420 m and
    // gets no light.
    const double lowest = (height + kSphereRadius) * std::cos(apparent) - kSphereRadius;
    if (lowest < 0) return std::nullopt;  // the ray from the Sun meets the ground first
    rayleighMass = chapmanAirMass(lowest, height, kRayleighScaleHeight);
    aerosolMass = chapmanAirMass(lowest, height, kAerosolScaleHeight);
  }
  UnitColour rayleigh{};
  UnitColour aerosolLeft{};
  for (std::size_t i = 0; i < 3; ++i) {
    // Light decays exponentially with the air mass, so the channel with the largest coefficient
    // fades first and a low Sun turns red.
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
  // Full strength from 0.5 degrees down, fading as the Sun climbs. Below 3000 m it reaches 0 at 6
  // degrees and is 0.5 at 3.25; from 3000 m it ends at 0.4 at 4 degrees and is 0.7 at 2.25. A NaN
  // height is treated like the middle range.
  return f + (1 - f) * smoothstep((e - sunElevation) / (e - 0.5));
}

std::uint32_t packCellColour(const UnitColour& base, const std::optional<UnitColour>& light, double weight) {
  if (!light) return argbFromUnit(base);
  UnitColour mixed{};
  // Even at full weight 30 percent of the base remains: a base of 0.5 and a light of 0.6 give
  // 0.75.
  for (std::size_t c = 0; c < 3; ++c) mixed[c] = base[c] * (1 - 0.7 * weight) + (*light)[c] * weight;
  return argbFromUnit(mixed);
}

double cloudVisibilityFromCamera(const LitCloudJob& job, const GeoPoint& cloudPoint, double cloudHeight) {
  double eye = job.observerHeight;
  const double ground = overlayTerrainAt(job, job.camera);
  // Keeps the eye at least 2 m above the ground, so that the terrain under the camera does not
  // hide the view.
  if (!std::isnan(ground)) eye = std::max(eye, ground + 2);
  const Vector a = vivizFixedPoint(job.camera, eye);
  const Vector b = vivizFixedPoint(cloudPoint, cloudHeight);

  double result = 1;
  bool gap = false;
  LinePoint previous = pointAlongLine(a, b, 0);
  for (int j = 1; j <= kSightSteps; ++j) {
    const LinePoint current = pointAlongLine(a, b, static_cast<double>(j) / kSightSteps);
    // The last point is the cloud itself, so terrain is tested at the 15 points between the ends.
    if (j < kSightSteps) {
      const double terrain = overlayTerrainAt(job, current.point);
      if (!std::isnan(terrain) && current.height < terrain - kTerrainTolerance) return 0;
    }
    for (CloudBand band : {CloudBand::low, CloudBand::mid, CloudBand::high}) {
      // The cloud's own band does not count as hiding it.
      if (band == job.level) continue;
      const double height = cloudLevelHeightMeters(job.forecast, band);
      // A positive product means both ends of the step lie on the same side of the level, so the
      // sight line does not cross it.
      if ((previous.height - height) * (current.height - height) > 0) continue;
      // The share of the step at which the level is met: from 1000 m to 1800 m, a band at 1460 m
      // gives 0.575.
      double g = (height - previous.height) / (current.height - previous.height);
      if (!std::isfinite(g)) g = 0.5;  // the step runs along the level
      const double cover = coverShare(job, band, pointAlongLine(a, b, (j - 1 + g) / kSightSteps).point);
      if (std::isnan(cover)) {
        gap = true;
      } else {
        // Bands hide independently: covers of 0.5 and 0.4 leave 0.5 * 0.6 = 0.3.
        result *= 1 - std::clamp(cover, 0.0, 1.0);
      }
    }
    previous = current;
  }
  // An unknown cover makes the result unknown, unless the known bands have already hidden the
  // cloud almost wholly.
  return gap && result > 0.02 ? kNaN : result;
}

SunlitShare sunlitTransmission(const LitCloudJob& job, const GeoPoint& cell, double cloudHeight, double sunAltitude) {
  const SunlightPath path = sunlightPath(cloudHeight, sunAltitude);
  if (isVivizShadowed(path)) return {0, 0};
  if (!(path.distance > 0)) return {1, 0};

  const double azimuth = sunAzimuthFromDirection(cell, job.sunDirection);
  // Radians for the sines below, whereas sphericalDestination takes the azimuth in degrees.
  const double bearing = azimuth / kDegrees;
  // Meridians close up towards the poles; the lower bound keeps the division by k from blowing up
  // there.
  const double k = std::clamp(std::abs(std::cos(cell.latitude / kDegrees)), 0.05, 1.0);
  const double slope = std::tan((sunAltitude + kSunAltitudeOffsetDeg) / kDegrees);
  // The square term is the ground curving away beneath a straight ray, about 785 m after 100 km.
  // With the Sun below the horizon the slope is negative, so the ray first sinks and then rises
  // again.
  const auto rayHeight = [&](double x) { return x * slope + cloudHeight + x * x / (2 * kSphereRadius); };
  // A path of 45 km gives 5 segments of 9 km; short paths are still cut into 3.
  const int segments = std::max(3, static_cast<int>(std::ceil(path.distance / kTransmissionSegment)));
  const double length = path.distance / segments;
  const double ceiling = job.terrain ? job.terrain->ceiling : kCeilingWithoutTerrain;

  double lit = 1;
  double crossed = 0;
  double gaps = 0;
  for (int j = 0; j < segments; ++j) {
    const double x0 = j * length;
    const double x1 = x0 + length;
    const double lo = std::min(rayHeight(x0), rayHeight(x1));
    const double hi = std::max(rayHeight(x0), rayHeight(x1));
    const GeoPoint mid = sphericalDestination(cell, azimuth, (x0 + x1) / 2);
    if (lo < ceiling) {
      // Stops before x1, which is where the next segment starts.
      for (double x = x0; x < x1; x += kTerrainStep) {
        const GeoPoint probe{cell.latitude + std::cos(bearing) * x / kSphereRadius * kDegrees,
                             intoWorldLongitude(cell.longitude + std::sin(bearing) * x / (k * kSphereRadius) * kDegrees)};
        const double terrain = overlayTerrainAt(job, probe);
        // Terrain blocks the Sun outright, so the answer is dark and certain whatever the clouds
        // crossed before.
        if (!std::isnan(terrain) && rayHeight(x) < terrain) return {0, 0};
      }
    }
    double q = 0;
    bool isCrossed = false;
    bool isGap = false;
    for (CloudBand band : {CloudBand::low, CloudBand::mid, CloudBand::high}) {
      if (band == job.level) continue;
      const double height = cloudLevelHeightMeters(job.forecast, band);
      const double margin = cloudLayerMargin(height);
      // A band fills its height plus and minus the margin, so one at 1460 m matters to a segment
      // that touches 860 to 2060 m.
      if (hi < height - margin || lo > height + margin) continue;
      const double cover = cloudValueAtLevels(job.forecast.grid, mid, band);
      isCrossed = true;
      if (std::isnan(cover)) {
        isGap = true;
      } else {
        // Within a segment the densest band counts alone, while segments multiply: 0.5 in two
        // segments leaves 0.25.
        q = std::max(q, cover / 100);
      }
    }
    if (isCrossed) crossed += length;
    if (isGap) gaps += length;
    lit *= 1 - std::clamp(q, 0.0, 1.0);
    // The result would be cut to 0 below anyway, so the rest of the path need not be walked.
    if (lit < kLitFloor) break;
  }
  // Past the cap the path is unknown.
  if (path.end == SunlightPathEnd::cap) {
    // Adds one segment's length to both sums: with one crossed segment of known cover before it,
    // the uncertainty is 0.5.
    crossed += length;
    gaps += length;
  }
  const double uncertainty = crossed > 0 ? std::clamp(gaps / crossed, 0.0, 1.0) : 0;
  return {lit < kLitFloor ? 0 : lit, uncertainty};
}

// Averages the clear share of the cloud's own band, which sunlitTransmission leaves out, at 20
// points from 5 to 100 km towards the Sun.
double openSkyTowardsSun(const LitCloudJob& job, const GeoPoint& cloudPoint) {
  const double azimuth = sunAzimuthFromDirection(cloudPoint, job.sunDirection);
  double open = 0;
  int known = 0;
  for (int i = 1; i <= kSunPathSamples; ++i) {
    const GeoPoint sample = sphericalDestination(cloudPoint, azimuth, kSunPathReach * i / kSunPathSamples);
    const double cover = coverShare(job, job.level, sample);
    // Unknown samples leave both the sum and the divisor: covers of 0.2 and 0.6 with the rest
    // unknown give 0.6, and none known gives 0.
    if (std::isnan(cover)) continue;
    open += 1 - std::clamp(cover, 0.0, 1.0);
    ++known;
  }
  return known > 0 ? open / known : 0;
}

}  // namespace orvane::weather
