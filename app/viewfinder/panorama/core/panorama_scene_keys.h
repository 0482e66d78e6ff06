#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "viewfinder/page/core/viewfinder_background.h"

namespace orvane::viewfinder {

// The place and minute a panorama's sky was rendered for.
struct PanoramaSkyKey {
  std::int64_t minutesSinceEpoch = 0;
  double latitude = 0;
  double longitude = 0;
  bool operator==(const PanoramaSkyKey&) const = default;
};

// The scene a panorama's terrain was rendered from: a new mesh object, place,
// background or sky-only page makes a rendered panorama stale.
struct PanoramaSceneKey {
  double latitude = 0;
  double longitude = 0;
  const void* mesh = nullptr;
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  bool skyOnly = false;
  bool operator==(const PanoramaSceneKey&) const = default;
};

// The time key of a planning time: its whole minutes since the epoch (counted
// down before it), at the app-wide planning place, else at the page's camera.
PanoramaSkyKey panoramaSkyKey(base::DateTime planningTime, const std::optional<common::GeoPoint>& planningPlace,
                              common::GeoPoint cameraPoint);

// The scene key of the page's scene, placed like the time key.
PanoramaSceneKey panoramaSceneKey(const std::optional<common::GeoPoint>& planningPlace, common::GeoPoint cameraPoint,
                                  const void* mesh, ViewfinderBackground background, bool skyOnly);

// Degrees of sidereal rotation per hour.
inline constexpr double kSiderealDegreesPerHour = 15.0410686;

// How far the sky has turned (degrees) from the planning time a panorama was
// rendered for to `time`; negative for an earlier time.
double panoramaSkyTurnDeg(base::DateTime renderedAt, base::DateTime time);

}  // namespace orvane::viewfinder
