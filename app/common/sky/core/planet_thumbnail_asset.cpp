#include "common/sky/core/planet_thumbnail_asset.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::common::inline sky {

std::optional<std::string> planetThumbnailAsset(std::string_view planetName) {
  static constexpr std::array<std::string_view, 7> kPlanets{"Mercury", "Venus",  "Mars",   "Jupiter",
                                                            "Saturn",  "Uranus", "Neptune"};
  if (std::ranges::find(kPlanets, planetName) == kPlanets.end()) return std::nullopt;
  std::string lower(planetName);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return "packages/orvane_cards/assets/solar_system/thumbnail_" + lower + ".jpg";
}

}  // namespace orvane::common::sky
