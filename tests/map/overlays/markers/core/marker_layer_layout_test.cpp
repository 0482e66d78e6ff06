/*
 * Checks the pure layout work of the marker layer: where a marker's image and hit area lie, in
 * which order markers are drawn, which hit boxes exist at a moment and which pin dots have to be
 * made or removed. Markers come in as a map by id that also keeps the order of publishing, and
 * several results follow that order. Screen points are handed in separately, and the planning
 * functions return what to do without touching the map.
 */
#include <gtest/gtest.h>

#include "map/overlays/markers/core/marker_box.h"
#include "map/overlays/markers/core/marker_layer_layout.h"

namespace orvane::map {
namespace {

MapMarker marker(std::string id, double lat, double lng, bool draggable = true) {
  MapMarker m;
  m.id = std::move(id);
  m.position = {lat, lng};
  m.draggable = draggable;
  m.drawingOrder = 5;
  return m;
}

// Builds the map in the order given; a later marker with the same id would replace the earlier
// one.
MarkerMap mapOf(std::vector<MapMarker> markers) {
  MarkerMap out;
  for (auto& m : markers) {
    // The id is copied first because the marker that holds it is moved in the next call.
    const std::string id = m.id;
    out.insert_or_assign(id, std::move(m));
  }
  return out;
}

TEST(MarkerBox, DefaultSizeAndAnchorPlaceTheImageOnThePoint) {
  MapMarker m = marker("a", 0, 0);
  m.anchorX = 0.5;
  m.anchorY = 1;
  // The default size is 28 x 44. Anchored at the middle of its bottom edge, the image runs from
  // 100 - 14 = 86 to 114 across and from 200 - 44 = 156 down to 200. The hit box adds 8 px on each
  // side.
  EXPECT_EQ(markerBox(m, {100, 200}), (MarkerScreenBox{86, 156, 114, 200}));
  EXPECT_EQ(hitBoxRect(m, {100, 200}), (MarkerScreenBox{78, 148, 122, 208}));
}

TEST(MarkerBox, PinHitCircleFollowsTheAnchor) {
  struct Case {
    double w, h, ax, ay;
    PinHitCircle expected;
  };
  // The sizes include the 8 px growth on each side. For an anchor on the bottom edge the centre is
  // 8 + 22.4 = 30.4 down with radius 0.43 x 48 = 20.64; for one near the top it moves down to
  // 42.72. A 10 x 10 box is less than the 16 px of growth, so its radius is 0 instead of negative.
  const Case cases[] = {
      {64, 72, 0.5, 0.7857142857142857, {32, 36, 24}},   // the standard pin, 48 x 56
      {64, 72, 0.5, 1.0, {32, 8 + 56 * 0.4, 0.43 * 48}},  // standing on its tip
      {64, 72, 0.5, 0.2, {32, 8 + 56 * 0.62, 0.43 * 48}},
      {10, 10, 0.5, 0.5, {8, 8, 0}},  // smaller than the growth: no area
  };
  for (const auto& c : cases) {
    const PinHitCircle circle = pinHitCircle(c.w, c.h, c.ax, c.ay);
    EXPECT_DOUBLE_EQ(circle.centreX, c.expected.centreX);
    EXPECT_DOUBLE_EQ(circle.centreY, c.expected.centreY);
    EXPECT_DOUBLE_EQ(circle.radius, c.expected.radius);
  }
  const PinHitCircle standard = pinHitCircle(64, 72, 0.5, 0.7857142857142857);
  // The point is 24 px below the centre at 36, right on the rim, which counts as inside. The
  // corner at 4, 4 lies in the box but not in the circle.
  EXPECT_TRUE(standard.contains(32, 60));
  EXPECT_FALSE(standard.contains(4, 4));
}

TEST(MarkerBox, MouseClickRule) {
  struct Case {
    double dx, dy;
    long long micros;
    bool tap;
  };
  // Movement is measured as a straight distance, so 3, 4 counts as 5 px. Half a second is already
  // too long, and a negative duration is refused.
  const Case cases[] = {{5, 0, 499'000, true},  {3, 4, 499'999, true}, {6, 0, 100, false},
                        {0, 0, 500'000, false}, {0, 0, -1, false}};
  for (const auto& c : cases) EXPECT_EQ(isMouseClickTap(c.dx, c.dy, c.micros), c.tap) << c.dx << " " << c.micros;
}

TEST(MarkerLayerLayout, PinsComeLastSceneOnTop) {
  // "z" is published before "a", and the scene pin before the camera pin, so neither sorting by
  // name nor plain publishing order would give the expected list.
  const auto markers = mapOf({marker("home_map_pin_scene", 0, 0), marker("z", 0, 0), marker("home_map_pin_camera", 0, 0),
                              marker("a", 0, 0)});
  std::vector<std::string> ids;
  for (const MapMarker* m : orderedMarkers(markers)) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"z", "a", "home_map_pin_camera", "home_map_pin_scene"}))
      << "the others keep the order they were published in";
}

TEST(MarkerLayerLayout, HitBoxesHideWhileTheCameraMovesAndDuringAQuickZoom) {
  const auto markers = mapOf({marker("a", 0, 0), marker("b", 0, 0), marker("fixed", 0, 0, false),
                              marker("home_map_pin_camera", 0, 0)});
  const std::map<std::string, common::PlanePoint> points{
      {"a", {10, 10}}, {"b", {50, 50}}, {"fixed", {1, 1}}, {"home_map_pin_camera", {90, 90}}};
  const auto ids = [](const std::vector<HitBoxPlacement>& boxes) {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.markerId);
    return out;
  };
  // The last two arguments are the marker being quick-zoomed, if any, and whether the camera
  // moves. "fixed" has a screen point but gets no box because it cannot be dragged.
  const auto idle = layoutHitBoxes(markers, points, std::nullopt, false);
  EXPECT_EQ(ids(idle), (std::vector<std::string>{"a", "b", "home_map_pin_camera"}));
  EXPECT_FALSE(idle[0].circle);
  // Pins get the round hit area; other markers keep the plain box.
  EXPECT_TRUE(idle[2].circle);
  EXPECT_TRUE(layoutHitBoxes(markers, points, std::nullopt, true).empty());
  // The quick zoom moves the camera itself, so its own marker keeps its box while the rest go.
  EXPECT_EQ(ids(layoutHitBoxes(markers, points, std::string("b"), true)), (std::vector<std::string>{"b"}));
  // A marker without a screen position has no box.
  EXPECT_EQ(ids(layoutHitBoxes(markers, {{"b", {1, 1}}}, std::nullopt, false)), (std::vector<std::string>{"b"}));
}

