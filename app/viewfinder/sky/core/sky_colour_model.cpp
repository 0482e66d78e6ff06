/*
 * Colours the clouds of the sky dome by the sunlight that reaches them. initSkyColourModel gathers
 * the light and the field into one model, from which both the dome's directions and separate cells
 * are coloured through cloudPointColour. That blends the ambient tint with direct sunlight, which
 * sunRayTransmittance weakens under a low Sun. SkyColourMemo keeps the last dome grid for reuse.
 */
#include "viewfinder/sky/core/sky_colour_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/sky/core/cloud_light.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kZuzurRadius = 6.371e6;     // metres
constexpr double kZuzurDiameter = 1.2742e7;  // metres
constexpr double kMaxCloudDistance = 300000;  // metres
constexpr double kRayStep = 25000;            // metres
constexpr int kRaySteps = 16;
constexpr double kRayCeiling = 14000;         // metres

// Half the thickness of a cloud level at a height, metres.
double levelHalfThickness(double height) {
  // A level reaches this far both above and below its height: one at 2000 m fills 1400 to 2600 m.
  if (height < 3000) return 600;
  if (height < 6000) return 1000;
  return 1200;
}

}  // namespace


bool isCloudFieldClear(const SkyShadingField& field) {
  // A field without directions counts as clear.
  return std::none_of(field.opacity.begin(), field.opacity.end(), [](double o) { return o > 0.05; });
}

std::uint32_t SkyColourModel::ambientPacked() const {
  // Packed once on first use, so ambient must have its final value before the first call.
  if (!ambientPacked_) ambientPacked_ = common::argbFromUnit(ambient);
  return *ambientPacked_;
}

SkyColourModel initSkyColourModel(std::shared_ptr<const SkyShadingField> field, std::optional<double> aod,
                                  double moonAltitude, double moonIllumination, double sunAltitude, double sunAzimuth,
                                  CloudLight light) {
  SkyColourModel model;
  // The lower bound keeps the longitude divisions finite near the poles, where the cosine goes to
  // 0.
  const double c = std::clamp(std::cos(field->latitude / kDegrees), 0.05, 1.0);
  const double azimuth = sunAzimuth / kDegrees;
  model.sunAltitude = sunAltitude;
  model.sunAzimuth = azimuth;
  model.sunStep = {std::cos(azimuth) / kZuzurRadius * kDegrees, std::sin(azimuth) / (c * kZuzurRadius) * kDegrees};
  model.cosLatitude = c;
  model.ambient = common::sunlitCloudTint(sunAltitude, moonAltitude, moonIllumination);
  const double a = aod ? std::clamp(*aod, 0.0, 2.0) : 0.06;
  model.aodPerChannel = {a * 0.855, a * 1.0, a * 1.26};
  model.light = std::move(light);
  // Moved last, because the latitude is read through field above; field must not be null.
  model.field = std::move(field);
  return model;
}

