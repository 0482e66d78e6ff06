#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::viewfinder {

// Red, green and blue, each 0..1.
using SkyRgb = std::array<double, 3>;

// The dome's shape: 120 azimuths (3 j degrees) by 46 altitudes (2 l degrees).
inline constexpr int kSkyDomeAzimuths = 120;
inline constexpr int kSkyDomeAltitudes = 46;


// What the shading reads of the per-level cloud grid the dome was computed
// from: whether a point lies on it, each level's height (metres) and cover
// (percent) at a point, and the ground grid's height there (none without a
// ground grid).
struct CloudLevelGrid {
  int levels = 0;
  std::function<bool(double latitude, double longitude)> contains;
  std::function<double(int level, double latitude, double longitude)> heightAt;
  std::function<double(int level, double latitude, double longitude)> coverAt;
  std::function<std::optional<double>(double latitude, double longitude)> groundGridAt;
};

// The sky cloud dome as the shading reads it: opacity (0..1) and the height
// (metres) of the cloud that gave it per direction (index j x 46 + l), the
// place, its ground height and the cloud grid.
struct SkyShadingField {
  std::vector<double> opacity;
  std::vector<double> baseHeight;
  double latitude = 0;
  double longitude = 0;
  double groundHeight = 0;
  CloudLevelGrid grid;
};

// True when no direction's opacity exceeds 0.05.
bool isCloudFieldClear(const SkyShadingField& field);

// How sunlight reaches a cloud (from the camera-cloud layers): the direct
// sunlight's colour through the aerosols (optical depth per channel) at a
// height for a Sun altitude (none when the Sun is below the cloud's horizon),
// and the weight of its glow on the cloud.
struct CloudLight {
  std::function<std::optional<SkyRgb>(const SkyRgb& aerosolDepth, double sunAltitude, double height)> directSunlight;
  std::function<double(double sunAltitude, double height)> glowWeight;
};

// Degrees of latitude and of longitude per metre toward the Sun.
struct SunStep {
  double latitudePerMetre = 0;
  double longitudePerMetre = 0;
};

// The light of one colour computation.
struct SkyColourModel {
  std::shared_ptr<const SkyShadingField> field;
  double sunAltitude = 0;  // degrees
  double sunAzimuth = 0;   // radians
  SunStep sunStep{};
  double cosLatitude = 1;  // clamped to 0.05..1
  SkyRgb ambient{};
  SkyRgb aodPerChannel{};  // a x (0.855, 1.0, 1.26), a the AOD within 0..2 or 0.06
  CloudLight light;
  std::uint32_t ambientPacked() const;

 private:
  mutable std::optional<std::uint32_t> ambientPacked_;
};

// The model for a field, the aerosol optical depth (none: 0.06), the Moon's
// altitude (degrees) and illumination (0..1) and the Sun's altitude and
// azimuth (degrees).
SkyColourModel initSkyColourModel(std::shared_ptr<const SkyShadingField> field, std::optional<double> aod,
                                  double moonAltitude, double moonIllumination, double sunAltitude, double sunAzimuth,
                                  CloudLight light);

// The share (0..1) of direct sunlight that reaches a cloud point at
// `cloudHeight` (metres) with the Sun at `sunAltitude` (degrees): the ray is
// followed toward the Sun in 16 steps of 25 km (Zuzur curvature), dimmed by
// the other levels it crosses, 0 in terrain shadow.
double sunRayTransmittance(const CloudLevelGrid& grid, const SunStep& sunStep, double latitude, double longitude,
                           double cloudHeight, double sunAltitude);

// The packed colour of a cloud point `distance` metres from the place toward
// `azimuth` (degrees) at `height` (metres): the ambient grey lit by the
// sunlight that reaches it.
std::uint32_t cloudPointColour(const SkyColourModel& model, double latitude, double longitude, double distance,
                               double azimuth, double height);

// One packed colour per dome vertex (index j x 46 + l).
using SkyColourGrid = std::vector<std::uint32_t>;
SkyColourGrid computeSkyColourGrid(const SkyColourModel& model);

// A cloud cell's place as the 3D views colour it.
struct SkyCloudCellPlace {
  double latitude = 0;
  double longitude = 0;
  double distance = 0;  // metres
  double bearing = 0;   // degrees
  double baseHeight = 0;
  double topHeight = 0;
};
// One packed colour per cell, lit at the middle of its base and top.
std::vector<std::uint32_t> skyColoursForCells(const SkyColourModel& model, const std::vector<SkyCloudCellPlace>& cells);

// The memo key: the light quantised to what changes the colours visibly.
std::string skyColourKey(std::optional<double> aod, double moonAltitude, double moonIllumination, double sunAltitude,
                         double sunAzimuth);

// The last colour grid, per field object and key: recomputed only for a new
// field or a changed key.
class SkyColourMemo {
 public:
  const SkyColourGrid& skyColourGridFor(const std::shared_ptr<const SkyShadingField>& field, std::optional<double> aod,
                                        double moonAltitude, double moonIllumination, double sunAltitude,
                                        double sunAzimuth, const CloudLight& light);
  int computations() const { return computations_; }

 private:
  std::shared_ptr<const SkyShadingField> field_;
  std::string key_;
  SkyColourGrid grid_;
  int computations_ = 0;
};

// The hourly aerosol optical depth of one weather cell: the first hour, the
// values (missing where the service had none) and the cell's key.
struct AerosolSeries {
  base::DateTime start;
  std::vector<std::optional<double>> values;
  std::string cellKey;
};

// The AOD at a time when the series belongs to `cellKey`: the hour index
// (whole hours from the start, truncated toward zero), else the nearest
// known value up to 3 hours either side (earlier first); none outside the
// series or when all are missing.
std::optional<double> cachedAerosolOpticalDepth(const AerosolSeries& series, const base::DateTime& time,
                                                const std::string& cellKey);

}  // namespace orvane::viewfinder
