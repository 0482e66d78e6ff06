#pragma once

#include <functional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::map {

// What a pin placement sets off in the features above the pins. Every member
// may stay empty: no rooftop probe runs, no station transit takes the camera,
// no nearby marker gives the scene a height, the rooftop exclusions stay, and
// a scene height taken from a marker without a view is not announced.
struct PinPlacementPort {
  // Starts the rooftop probe for a camera point (not awaited).
  std::function<void(common::GeoPoint camera)> probeRooftop{};
  // Offers the camera point to the station-transit planner; true when it took over.
  std::function<bool(common::GeoPoint camera)> snapCameraToTransit{};
  // Looks for a marker height near a new scene point for the scene
  // generation (not awaited); `context` is where its message shows.
  std::function<void(int sceneGeneration, common::GeoPoint scene, const QWidget* context)>
      applySceneElevationNearby{};
  // Empties the buildings the user excluded in the rooftop prompt.
  std::function<void()> clearExcludedRooftopBuildings{};
  // The home page's scene-height handler: a height (metres) and the marker's name.
  std::function<void(double heightM, std::string markerName)> sceneHeightFromMarker{};
};
inline common::Port<PinPlacementPort> pinPlacementPort{"map/pins/PinPlacementPort", common::PortNeed::optional};

}  // namespace orvane::map
