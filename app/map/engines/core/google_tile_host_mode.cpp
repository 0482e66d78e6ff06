/*
 * Converts the Google tile host and the way it is chosen to and from short names; unknown names
 * fall back to a default instead of failing.
 */
#include "map/engines/core/google_tile_host_mode.h"

namespace orvane::map {

std::string_view googleTileHostModeName(GoogleTileHostMode mode) {
  switch (mode) {
    case GoogleTileHostMode::official: return "official";
    case GoogleTileHostMode::china: return "china";
    case GoogleTileHostMode::automatic: break;
  }
  return "auto";
}

GoogleTileHostMode parseGoogleTileHostMode(std::optional<std::string_view> stored) {
  // An empty optional equals no text, so a missing value reaches the automatic default.
  if (stored == "official") return GoogleTileHostMode::official;
  if (stored == "china") return GoogleTileHostMode::china;
  return GoogleTileHostMode::automatic;
}

std::string_view googleTileHostName(GoogleTileHost host) {
  return host == GoogleTileHost::china ? "china" : "official";
}

GoogleTileHost parseGoogleTileHost(std::string_view stored) {
  return stored == "china" ? GoogleTileHost::china : GoogleTileHost::official;
}

}  // namespace orvane::map
