/*
 * Checks the arithmetic of a bottom sheet whose height is a fraction of the screen, with no
 * widgets involved. Measured content sets the upper limit, drags change the size and then a pull
 * offset in pixels, and the end of a drag decides whether the sheet closes. Each test builds its
 * own values, so none depends on another.
 */
#include "map/surface/core/layer_sheet_geometry.h"

#include <gtest/gtest.h>

#include <utility>

namespace orvane::map {
namespace {

constexpr double kScreen = 1000;

TEST(LayerSheetGeometryTest, OpensAtTheRememberedSizeWithinTheRange) {
  struct Case {
    double remembered;
    std::optional<double> fitted;
    double expected;
  };
  // The plain range is 0.28 to 0.92. A fitted size replaces the upper end but cannot push it below
  // the lower one, so 0.6 with a fitted 0.1 opens at 0.28.
  const Case cases[] = {{1.5, std::nullopt, 0.92}, {0.1, std::nullopt, 0.28}, {0.6, std::nullopt, 0.6},
                        {1.5, 0.5, 0.5},          {0.6, 0.1, 0.28}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(LayerSheetGeometry::openingSize(c.remembered, c.fitted), c.expected) << c.remembered;
  }
}

TEST(LayerSheetGeometryTest, DraggingResizesUpToTheFittedMaximum) {
  LayerSheetGeometry sheet{.size = 0.5};
  ASSERT_TRUE(sheet.fitContent(500, 100, kScreen));
  EXPECT_DOUBLE_EQ(*sheet.fittedMaxSize, 0.6);
  sheet.drag(-300, kScreen);
  EXPECT_DOUBLE_EQ(sheet.size, 0.6) << "dragging up stops at the content";
  sheet.drag(100, kScreen);
  EXPECT_DOUBLE_EQ(sheet.size, 0.5);
  EXPECT_EQ(sheet.pullOffset, 0);
}

TEST(LayerSheetGeometryTest, AFittedMaximumWithinHalfAPixelChangesNothing) {
  LayerSheetGeometry sheet{.size = 0.5};
  ASSERT_TRUE(sheet.fitContent(500, 100, kScreen));
  // 100.4 would give 0.6004, only 0.4 pixels from the stored 0.6, so it is dropped; 101 is a whole
  // pixel away and counts.
  EXPECT_FALSE(sheet.fitContent(500, 100.4, kScreen));
  EXPECT_TRUE(sheet.fitContent(500, 101, kScreen));
  EXPECT_FALSE(sheet.fitContent(500, 200, 0)) << "no screen yet";
  ASSERT_TRUE(sheet.fitContent(500, -200, kScreen)) << "content shorter than the sheet";
  EXPECT_DOUBLE_EQ(sheet.maxSize(), 0.3);
  EXPECT_DOUBLE_EQ(sheet.size, 0.3) << "the sheet shrinks to its content";
}

TEST(LayerSheetGeometryTest, ADragPastTheMinimumFirstJumpsToItThenPulls) {
  LayerSheetGeometry sheet{.size = 0.5};
  // Of the 300 pixels, 220 take the size from 0.5 to 0.28 and the other 80 become the pull.
  sheet.drag(300, kScreen);
  EXPECT_DOUBLE_EQ(sheet.size, 0.28);
  EXPECT_NEAR(sheet.pullOffset, 80, 1e-9);
}

TEST(LayerSheetGeometryTest, ReleasedPulledFurtherThan56PixelsItCloses) {
  for (const auto& [pull, closes] : {std::pair{57.0, true}, std::pair{56.0, false}}) {
    LayerSheetGeometry sheet{.size = 0.28, .pullOffset = pull};
    EXPECT_EQ(sheet.endDrag(std::nullopt), closes) << pull;
    EXPECT_EQ(sheet.pullOffset, closes ? pull : 0) << "springs back unless it closes";
  }
}

TEST(LayerSheetGeometryTest, WhilePulledEveryDragMovesThePull) {
  LayerSheetGeometry sheet{.size = 0.28};
  sheet.drag(30, kScreen);
  EXPECT_EQ(sheet.pullOffset, 30);
  // Of the 50 pixels up, 30 undo the pull; the other 20 are dropped and do not grow the sheet.
  sheet.drag(-50, kScreen);
  EXPECT_EQ(sheet.pullOffset, 0) << "never negative";
  EXPECT_DOUBLE_EQ(sheet.size, 0.28);
  sheet.drag(10, 0);
  EXPECT_EQ(sheet.pullOffset, 0) << "no screen height: ignored";
}

TEST(LayerSheetGeometryTest, AQuickDownwardFlingCloses) {
  LayerSheetGeometry sheet{.size = 0.5};
  // The limit is exclusive: 701 closes and 700 does not. Upward speeds are negative.
  EXPECT_TRUE(sheet.endDrag(701));
  EXPECT_FALSE(sheet.endDrag(700));
  EXPECT_FALSE(sheet.endDrag(-2000));
}

}  // namespace
}  // namespace orvane::map
