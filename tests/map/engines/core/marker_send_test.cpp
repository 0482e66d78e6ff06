// What a page is told of a marker: its look's signature and the geometry it
// is drawn with.
#include "map/engines/core/marker_send.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace orvane::map {
namespace {

TEST(MarkerSignature, APositionChangeKeepsItAnythingThatLooksDifferentChangesIt) {
  const MapMarker base{.id = "m", .position = {1, 2}, .bitmap = "png", .width = 10, .height = 10};
  MapMarker moved = base;
  moved.position = {3, 4};
  moved.onTap = [] {};
  EXPECT_EQ(markerSignature(moved), markerSignature(base));
  const std::function<void(MapMarker&)> changes[] = {
      [](MapMarker& m) { m.bitmap = "other"; },  [](MapMarker& m) { m.secondBitmap = "shown"; },
      [](MapMarker& m) { m.width = 12; },        [](MapMarker& m) { m.height = 12; },
      [](MapMarker& m) { m.title = "Lake"; },    [](MapMarker& m) { m.draggable = true; },
      [](MapMarker& m) { m.drawingOrder = 5; },  [](MapMarker& m) { m.anchorX = 1; },
      [](MapMarker& m) { m.anchorY = 1; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    MapMarker marker = base;
    changes[i](marker);
    EXPECT_NE(markerSignature(marker), markerSignature(base)) << "change " << i;
  }
}

TEST(MarkerSignature, WithoutAPictureTheHueDecides) {
  MapMarker red{.id = "m"};
  MapMarker green = red;
  green.hue = 120;
  MapMarker alsoGreen = green;
  EXPECT_NE(markerSignature(red), markerSignature(green));
  EXPECT_EQ(markerSignature(green), markerSignature(alsoGreen));
}

TEST(MarkerSendGeometry, DefaultPinOwnPictureAndDragHandles) {
  const auto geometry = [](MapMarker marker) { return markerSendGeometry(marker); };
  // No picture: the 24 × 32 pin with its tip as the anchor, whatever the marker says.
  MarkerSendGeometry g = geometry({.id = "a", .width = 99, .height = 99, .anchorX = 0, .anchorY = 0});
  EXPECT_FALSE(g.ownPicture);
  EXPECT_EQ(g.width, 24);
  EXPECT_EQ(g.height, 32);
  EXPECT_EQ(g.anchorX, 12);
  EXPECT_EQ(g.anchorY, 32);
  EXPECT_EQ(g.handleRadius, 0) << "not draggable: no handle";
  // A picture without a size is drawn at 40 × 40.
  g = geometry({.id = "b", .bitmap = "png", .anchorX = 0.25, .anchorY = 0.5});
  EXPECT_EQ(g.width, 40);
  EXPECT_EQ(g.anchorX, 10);
  EXPECT_EQ(g.anchorY, 20);
  // The pins' handle sits on the head; other draggable markers on the middle.
  g = geometry({.id = "home_map_pin_scene", .bitmap = "png", .width = 48, .height = 56, .anchorX = 0.5,
                .anchorY = 1.0, .draggable = true});
  EXPECT_DOUBLE_EQ(g.handleDx, 0);
  EXPECT_DOUBLE_EQ(g.handleDy, 0.62 * 56 - 56);
  EXPECT_DOUBLE_EQ(g.handleRadius, 0.43 * 48);
  g = geometry({.id = "marker", .bitmap = "png", .width = 30, .height = 40, .anchorX = 0, .anchorY = 1.0,
                .draggable = true});
  EXPECT_DOUBLE_EQ(g.handleDx, 15);
  EXPECT_DOUBLE_EQ(g.handleDy, -20);
  EXPECT_DOUBLE_EQ(g.handleRadius, 25);
}

}  // namespace
}  // namespace orvane::map
