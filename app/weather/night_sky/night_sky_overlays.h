#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "map/state/tile_overlay.h"

namespace orvane::weather {

// The light-pollution tile service: its https base URL and its access key
// (16 letters and digits). Empty until the deployment sets them; while the
// address is empty no tile is fetched.
inline constexpr const char* kLightPollutionHostKey = "light_pollution.tile_host";
inline constexpr const char* kLightPollutionAccessKeyKey = "light_pollution.access_key";

// The time the aurora overlay shows now: the planning time, UTC.
base::DateTime auroraOverlayTime();
// "aurora_" and the aurora data key of `time`.
std::string auroraOverlayId(const base::DateTime& time);

// The aurora overlay of `time` (256 px, 50 % transparent, z-index -8):
// starts loading its grid without waiting; its tiles are drawn from the grid
// once loaded.
map::TileOverlay buildAuroraOverlay(const base::DateTime& time);
// One aurora tile as PNG bytes, after the grid of `time` is loaded; none
// without a grid or where the tile shows no aurora.
QCoro::Task<std::optional<QByteArray>> renderAuroraTile(base::DateTime time, int x, int y, int zoom);

// The tile address of `layer` at the service; the coordinates may be the
// placeholders "{x}", "{y}" and "{z}".
std::string lightPollutionTileUrl(std::string_view layer, std::string_view x, std::string_view y,
                                  std::string_view z);
std::string lightPollutionTileUrl(std::string_view layer, int x, int y, int z);

// The sky-brightness atlas ("light_pollution_<year>", layer "SB_<year>") and
// the night-lights imagery ("visible_infrared_<year>", layer "VIIRS_<year>")
// of the year resolved from the chosen one and the planning year: native
// zoom 8, 256 px, 45 % transparent (opacity 0.55), z-index -9.
map::TileOverlay lightPollutionOverlay(std::optional<int> chosenYear, int planningYear);
map::TileOverlay nightLightsOverlay(std::optional<int> chosenYear, int planningYear);

// The night-sky overlay the switches ask for: the night lights while their
// switch is on, else the light pollution while its switch is on, each of the
// resolved year; none when both are off.
std::optional<map::TileOverlay> nightSkyOverlay(bool lightPollution, bool nightLights, std::optional<int> chosenYear,
                                                int planningYear);

}  // namespace orvane::weather
