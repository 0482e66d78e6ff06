#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "map/overlays/tile_overlay.h"
#include "platform/core/value_notifier.h"

namespace orvane::home {

// The light-pollution tile service: its https base URL and its access key
// (16 letters and digits). Empty until the deployment sets them; while the
// address is empty no tile is fetched.
inline constexpr const char* kLightPollutionHostKey = "light_pollution.tile_host";
inline constexpr const char* kLightPollutionAccessKeyKey = "light_pollution.access_key";

// What the night-sky overlays need of the map engines: the aurora tiles.
// While the member is empty the aurora overlay is not available and none is
// installed.
struct NightSkyAuroraPort {
  // The aurora tile overlay with this id (tile size 256, opacity 0.5,
  // z-index -8).
  std::function<map::TileOverlay(std::string id)> buildAuroraOverlay{};
};
inline common::Port<NightSkyAuroraPort> nightSkyAuroraPort{"home/night_sky/NightSkyAuroraPort",
                                                           common::PortNeed::optional};

// The switches of the three night-sky layers and the atlas year the layers
// sheet chose (none: follow the planning year). Created on first use; UI
// thread only.
platform::ValueNotifier<bool>& auroraLayerSwitch();
platform::ValueNotifier<bool>& lightPollutionLayerSwitch();
platform::ValueNotifier<bool>& nightLightsLayerSwitch();
platform::ValueNotifier<std::optional<int>>& chosenOverlayYear();

// The tile address of `layer` at the service; the coordinates may be the
// placeholders "{x}", "{y}" and "{z}".
std::string lightPollutionTileUrl(std::string_view layer, std::string_view x, std::string_view y,
                                  std::string_view z);
std::string lightPollutionTileUrl(std::string_view layer, int x, int y, int z);

// The sky-brightness atlas ("light_pollution_<year>", layer "SB_<year>") and
// the night-lights imagery ("visible_infrared_<year>", layer "VIIRS_<year>")
// of the resolved year: zoom 16, 256 px, opacity 0.45, z-index -9.
map::TileOverlay lightPollutionOverlay(std::optional<int> chosenYear);
map::TileOverlay nightLightsOverlay(std::optional<int> chosenYear);

// Planning-clock listener: rebuilds the aurora overlay when its switch is on
// and its id for the planning time is not the installed one.
void refreshAuroraOverlayIfStale();
// Removes the installed aurora overlay and, while the switch is on, installs
// the one of the planning time.
void refreshAuroraOverlay();
// The id of the aurora overlay installed on the home map, or none.
const std::optional<std::string>& installedAuroraOverlayId();

}  // namespace orvane::home
