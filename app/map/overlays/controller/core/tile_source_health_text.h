#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::map {

// How a tile host answered its last probe.
enum class HomeMapTileSourceHostHealth { unknown, working, slow, unreachable };

// "unknown", "working", "slow" or "unreachable".
std::string_view tileSourceHealthName(HomeMapTileSourceHostHealth health);
// The member of that name (case as written), none for any other text.
std::optional<HomeMapTileSourceHostHealth> tileSourceHealthFromName(std::string_view name);

// Host key -> health, as kept and stored.
using TileSourceHealthMap = std::map<std::string, HomeMapTileSourceHostHealth>;

// Reads the stored health table: a JSON object of host key -> member name.
// Entries whose value is not a member name (or not text) are skipped and keys
// are normalised with tileHostKey; none, with `problem` set, when the text is
// no JSON or no object.
std::optional<TileSourceHealthMap> readTileSourceHealth(std::string_view text, std::string* problem = nullptr);
// The table as stored: a JSON object of host key -> member name.
std::string tileSourceHealthText(const TileSourceHealthMap& health);

}  // namespace orvane::map
