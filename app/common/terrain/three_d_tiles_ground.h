#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/terrain/core/three_d_tiles_surface_report.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline terrain {

// The last resort of the camera pin's ground: the photogrammetric 3D tiles of
// a 3D-tiles provider, sampled at the pin and classified against the terrain.

// The home page as the 3D-tiles sampler needs it.
class HomePageContext {
 public:
  virtual ~HomePageContext() = default;
  // Whether the page is still shown.
  virtual bool isShown() const = 0;
};

// Whether the 3D-tiles ground is used at all: the preference "g3d_auto_ground"
// (false when absent), read on first use.
platform::ValueNotifier<bool>& threeDTilesAutoGroundSetting();

// The ground elevation (metres above sea level) the 3D tiles last gave, or none.
platform::ValueNotifier<std::optional<double>>& threeDTilesGroundElevation();

// The ground elevation of the 3D tiles at the point, when the setting is on, a
// provider is configured and the home page is shown, and the tiles agree with
// the terrain (not disagree or none); published in threeDTilesGroundElevation.
// Starts the deck-height offer when a structure's deck was found. Failures of
// the services are logged and answer none.
QCoro::Task<std::optional<double>> threeDTilesGroundAt(GeoPoint point);

// Publishes the 3D-tiles ground at the point as the camera pin's ground
// elevation, unless the ground check moved on (`generation`), an explicit
// ground or a saved override was set, or a building marker measured from sea
// level is under the pin.
QCoro::Task<> applyThreeDTilesGround(int generation, GeoPoint point);

}  // namespace orvane::common::terrain