TEST(PinDotSync, DotsFollowTheirDraggableBase) {
  auto markers = mapOf({marker("m", 10, 20)});
  // Lists the bases that need a dot and the dots to drop.
  auto changes = planPinDotSync(markers, std::nullopt);
  ASSERT_EQ(changes.baseIds, (std::vector<std::string>{"m"}));
  const MapMarker dot = makePinDotMarker(markers.at("m"), "png", 2);
  EXPECT_EQ(dot.id, "m__pin_dot");
  // One below the base's 5, so the dot is drawn under its marker.
  EXPECT_EQ(dot.drawingOrder, 4);
  EXPECT_EQ(dot.width, 12);
  EXPECT_FALSE(dot.draggable);
  markers.insert_or_assign(dot.id, dot);
  EXPECT_TRUE(planPinDotSync(markers, std::nullopt).empty()) << "a dot on its base's point is kept";

  // Edits a copy and puts it back under the same id, which leaves the dot in the map as it was.
  const auto editM = [&](auto change) {
    MapMarker m = markers.at("m");
    change(m);
    markers.insert_or_assign("m", m);
  };
  // The dot still has the old position, so its base is listed again. Moving the base back makes
  // the dot right again before the next check.
  editM([](MapMarker& m) { m.position.longitude = 20.0001; });
  EXPECT_EQ(planPinDotSync(markers, std::nullopt).baseIds, (std::vector<std::string>{"m"}));
  editM([](MapMarker& m) { m.position.longitude = 20; });

  editM([](MapMarker& m) { m.draggable = false; });
  changes = planPinDotSync(markers, std::nullopt);
  EXPECT_TRUE(changes.baseIds.empty());
  EXPECT_EQ(changes.removedDotIds, (std::vector<std::string>{"m__pin_dot"}));
}

TEST(PinDotSync, NoDotForOverlayImagesDraggedMarkersOrOrphans) {
  auto withOverlay = marker("o", 1, 1);
  withOverlay.secondBitmap = "png";
  auto orphan = marker("gone__pin_dot", 1, 1, false);
  auto dragged = marker("d", 2, 2);
  auto draggedDot = makePinDotMarker(dragged, "", 1);
  const auto markers = mapOf({withOverlay, orphan, dragged, draggedDot});
  // "d" is still in the map and draggable; being named as the dragged marker is enough to have its
  // dot removed.
  const auto changes = planPinDotSync(markers, std::string("d"));
  EXPECT_TRUE(changes.baseIds.empty());
  EXPECT_EQ(changes.removedDotIds, (std::vector<std::string>{"gone__pin_dot", "d__pin_dot"}));
}

}  // namespace
}  // namespace orvane::map
