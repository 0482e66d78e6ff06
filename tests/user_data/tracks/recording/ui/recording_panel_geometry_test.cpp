#include "user_data/tracks/recording/ui/recording_panel_geometry.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(RecordingPanelGeometryTest, HeightsOfASevenHundredPixelWindow) {
  const RecordingPanelHeights heights = recordingPanelHeights(700, 0, 0);
  EXPECT_EQ(heights, (RecordingPanelHeights{268, 692, 678}));  // 0.34 x 700 = 238 raised to 268
  EXPECT_DOUBLE_EQ(currentPanelHeight(heights, std::nullopt), 678);
  // Half way between collapsed and full is 473: 480 snaps to full, 470 back.
  EXPECT_DOUBLE_EQ(settledPanelHeight(heights, 480), 678);
  EXPECT_DOUBLE_EQ(settledPanelHeight(heights, 473), 678);
  EXPECT_DOUBLE_EQ(settledPanelHeight(heights, 470), 268);
}

TEST(RecordingPanelGeometryTest, ClampsOfEachHeight) {
  struct Case {
    double screen, top, bottom;
    RecordingPanelHeights expected;
  };
  const Case cases[] = {
      {1200, 0, 0, {336, 1192, 678}},      // collapsed capped at 336
      {900, 0, 0, {306, 892, 678}},        // 0.34 x 900
      {900, 40, 34, {306, 852, 712}},      // full grows with the bottom inset
      {600, 0, 0, {268, 592, 592}},        // full capped at the maximum
      {260, 0, 0, {268, 268, 268}},        // shorter than collapsed: all collapsed
      {1000, 700, 0, {336, 336, 336}},     // maximum raised to collapsed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recordingPanelHeights(c.screen, c.top, c.bottom), c.expected) << c.screen << " " << c.top;
  }
}

TEST(RecordingPanelGeometryTest, DraggingAndTheExpandedForm) {
  const RecordingPanelHeights heights = recordingPanelHeights(700, 0, 0);
  EXPECT_DOUBLE_EQ(draggedPanelHeight(heights, 678, 100), 578);   // down makes it shorter
  EXPECT_DOUBLE_EQ(draggedPanelHeight(heights, 678, -100), 692);  // up, up to the maximum
  EXPECT_DOUBLE_EQ(draggedPanelHeight(heights, 300, 200), 268);
  EXPECT_DOUBLE_EQ(currentPanelHeight(heights, 10.0), 268);
  EXPECT_DOUBLE_EQ(currentPanelHeight(heights, 900.0), 692);
  EXPECT_TRUE(panelShowsExpanded(heights, 650));   // full - 28
  EXPECT_FALSE(panelShowsExpanded(heights, 649.5));
}

TEST(RecordingPanelGeometryTest, PillSitsUnderTheLegend) {
  EXPECT_DOUBLE_EQ(recordingPillTop(0, 0), 53);
  EXPECT_DOUBLE_EQ(recordingPillTop(24, 0), 77);
  EXPECT_DOUBLE_EQ(recordingPillTop(0, 40), 101);
  EXPECT_DOUBLE_EQ(recordingPillTop(0, 0.4), 61.4);  // any shown legend
}

}  // namespace
}  // namespace orvane::user_data
