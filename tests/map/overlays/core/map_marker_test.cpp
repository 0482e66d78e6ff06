// Moving a marker template.
#include "map/overlays/core/map_marker.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

// The template is turned by 45 degrees and lies flat. Both are reset along with the move, while
// the other members checked here must come through unchanged.
TEST(WithPosition, MovesAndStandsTheMarkerUpKeepingTheRest) {
  MapMarker flatTurned{.id = "pin", .position = {1, 2}, .bitmap = "png", .width = 30, .anchorY = 1,
                       .rotationDeg = 45, .flat = true, .draggable = true, .drawingOrder = 7};
  flatTurned.title = "Pin";
  // The result is a separate marker, so one template can serve several positions.
  const MapMarker moved = withPosition(flatTurned, {3, 4});
  EXPECT_EQ(moved.position, (common::GeoPoint{3, 4}));
  EXPECT_EQ(moved.rotationDeg, 0);
  EXPECT_FALSE(moved.flat);
  EXPECT_EQ(moved.id, "pin");
  EXPECT_EQ(moved.title, "Pin");
  EXPECT_EQ(moved.bitmap, "png");
  EXPECT_EQ(moved.width, 30);
  EXPECT_EQ(moved.anchorY, 1);
  EXPECT_TRUE(moved.draggable);
  EXPECT_EQ(moved.drawingOrder, 7);
}

}  // namespace
}  // namespace orvane::map
