#pragma once

#include <optional>
#include <string_view>

#include "map/engines/core/tile_source_catalogue.h"

namespace orvane::map {

// Who picks the Google tile host: the app (auto) or the user (official, china).
// Stored by member name; auto is never stored.
enum class GoogleTileHostMode { automatic, official, china };

std::string_view googleTileHostModeName(GoogleTileHostMode mode);
// "official" or "china"; anything else (missing, unknown) is automatic.
GoogleTileHostMode parseGoogleTileHostMode(std::optional<std::string_view> stored);

std::string_view googleTileHostName(GoogleTileHost host);
// "china" is the China mirror; any other name is the official host.
GoogleTileHost parseGoogleTileHost(std::string_view stored);

}  // namespace orvane::map
