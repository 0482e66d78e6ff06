#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "map/engines/core/tile_source_definition.h"

namespace orvane::map {

// The URL of tile (x, y, z): the definition's builder when it has one, else
// its template with "{x}", "{y}", "{z}" and "{q}" replaced and, when it has
// subdomains, "{s}" by `subdomain` or the one at (x + y) mod n.
std::string expandTileUrl(const TileSourceDefinition& definition, int x, int y, int z,
                          const std::optional<std::string>& subdomain = std::nullopt);

// The quadkey of the tile: one digit per level from z down to 1 ("" at zoom 0).
std::string tileQuadKey(int x, int y, int z);

// Tencent counts rows from the south; the definition's template is the host
// with "{s}" where the subdomain digit goes.
std::string tencentRoadTileUrl(const TileSourceDefinition& definition, int x, int y, int z,
                               const std::optional<std::string>& subdomain);
std::string tencentSatelliteTileUrl(const TileSourceDefinition& definition, int x, int y, int z,
                                    const std::optional<std::string>& subdomain);
// Baidu counts rows upwards from the projection origin: {y} becomes -y - 1.
std::string baiduTileUrl(const TileSourceDefinition& definition, int x, int y, int z,
                         const std::optional<std::string>& subdomain);

// "_" replaced by "-"; "en" when empty.
std::string normaliseLanguageTag(std::string_view tag);
// "googleLabels_" + the normalised tag with characters outside A-Z, a-z, 0-9,
// "_" and "-" replaced by "_".
std::string googleLabelsLayerId(std::string_view language);

// The registrable domain of a URL's host ("a.tile.example.co.uk" ->
// "example.co.uk"); none when the URL does not parse.
std::optional<std::string> siteDomainOf(std::string_view url);

}  // namespace orvane::map
