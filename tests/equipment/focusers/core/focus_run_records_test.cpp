/*
 * Checks that regions compare by each edge in its own place: four variants move one edge by one,
 * and a fifth swaps the numbers around, which a comparison by sum or by sorted values would miss.
 */
#include "equipment/focusers/core/focus_run_records.h"

#include <gtest/gtest.h>

namespace orvane::equipment {
namespace {

TEST(FrameMeasureRegion, EqualExactlyWhenAllFourEdgesAre) {
  const FrameMeasureRegion region{.left = 256, .top = 170, .right = 768, .bottom = 510};
  EXPECT_EQ(region, (FrameMeasureRegion{256, 170, 768, 510}));
  const FrameMeasureRegion moved[] = {
      {255, 170, 768, 510}, {256, 171, 768, 510}, {256, 170, 767, 510}, {256, 170, 768, 511},
      {170, 256, 510, 768},  // the same numbers in other places
  };
  for (const FrameMeasureRegion& other : moved) {
    EXPECT_NE(region, other) << other.left << " " << other.top << " " << other.right << " " << other.bottom;
  }
}

}  // namespace
}  // namespace orvane::equipment
