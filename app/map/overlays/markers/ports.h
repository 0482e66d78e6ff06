#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"
#include "common/state/core/port_registry.h"
#include "map/overlays/markers/core/marker_drag_geometry.h"

namespace orvane::map {

// What the draggable marker layer asks of the features around the home map.
// Every member is optional: left empty, the pin dots open no chooser, pins
// snap only to alignment dots, no model preview follows a user marker, and
// the selected-location marker is left as it is during a move.
struct MarkerLayerFeaturesPort {
  // Opens the point chooser for what lies at the position (a pin dot's tap).
  std::function<void(common::GeoPoint point)> chooseAtPoint{};
  // Snap points of the shared markers and the user's own markers, in that order.
  std::function<std::vector<SnapCandidate>()> markerSnapPoints{};
  // Snap points of the plan shots.
  std::function<std::vector<SnapCandidate>()> planShotSnapPoints{};
  // The 3D model attached to a user marker follows the marker while it moves.
  std::function<void(const std::string& userMarkerId, common::GeoPoint position)> updateModelPreview{};
  // Ends that preview, keeping it for a while (`keep`) or clearing it at once.
  std::function<void(const std::string& userMarkerId, bool keep)> finishModelPreview{};
  // Hides (true) or shows again the selected-location marker while a move
  // shows it at the dragged point; the layer then draws its stand-in.
  std::function<void(bool hidden)> setSelectedLocationHidden{};
  // The live screen point of the selected user marker's companion while it
  // moves (none: the move ended).
  std::function<void(const std::string& markerId, std::optional<common::PlanePoint> point)> userMarkerLivePoint{};
};
inline common::Port<MarkerLayerFeaturesPort> markerLayerFeaturesPort{"map/overlays/markers/MarkerLayerFeaturesPort",
                                                                      common::PortNeed::optional};

}  // namespace orvane::map
