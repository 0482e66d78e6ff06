#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline sky {

// The packaged thumbnail of a planet: "packages/orvane_cards/assets/solar_system/thumbnail_"
// + the lower-case name + ".jpg" for Mercury to Neptune; none for other names.
std::optional<std::string> planetThumbnailAsset(std::string_view planetName);

}  // namespace orvane::common::sky
