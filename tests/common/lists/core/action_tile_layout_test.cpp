// The widths of the action tiles across a sheet: all tiles below five, four
// and a quarter from five on.
#include <gtest/gtest.h>

#include <limits>

#include "common/lists/core/action_tile_layout.h"

namespace orvane::common {
namespace {

TEST(ActionTileWidth, AllTilesShareTheWidthBelowFiveAndFourAndAQuarterShowFromFiveOn) {
  struct Case {
    int count;
    double width;
    double visible;
    double tile;
  };
  for (const Case& c : {Case{1, 400, 1, 400}, Case{2, 400, 2, 196}, Case{3, 400, 3, 128}, Case{4, 400, 4, 94},
                        Case{5, 400, 4.25, 368 / 4.25}, Case{6, 400, 4.25, 368 / 4.25},
                        Case{12, 320, 4.25, 288 / 4.25}}) {
    EXPECT_DOUBLE_EQ(visibleActionTiles(c.count), c.visible) << c.count;
    EXPECT_DOUBLE_EQ(actionTileWidth(c.count, c.width), c.tile) << c.count << " in " << c.width;
  }
  EXPECT_NEAR(actionTileWidth(6, 400), 86.6, 0.05);
}

TEST(ActionTileWidth, NoTileOrNoRoomGivesNoWidth) {
  EXPECT_EQ(actionTileWidth(0, 400), 0);
  EXPECT_EQ(actionTileWidth(4, 0), 0);
  EXPECT_EQ(actionTileWidth(4, 10), 0) << "the gaps alone are wider";
  EXPECT_EQ(actionTileWidth(4, std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace orvane::common
