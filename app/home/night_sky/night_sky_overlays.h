#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "map/state/tile_overlay.h"

namespace orvane::home {

// The light-pollution tile service: its https base URL and its access key
// (16 letters and digits). Empty until the deployment sets them; while the
// address is empty no tile is fetched.
inline constexpr const char* kLightPollutionHostKey = "light_pollution.tile_host";
inline constexpr const char* kLightPollutionAccessKeyKey = "light_pollution.access_key";

// The time the aurora overlay shows: the planning time, UTC.
base::DateTime auroraOverlayTime();
// "aurora_" and the aurora data key of auroraOverlayTime().
std::string currentAuroraOverlayId();

// The aurora overlay of auroraOverlayTime() (256 px, 50 % transparent,
// z-index -8): starts loading its grid without waiting; its tiles are drawn
// from the grid once loaded.
map::TileOverlay buildAuroraOverlay();
// One aurora tile as PNG bytes, after the grid of auroraOverlayTime() is
// loaded; none without a grid or where the tile shows no aurora.
QCoro::Task<std::optional<QByteArray>> renderAuroraTile(int x, int y, int zoom);

// The tile address of `layer` at the service; the coordinates may be the
// placeholders "{x}", "{y}" and "{z}".
std::string lightPollutionTileUrl(std::string_view layer, std::string_view x, std::string_view y,
                                  std::string_view z);
std::string lightPollutionTileUrl(std::string_view layer, int x, int y, int z);

// The sky-brightness atlas ("light_pollution_<year>", layer "SB_<year>") and
// the night-lights imagery ("visible_infrared_<year>", layer "VIIRS_<year>")
// of the resolved year: native zoom 8, 256 px, 45 % transparent (opacity
// 0.55), z-index -9.
map::TileOverlay lightPollutionOverlay(std::optional<int> chosenYear);
map::TileOverlay nightLightsOverlay(std::optional<int> chosenYear);

// The switches these overlays follow are the home map's layer flags
// (map::homeMapLayerFlags(): aurora, lightPollution, visibleInfrared and the
// atlas year), whoever flips them: the layers sheet, the legend or a settings
// import.

// Planning-clock listener: rebuilds the aurora overlay when its switch is on
// and its id for the planning time is not the installed one.
void refreshAuroraOverlayIfStale();
// Removes the installed aurora overlay and, while the switch is on, installs
// the one of the planning time.
void refreshAuroraOverlay();
// The id of the aurora overlay installed on the home map, or none.
const std::optional<std::string>& installedAuroraOverlayId();
// Aurora grid listener: a new grid (the first one included, since tiles asked
// for while it loaded came back empty) has the map fetch the installed aurora
// overlay's tiles again, while its switch is on.
void onAuroraDataChanged();

// The night-sky overlay the switches ask for: the night lights while their
// switch is on, else the light pollution while its switch is on, each of the
// chosen year; none when both are off.
std::optional<map::TileOverlay> currentNightSkyOverlay();
// Removes the night-sky overlay now on the map and puts the current one on.
void refreshTileOverlay();
// Planning-clock listener: follows the planning time into another data year.
void onPlanningTimeChangedForNightSky();
// The id of the night-sky overlay on the home map, or none.
const std::optional<std::string>& installedNightSkyOverlayId();

// Makes the three overlays follow their switches and the atlas year for the
// process, and puts on the map those whose switches are on now; a later call
// does nothing.
void followNightSkySwitches();

}  // namespace orvane::home
