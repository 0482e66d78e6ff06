/*
 * Pins which picture a small body gets by its catalogue number: an image of its own, a crop of one
 * shared atlas, or none. Path and crop are separate lookups, and an unknown number is empty in
 * both.
 */
#include <gtest/gtest.h>

#include "weather/bodies/core/small_body_thumbnails.h"

namespace orvane::weather {
namespace {

TEST(SmallBodyThumbnails, OwnImagesAtlasAndNone) {
  const std::string prefix = "packages/orvane_cards/assets/solar_system/thumbnail_";
  EXPECT_EQ(smallBodyThumbnailPath("1"), prefix + "ceres.jpg");
  EXPECT_EQ(smallBodyThumbnailPath("4"), prefix + "vesta.jpg");
  EXPECT_EQ(smallBodyThumbnailPath("433"), prefix + "eros.jpg");
  EXPECT_EQ(smallBodyThumbnailPath("101955"), prefix + "bennu.jpg");
  // These seven share one path, so the path alone cannot tell them apart; the crop has to.
  for (const char* id : {"2", "10", "87", "6", "30", "216", "21"}) {
    EXPECT_EQ(smallBodyThumbnailPath(id), prefix + "sphere_atlas.jpg") << id;
  }
  EXPECT_FALSE(smallBodyThumbnailPath("9999"));
  EXPECT_FALSE(smallBodyThumbnailCrop("9999"));
  EXPECT_FALSE(solarSystemThumbnailPath(std::nullopt));
  EXPECT_EQ(solarSystemThumbnailPath("mars"), prefix + "mars.jpg");
}

TEST(SmallBodyThumbnails, TheGivenAtlasCropsPaddedByEight) {
  const struct {
    const char* id;
    int l, t, r, b;
  } rows[] = {{"2", 2418, 391, 2778, 717},
              {"10", 3234, 406, 3513, 699},
              {"87", 643, 1311, 895, 1448},
              {"6", 699, 2519, 833, 2652},
              {"30", 5437, 3619, 5498, 3677}};
  for (const auto& row : rows) {
    const auto crop = smallBodyThumbnailCrop(row.id);
    ASSERT_TRUE(crop) << row.id;
    // The tight box is followed by the same box grown by 8 on each side: for body 2, left 2418 − 8
    // = 2410 and bottom 717 + 8 = 725.
    EXPECT_EQ(*crop, (ThumbnailCrop{6083, 3910, row.l, row.t, row.r, row.b, row.l - 8, row.t - 8, row.r + 8,
                                    row.b + 8, true}));
  }
  EXPECT_EQ(smallBodyThumbnailCrop("2")->paddedLeft, 2410);
  EXPECT_EQ(smallBodyThumbnailCrop("2")->paddedBottom, 725);
}

}  // namespace
}  // namespace orvane::weather
