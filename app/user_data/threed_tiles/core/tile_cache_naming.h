#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The bounds of the 3D tiles disk cache.
inline constexpr std::int64_t kTileCacheMaxAgeSeconds = 2'592'000;         // 30 days
inline constexpr std::int64_t kTileCacheSizeLimit = 2'147'483'648;          // 2 GiB
inline constexpr std::int64_t kTileCacheEvictionTarget = 1'717'986'918;     // 80 % of the limit
inline constexpr std::string_view kTileCacheTemporarySuffix = ".tmp";

// The extension of a tile file: "." and 1 to 8 letters or digits ending the
// last segment of the path (the text after its last "/"), or "".
std::string tileCacheExtension(std::string_view path);

// Whether a tile body must not be stored: a ".json" name (any letter case)
// whose text holds "session=", since such a document is bound to one session.
bool isSessionBoundJson(std::string_view name, std::string_view body);

}  // namespace orvane::user_data
