/*
 * Checks the styling rules for marker badges: the colour an icon id maps to, the text key for a
 * badge, and the inner and icon colours that follow from its options. Colours are written as
 * 0xAARRGGBB, so they compare as plain numbers. Nothing is drawn here.
 */
#include "user_data/server_markers/core/marker_badge_style.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvane::user_data {
namespace {

TEST(MarkerBadgeStyle, CategoryColours) {
  struct Case {
    int iconId;
    std::uint32_t colour;
  };
  // Ids were picked at the edges where the colour switches: 201 is orange, 202 to 215 pink, 216 to
  // 220 orange again and 221 pink. Ids such as -1 and 500 get the grey 0xFF666666.
  const Case cases[] = {
      {0, 0xFFE8421F}, {5, 0xFF0071BC}, {12, 0xFF808000}, {13, 0xFF666666}, {99, 0xFF666666},
      {100, 0xFF0071BC}, {199, 0xFF0071BC}, {200, 0xFFFF9800}, {201, 0xFFFF9800}, {202, 0xFFC2185B},
      {205, 0xFFC2185B}, {215, 0xFFC2185B}, {216, 0xFFFF9800}, {218, 0xFFFF9800}, {220, 0xFFFF9800},
      {221, 0xFFC2185B}, {299, 0xFFC2185B}, {300, 0xFF00B7EB}, {450, 0xFF009245}, {-1, 0xFF666666},
      {500, 0xFF666666},
  };
  for (const Case& c : cases) EXPECT_EQ(markerCategoryColour(c.iconId), c.colour) << c.iconId;
}

TEST(MarkerBadgeStyle, CacheKeys) {
  EXPECT_EQ(markerBadgeKey(201, 2, {}), "201:2.00:false:false:true:1.00");
  // The flags appear as highlighted, hasModel, active, which is not their order in the struct.
  EXPECT_EQ(markerBadgeKey(7, 1.5, {.highlighted = true, .active = false, .hasModel = true, .opacity = 0.42}),
            "7:1.50:true:true:false:0.42");
}

TEST(MarkerBadgeStyle, InnerColourAndIconTint) {
  const MarkerBadgeOptions plain{};
  const MarkerBadgeOptions highlighted{.highlighted = true};
  const MarkerBadgeOptions withModel{.hasModel = true};
  const MarkerBadgeOptions inactive{.highlighted = true, .active = false};
  EXPECT_EQ(markerBadgeInnerColour(205, plain), 0xFFFFFFFFu);
  EXPECT_EQ(markerBadgeInnerColour(205, withModel), 0x99FFFFFFu);
  EXPECT_EQ(markerBadgeInnerColour(205, highlighted), 0xFFC2185Bu);
  EXPECT_EQ(markerBadgeIconTint(205, plain), 0xFFC2185Bu);
  EXPECT_EQ(markerBadgeIconTint(205, highlighted), 0xFFFFFFFFu);
  EXPECT_EQ(markerBadgeIconTint(205, inactive), 0xFFDD2222u) << "inactive wins over highlighted";
}

}  // namespace
}  // namespace orvane::user_data
