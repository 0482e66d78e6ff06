/*
 * Checks how a scale is applied to a marker's OBJ model. A snapshot taken from the marker holds
 * the parsed mesh, and applying a scale with it rewrites both the model text and the marker's
 * dimensions. The result tells success from failure, and a failed call leaves the marker
 * unchanged.
 */
#include <gtest/gtest.h>

#include "user_data/model_builder/core/marker_model_scale.h"

namespace orvane::user_data {
namespace {

constexpr const char* kBoxObj = "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 3\nf 1 2 3 4\n";

// The width of 7 matches no extent of the box, so a test can tell a kept width from a recomputed
// one.
MarkerRecord markerWith(std::optional<std::string> model, bool imported) {
  MarkerRecord marker = newMarkerRecord({1, 2});
  marker.model = std::move(model);
  marker.modelImported = imported;
  marker.width = 7;
  return marker;
}

TEST(MarkerModelScaleTest, ScalesTheTextAndTheDimensions) {
  MarkerRecord marker = markerWith(kBoxObj, true);
  const MarkerModelSnapshot snapshot = markerModelSnapshot(marker);
  ASSERT_TRUE(snapshot.mesh);
  // The first factor scales x and y, the second z: the vertex 0 1 3 becomes 0 2 1.5.
  ASSERT_TRUE(applyModelScaleToMarker(snapshot, marker, {2, 0.5}));
  EXPECT_EQ(marker.model, "v 0.0 0.0 0.0\nv 4.0 0.0 0.0\nv 4.0 2.0 0.0\nv 0.0 2.0 1.5\nf 1 2 3 4\n");
  EXPECT_DOUBLE_EQ(*marker.width, 4);
  EXPECT_DOUBLE_EQ(*marker.depth, 2);
  EXPECT_DOUBLE_EQ(*marker.height, 1.5);
}

TEST(MarkerModelScaleTest, NoChangeNeededIsASuccessThatTouchesNothing) {
  MarkerRecord marker = markerWith(kBoxObj, true);
  // A factor within 1e-9 of 1 counts as unchanged, so the text is not even reformatted.
  EXPECT_TRUE(applyModelScaleToMarker(markerModelSnapshot(marker), marker, {1, 1 + 1e-9}));
  EXPECT_EQ(marker.model, kBoxObj);
  EXPECT_EQ(marker.width, 7);
}

TEST(MarkerModelScaleTest, AModelWithoutGeometryIsLeftAsItWas) {
  for (const auto& model : {std::optional<std::string>(), std::optional<std::string>("v 1 2 3\n"),
                            std::optional<std::string>("   ")}) {
    MarkerRecord marker = markerWith(model, true);
    const MarkerModelSnapshot snapshot = markerModelSnapshot(marker);
    EXPECT_FALSE(snapshot.mesh);
    EXPECT_FALSE(applyModelScaleToMarker(snapshot, marker, {2, 2}));
    EXPECT_EQ(marker.model, model);
    EXPECT_EQ(marker.width, 7);
    EXPECT_EQ(marker.height, std::nullopt);
  }
}

}  // namespace
}  // namespace orvane::user_data
