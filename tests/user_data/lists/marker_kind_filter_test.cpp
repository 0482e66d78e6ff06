/*
 * Checks which kinds a marker row belongs to and which colour each kind gets. Camera is decided by
 * the icon and model by stored model bytes or any size, so one row can be both; other is what
 * remains when neither applies.
 */
#include "user_data/lists/marker_kind_filter.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

// The defaults describe a marker with no model and no size, so a case names just what sets it
// apart. The order is icon, model bytes, height, width, bottom height.
UserDataListRow row(std::optional<std::int64_t> icon, std::int64_t model = 0, double height = 0, double width = 0,
                    double bottom = 0) {
  UserDataListRow r;
  r.iconId = icon;
  r.modelSize = model;
  r.height = height;
  r.width = width;
  r.bottomHeight = bottom;
  return r;
}

TEST(MarkerMatchesKindTest, KindsOfRows) {
  struct Case {
    const char* name;
    UserDataListRow row;
    bool camera, model, other;
  };
  // NaN is unequal to zero but not greater than it, so the NaN row fixes how sizes are compared.
  // Icons 200 and 216 are cameras while 205 between them is not.
  const Case cases[] = {
      {"plain colour marker", row(3), false, false, true},
      {"bottom height only", row(3, 0, 0, 0, 2), false, true, false},
      {"width only", row(3, 0, 0, 5), false, true, false},
      {"model bytes only", row(100, 40), false, true, false},
      {"NaN height counts as a size", row(3, 0, NAN), false, true, false},
      {"camera without model", row(216), true, false, false},
      {"camera with model", row(200, 10), true, true, false},
      {"travel icon", row(205), false, false, true},
      {"no icon", row(std::nullopt), false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(markerMatchesKind(MarkerKind::all, c.row)) << c.name;
    EXPECT_EQ(markerMatchesKind(MarkerKind::camera, c.row), c.camera) << c.name;
    EXPECT_EQ(markerMatchesKind(MarkerKind::model, c.row), c.model) << c.name;
    EXPECT_EQ(markerMatchesKind(MarkerKind::other, c.row), c.other) << c.name;
  }
}

TEST(MarkerKindColourTest, PaletteColoursAndNoDotForAll) {
  // Three different colours make a mix-up between kinds visible.
  common::ThemePalette palette;
  palette.sun = common::ArgbColor{0xFF111111u};
  palette.moon = common::ArgbColor{0xFF222222u};
  palette.dimText = common::ArgbColor{0xFF333333u};
  EXPECT_FALSE(markerKindColour(MarkerKind::all, palette));
  EXPECT_EQ(markerKindColour(MarkerKind::camera, palette), palette.sun);
  EXPECT_EQ(markerKindColour(MarkerKind::model, palette), palette.moon);
  EXPECT_EQ(markerKindColour(MarkerKind::other, palette), palette.dimText);
}

}  // namespace
}  // namespace orvane::user_data
