#include "common/sky/core/planet_thumbnail_asset.h"

#include <gtest/gtest.h>

namespace orvane::common::inline sky {
namespace {

TEST(PlanetThumbnailAsset, TheSevenPlanetsHaveOneAndNothingElseDoes) {
  for (const char* planet : {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}) {
    std::string lower(planet);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(planetThumbnailAsset(planet), "packages/orvane_cards/assets/solar_system/thumbnail_" + lower + ".jpg");
  }
  for (const char* other : {"Pluto", "Moon", "Sun", "jupiter", ""}) EXPECT_EQ(planetThumbnailAsset(other), std::nullopt);
}

}  // namespace
}  // namespace orvane::common::sky