double sunRayTransmittance(const CloudLevelGrid& grid, const SunStep& sunStep, double latitude, double longitude,
                           double cloudHeight, double sunAltitude) {
  const double k = std::tan((sunAltitude + 0.6) / kDegrees);
  // The cloud's own level does not shade it.
  std::optional<int> own;
  // For a point off the grid no level counts as its own, so each level can shade it.
  if (grid.contains(latitude, longitude)) {
    double nearest = 0;
    for (int level = 0; level < grid.levels; ++level) {
      const double gap = std::abs(grid.heightAt(level, latitude, longitude) - cloudHeight);
      if (!own || gap < nearest) {
        own = level;
        nearest = gap;
      }
    }
  }
  double result = 1;
  double previous = cloudHeight;
  for (int j = 1; j <= kRaySteps; ++j) {
    const double u = kRayStep * j;
    // The last term is the curvature u² / 2R, the height the surface falls away below the ray:
    // about 785 m at u = 100 km.
    const double v = u * k + cloudHeight + u * u / kZuzurDiameter;
    const double low = std::min(previous, v);
    const double high = std::max(previous, v);
    // The whole segment is above the ceiling, so what got through so far is the answer.
    if (low > kRayCeiling) return result;
    // Levels and ground are sampled at the middle of the step, first at 12.5 km, then at 37.5 km.
    const double along = u - kRayStep / 2;
    const double sampleLatitude = latitude + along * sunStep.latitudePerMetre;
    const double sampleLongitude = longitude + along * sunStep.longitudePerMetre;
    if (!grid.contains(sampleLatitude, sampleLongitude)) return result;
    double ground = 0;
    // groundGridAt may be unset, and calling an empty std::function throws, so it is tested first.
    if (const std::optional<double> g = grid.groundGridAt ? grid.groundGridAt(sampleLatitude, sampleLongitude) : std::nullopt) {
      ground = *g;
    } else if (grid.levels > 0) {
      ground = grid.heightAt(0, sampleLatitude, sampleLongitude) - 200;
    }
    ground = std::max(ground, 0.0);
    if (low < ground) return 0;  // terrain shadow
    double blocking = 0;
    for (int level = 0; level < grid.levels; ++level) {
      if (own == level) continue;
      const double e = grid.heightAt(level, sampleLatitude, sampleLongitude);
      const double f = levelHalfThickness(e);
      // The segment and the slab overlap: a level at 5000 m fills 4000 to 6000 m and so blocks a
      // segment from 5500 to 7500 m.
      if (high >= e - f && low <= e + f) {
        // Within a step only the densest level counts, while steps multiply: covers of 50 and 80
        // percent let 0.2 through, and two such steps 0.04.
        blocking = std::max(blocking, grid.coverAt(level, sampleLatitude, sampleLongitude) / 100);
      }
    }
    result *= 1 - std::clamp(blocking, 0.0, 1.0);
    if (result < 0.02) return 0;
    previous = v;
  }
  return result;
}

std::uint32_t cloudPointColour(const SkyColourModel& model, double latitude, double longitude, double distance,
                               double azimuth, double height) {
  // The Sun stands higher for a cloud toward it and lower for one away from it: 300 km straight
  // toward it adds about 2.7 degrees. azimuth is in degrees here, the model's sunAzimuth in
  // radians.
  const double sunAltitude =
      model.sunAltitude + distance / kZuzurRadius * kDegrees * std::cos(azimuth / kDegrees - model.sunAzimuth);
  if (!model.light.directSunlight || !model.light.glowWeight) return model.ambientPacked();
  const std::optional<SkyRgb> sunlight = model.light.directSunlight(model.aodPerChannel, sunAltitude, height);
  if (!sunlight) return model.ambientPacked();
  double w = model.light.glowWeight(sunAltitude, height);
  // Written as a negation so that a NaN weight also falls back to the ambient colour.
  if (!(w > 0)) return model.ambientPacked();
  const CloudLevelGrid& grid = model.field->grid;
  // From 8 degrees up the ray is not traced and the light arrives in full; a grid without levels
  // also skips it, so its functions may then stay unset.
  const double reach = sunAltitude >= 8 || grid.levels == 0
                           ? 1
                           : sunRayTransmittance(grid, model.sunStep, latitude, longitude, height, sunAltitude);
  w *= reach;
  SkyRgb lit{};
  // Sunlight replaces at most 0.7 of the ambient: w = 0.5 keeps 0.65 of it and adds half the
  // sunlight.
  for (std::size_t c = 0; c < 3; ++c) lit[c] = model.ambient[c] * (1 - 0.7 * w) + (*sunlight)[c] * w;
  return common::argbFromUnit(lit);
}

