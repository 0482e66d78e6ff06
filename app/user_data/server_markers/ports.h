#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "user_data/server_markers/server_marker.h"

namespace orvane::user_data {

// What the server-marker pieces need of the server marker layer and the
// selection. Empty members: no icon pictures (badges show their rings
// only), no loaded list (no override marks), nothing selected, and a tap on
// the marks is logged as not available.
struct ServerMarkerLayerPort {
  // The asset name of an icon id's picture; none for an id without one.
  std::function<std::optional<std::string>(int iconId)> markerIconAssetName{};
  // The layer's last loaded list, as the server sent it; none before a load.
  std::function<std::optional<std::vector<ServerMarker>>()> lastLoadedServerMarkers{};
  // The objectId of the selected server marker, none when none is selected.
  std::function<std::optional<std::string>()> selectedServerMarkerId{};
  // Selects the marker (with its override) as a tap on it does.
  std::function<void(const ServerMarker& marker)> selectServerMarker{};
};
inline common::Port<ServerMarkerLayerPort> serverMarkerLayerPort{"user_data/server_markers/ServerMarkerLayerPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::user_data
