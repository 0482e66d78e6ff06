/*
 * Tests the accepted ranges for an edited scene distance or azimuth, and the text and centre of a
 * viewing direction range.
 */
#include "map/pins/core/scene_pin_edit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map/pins/core/osm_view_direction.h"

namespace orvane::map {
namespace {

TEST(ScenePinEdit, DistanceAndAzimuthRules) {
  const struct {
    double value;
    bool distance, valid;
  } cases[] = {{360, false, false},     {-1, false, false},     {0, false, true}, {359.99, false, true},
               {0, true, false},        {0.01, true, true},     {-3, true, false}, {NAN, true, false},
               {INFINITY, true, false}, {INFINITY, false, false}};
  // An azimuth must lie in [0, 360), so 360 itself is refused; a distance must be finite and above
  // 0.
  for (const auto& c : cases) EXPECT_EQ(validateSceneEditValue(c.value, c.distance), c.valid) << c.value << c.distance;
}

TEST(OsmViewDirection, RangeTexts) {
  const struct {
    double from, to;
    const char* text;
  } cases[] = {{350, 10, "N 350–10°"}, {10, 350, "S 10–350°"}, {0, 360, "360°"},
               {30, 60, "NE 30–60°"},  {5, 5, "N 5°"},         {-10, 400, "360°"}};
  // Ranges run clockwise, so 350 to 10 passes through north while 10 to 350 is centred on 180,
  // south. From -10 to 400 spans 410 degrees and reads as the full circle.
  for (const auto& c : cases) EXPECT_EQ(osmViewDirectionText(c.from, c.to), c.text) << c.from << " " << c.to;
  EXPECT_DOUBLE_EQ(viewDirectionCentre(350, 10), 0);
}

}  // namespace
}  // namespace orvane::map