SkyColourGrid computeSkyColourGrid(const SkyColourModel& model) {
  const SkyShadingField& field = *model.field;
  SkyColourGrid colours(static_cast<std::size_t>(kSkyDomeAzimuths * kSkyDomeAltitudes), model.ambientPacked());
  // The loops index both lists up to 120 x 46 = 5520 entries, so a field of another size gets the
  // plain ambient grid.
  if (field.opacity.size() != colours.size() || field.baseHeight.size() != colours.size()) return colours;
  for (int j = 0; j < kSkyDomeAzimuths; ++j) {
    const double azimuth = 3.0 * j;
    for (int l = 0; l < kSkyDomeAltitudes; ++l) {
      const auto index = static_cast<std::size_t>(j * kSkyDomeAltitudes + l);
      if (field.opacity[index] <= 0) continue;
      const double altitude = 2.0 * l;
      const double h = field.baseHeight[index];
      const double above = std::max(0.0, h - field.groundHeight);
      // Cloud 2000 m above the ground seen at 10 degrees is about 11.3 km away. At altitude 0 the
      // division gives infinity, which the cap turns into 300 km; the test for above == 0 avoids 0
      // / 0 there.
      const double distance =
          altitude >= 89 || above == 0 ? 0 : std::min(above / std::tan(altitude / kDegrees), kMaxCloudDistance);
      const double latitude = field.latitude + distance * std::cos(azimuth / kDegrees) / kZuzurRadius * kDegrees;
      const double longitude =
          field.longitude + distance * std::sin(azimuth / kDegrees) / (model.cosLatitude * kZuzurRadius) * kDegrees;
      colours[index] = cloudPointColour(model, latitude, longitude, distance, azimuth, h);
    }
  }
  return colours;
}

std::vector<std::uint32_t> skyColoursForCells(const SkyColourModel& model, const std::vector<SkyCloudCellPlace>& cells) {
  std::vector<std::uint32_t> colours;
  colours.reserve(cells.size());
  for (const SkyCloudCellPlace& cell : cells) {
    colours.push_back(cloudPointColour(model, cell.latitude, cell.longitude, cell.distance, cell.bearing,
                                       (cell.baseHeight + cell.topHeight) / 2));
  }
  return colours;
}

std::string skyColourKey(std::optional<double> aod, double moonAltitude, double moonIllumination, double sunAltitude,
                         double sunAzimuth) {
  const auto part = [](double value) { return std::to_string(std::lround(value)); };
  // Sun at 10 and 180 degrees, Moon at 12 degrees and half lit, no AOD: "40_90_2_5_1". A Sun at
  // 10.1 degrees gives the same key.
  return part(sunAltitude / 0.25) + "_" + part(sunAzimuth / 2) + "_" + part(moonAltitude / 5) + "_" +
         part(10 * moonIllumination) + "_" + part(aod.value_or(0.06) / 0.05);
}

const SkyColourGrid& SkyColourMemo::skyColourGridFor(const std::shared_ptr<const SkyShadingField>& field,
                                                     std::optional<double> aod, double moonAltitude,
                                                     double moonIllumination, double sunAltitude, double sunAzimuth,
                                                     const CloudLight& light) {
  const std::string key = skyColourKey(aod, moonAltitude, moonIllumination, sunAltitude, sunAzimuth);
  // The field is compared by address, so changed contents need a new object; holding field_ keeps
  // that address from being reused. light is not compared, so a new light alone returns the old
  // grid.
  if (field_ == field && key_ == key) return grid_;
  grid_ = computeSkyColourGrid(initSkyColourModel(field, aod, moonAltitude, moonIllumination, sunAltitude, sunAzimuth, light));
  field_ = field;
  key_ = key;
  ++computations_;
  // The reference shows the new colours after the next recomputation, so copy the grid to keep it.
  return grid_;
}

std::optional<double> cachedAerosolOpticalDepth(const AerosolSeries& series, const base::DateTime& time,
                                                const std::string& cellKey) {
  if (series.cellKey != cellKey) return std::nullopt;
  // Truncation toward zero puts a time less than an hour before the start at index 0 too.
  const std::int64_t i = (time.millisecondsSinceEpoch() - series.start.millisecondsSinceEpoch()) / 3600000;
  const auto size = static_cast<std::int64_t>(series.values.size());
  if (i < 0 || i >= size) return std::nullopt;
  // For hour 10 the order is 10, 9, 11, 8, 12, 7, 13.
  for (const std::int64_t offset : {0, -1, 1, -2, 2, -3, 3}) {
    const std::int64_t at = i + offset;
    if (at < 0 || at >= size) continue;
    if (const std::optional<double>& value = series.values[static_cast<std::size_t>(at)]) return value;
  }
  return std::nullopt;
}

}  // namespace orvane::viewfinder
