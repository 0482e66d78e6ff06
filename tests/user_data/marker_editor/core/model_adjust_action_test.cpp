/*
 * Checks which repair actions the editor offers for a model, judged by its bounding box and
 * whether it was imported, and how rotation angles are shown and read.
 */
#include "user_data/marker_editor/core/model_adjust_action.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

using enum ModelAdjustAction;

// The two opposite corners of a box, as a vertex list.
std::vector<double> corners(double x0, double x1, double y0, double y1, double z0, double z1) {
  // Two points are enough, since only the extents of the vertices matter to the checks here.
  return {x0, y0, z0, x1, y1, z1};
}

// An offset must exceed 1 mm to count. A y range of -500 to 504 has its centre at 2 and offers
// resetOrigin; the bottom may lie off on either side of zero. Swapping axes depends on the import
// alone, so it is offered even without vertices.
TEST(ModelAdjustActionTest, RepairsOfferedByTheBox) {
  const struct {
    std::vector<double> vertices;
    bool imported;
    std::vector<ModelAdjustAction> actions;
  } cases[] = {
      {corners(-500, 500, -500, 502, 0, 900), true, {swapAxes}},                    // 1 mm off: centred
      {corners(-500, 500, -500, 504, 0, 900), true, {swapAxes, resetOrigin}},       // 2 mm off
      {corners(-497, 500, -500, 500, 0, 900), false, {resetOrigin}},                // 1.5 mm off along x
      {corners(-500, 500, -500, 500, 1.5, 900), false, {resetBottom}},
      {corners(-500, 500, -500, 500, -1, 900), false, {}},                          // exactly 1 mm below
      {corners(-500, 500, -500, 500, -1.01, 900), false, {resetBottom}},
      {corners(0, 1000, 0, 1000, 10, 900), true, {swapAxes, resetOrigin, resetBottom}},
      {corners(-500, 500, -500, 500, 0, 900), false, {}},                           // a centred block model
      {{}, true, {swapAxes}},
      {{}, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(modelAdjustActions(c.vertices, c.imported), c.actions);
}

TEST(ModelAdjustActionTest, RotationTexts) {
  EXPECT_EQ(rotationSliderLabel(359.6), "0°");
  EXPECT_EQ(rotationSliderLabel(360), "0°");
  EXPECT_EQ(rotationSliderLabel(45.4), "45°");
  EXPECT_EQ(rotationSliderLabel(0), "0°");
  // Whole degrees are read without wrapping, so 400 stays 400. Surrounding spaces are refused,
  // unlike in the length fields.
  EXPECT_EQ(wholeRotationDegrees("400"), 400);
  EXPECT_EQ(wholeRotationDegrees("-90"), -90);
  for (const char* text : {"", "-", "1.5", "12a", " 1"}) EXPECT_EQ(wholeRotationDegrees(text), std::nullopt) << text;
}

}  // namespace
}  // namespace orvane::user_data
