#include "viewfinder/overlays/core/sky_label_anchor.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(SkyLabelAnchorTest, EachAnchoringPlacesTheTextBesideOrAcrossThePoint) {
  struct Case {
    SkyLabelAnchor anchor;
    double expectedX;
  };
  // A label 60 wide and 15 high at (200, 100): a third of its height is 5.
  for (const Case& c : {Case{SkyLabelAnchor::left, 200 - 60 - 5}, Case{SkyLabelAnchor::right, 200 + 5},
                        Case{SkyLabelAnchor::centre, 200 - 30}}) {
    const SkyLabelOrigin origin = skyLabelOrigin(c.anchor, 200, 100, 60, 15);
    EXPECT_DOUBLE_EQ(origin.x, c.expectedX);
    EXPECT_DOUBLE_EQ(origin.y, 100 - 7.5 - 1);
  }
  // Left-anchored, the text ends a third of its line height before the point.
  const SkyLabelOrigin left = skyLabelOrigin(SkyLabelAnchor::left, 50, 40, 30, 12);
  EXPECT_DOUBLE_EQ(50 - (left.x + 30), 4);
  // Centred, it straddles the point evenly.
  const SkyLabelOrigin centre = skyLabelOrigin(SkyLabelAnchor::centre, 50, 40, 30, 12);
  EXPECT_DOUBLE_EQ(50 - centre.x, centre.x + 30 - 50);
}

}  // namespace
}  // namespace orvane::viewfinder
