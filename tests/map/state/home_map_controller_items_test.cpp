/*
 * Checks the items the controller keeps for the map and the parts of the screen that cover it.
 * Markers are held by id, lines and polygons by owner, and a write queues a notice that is
 * delivered when the microtasks run; the tests therefore drain the queue before they compare
 * delivery counts. The obstruction tests need no draining, as they read the values back directly.
 * They ask how much of the bottom edge is covered within a horizontal span, given a sheet, a home
 * pane and floating panels.
 */
#include <gtest/gtest.h>

#include <limits>

#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"
#include "platform/core/microtask_queue.h"

namespace orvane::map {
namespace {

// Changing lastLatitude moves one point and leaves id, colour and width alone, which gives two
// lines that differ in the smallest way.
MapPolyline line(const std::string& id, double lastLatitude = 45.1) {
  return {.id = id, .points = {{45, 7}, {lastLatitude, 7.1}}, .colour = 0xFFFFB300u, .width = 2};
}

MapPolygon ring(const std::string& id) { return {.id = id, .outerRing = {{1, 1}, {1, 2}, {2, 2}}}; }

std::vector<std::string> ids(const std::vector<MapPolyline>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.id);
  return out;
}

// Lists the ids in the order the container yields them, so tests can check a marker's place as
// well as its presence.
std::vector<std::string> markerIds(const HomeMapController& controller) {
  std::vector<std::string> out;
  for (const auto& [id, marker] : controller.items().markers()) out.push_back(id);
  return out;
}

// Counts the deliveries of each item notifier.
class HomeMapControllerItemsTest : public ::testing::Test {
 protected:
  // Runs the queued notices. Until then writes have changed the items but not the delivery counts.
  void drain() { platform::drainMicrotasks(); }

  HomeMapController controller;
  int markerDeliveries = 0;
  int polylineDeliveries = 0;
  int shapeDeliveries = 0;
  int overlayDeliveries = 0;
  // The listeners follow the controller and the counters because members are built in declaration
  // order and destroyed in reverse: the controller exists when they register, and the handles go
  // before it.
  platform::ListenerHandle markersListener = controller.items().markersChanges().addListener([this] { ++markerDeliveries; });
  platform::ListenerHandle polylinesListener =
      controller.items().polylinesChanges().addListener([this] { ++polylineDeliveries; });
  platform::ListenerHandle shapesListener = controller.items().shapesChanges().addListener([this] { ++shapeDeliveries; });
  platform::ListenerHandle overlaysListener =
      controller.items().tileOverlaysChanges().addListener([this] { ++overlayDeliveries; });
};

TEST_F(HomeMapControllerItemsTest, WritesOfOneTurnReachListenersOnce) {
  controller.items().putMarker({.id = "a"});
  controller.items().putMarker({.id = "b"});
  controller.items().removeMarker("a");
  controller.items().addTileOverlay({.id = "offline_labels"});
  drain();
  // Three writes to the markers in one turn are merged into a single notice. The tile overlay has
  // its own notifier, so its one write is counted apart.
  EXPECT_EQ(markerDeliveries, 1);
  EXPECT_EQ(overlayDeliveries, 1);
  EXPECT_EQ(polylineDeliveries, 0) << "no shape was written";
}

TEST_F(HomeMapControllerItemsTest, MarkersKeepTheirPlaceAndPrefixFamiliesMoveTogether) {
  controller.items().putMarker({.id = "z"});
  controller.items().putMarker({.id = "um_1"});
  controller.items().putMarker({.id = "a"});
  // Writing a known id replaces the marker where it stands: "z" stays first instead of moving
  // behind "a".
  controller.items().putMarker({.id = "z", .position = {1, 1}});
  EXPECT_EQ(markerIds(controller), (std::vector<std::string>{"z", "um_1", "a"}));
  drain();
  // The writes above have been delivered by now; later counts are compared with this number.
  const int before = markerDeliveries;

  controller.items().replaceMarkersWithPrefix("nothing_", {});
  drain();
  EXPECT_EQ(markerDeliveries, before) << "no matching id and no new marker";

  // The old family goes and the new one is added at the end: "um_1" leaves its place between "z"
  // and "a". The repeated "um_2" yields one marker, in the place of its first mention and with the
  // position of its last.
  controller.items().replaceMarkersWithPrefix("um_", {{.id = "um_2"}, {.id = "um_3"}, {.id = "um_2", .position = {5, 5}}});
  EXPECT_EQ(markerIds(controller), (std::vector<std::string>{"z", "a", "um_2", "um_3"}));
  EXPECT_EQ(controller.items().markers().at("um_2").position, (common::GeoPoint{5, 5})) << "a repeated id keeps the later one";
  // An empty list removes the whole family and leaves the other markers alone.
  controller.items().replaceMarkersWithPrefix("um_", {});
  EXPECT_EQ(markerIds(controller), (std::vector<std::string>{"z", "a"}));
  drain();
  // Both replacements happened within one turn, so together they add one delivery.
  EXPECT_EQ(markerDeliveries, before + 1);
}

TEST_F(HomeMapControllerItemsTest, OwnersAreFlattenedInRegistryOrder) {
  controller.items().setOverlayShapes("first", {line("f1"), line("f2")}, {ring("p1")});
  controller.items().setOverlayShapes("second", {line("s1")}, {});
  // A write replaces everything the owner had: "f2" disappears, and "f1" still comes before "s1"
  // although "second" was written in between.
  controller.items().setOverlayShapes("first", {line("f1")}, {ring("p1")});
  EXPECT_EQ(ids(controller.items().polylines()), (std::vector<std::string>{"f1", "s1"})) << "a known owner keeps its place";
  ASSERT_EQ(controller.items().shapes().size(), 1u);

  // Removing an owner also gives up its place in the order, unlike rewriting it. Its polygon goes
  // too, which is why the shapes are empty at the end.
  controller.items().removeOverlayShapes("first");
  controller.items().setOverlayShapes("first", {line("f1")}, {});
  EXPECT_EQ(ids(controller.items().polylines()), (std::vector<std::string>{"s1", "f1"})) << "an owner added again goes last";
  EXPECT_TRUE(controller.items().shapes().empty());
}

TEST_F(HomeMapControllerItemsTest, EqualShapesDoNotNotifyAndOnePointChangeDoes) {
  controller.items().setOverlayShapes("owner", {line("l")}, {ring("p")});
  drain();
  EXPECT_EQ(polylineDeliveries, 1);
  EXPECT_EQ(shapeDeliveries, 1);
  // The lists are new objects with equal contents, so the comparison has to go by value for this
  // write to stay silent.
  controller.items().setOverlayShapes("owner", {line("l")}, {ring("p")});
  drain();
  EXPECT_EQ(polylineDeliveries, 1);
  // One latitude changes from 45.1 to 45.2 under the same id. Comparing ids alone would miss it
  // and leave an old line on the map.
  controller.items().setOverlayShapes("owner", {line("l", 45.2)}, {ring("p")});
  drain();
  EXPECT_EQ(polylineDeliveries, 2);
  controller.items().removeOverlayShapes("unknown");
  drain();
  EXPECT_EQ(polylineDeliveries, 2) << "removing an unknown owner notifies nobody";
}

TEST(HomeMapControllerObstructionTest, CoveringsCountWhereTheirSpanOverlaps) {
  using Span = HomeMapObstructions::ScreenSpan;
  HomeMapController controller;
  // The sheet covers x from 0 to 400 at a height of 300. A question about 500 to 900 misses it and
  // gets 0; one about 300 to 900 shares 300 to 400 with it and gets the full 300.
  controller.obstructions().setSheetObstruction(300, Span{0, 400});
  EXPECT_EQ(controller.obstructions().bottomObstruction().value(), 300);
  EXPECT_EQ(controller.obstructions().bottomObstructionFor(500, 900), 0) << "the sheet lies left of the span asked";
  EXPECT_EQ(controller.obstructions().bottomObstructionFor(300, 900), 300);

  controller.obstructions().setHomePaneObstruction(120);
  EXPECT_EQ(controller.obstructions().bottomObstructionFor(500, 900), 120) << "a covering without span is full width";
  const int revision = controller.obstructions().bottomObstructionRevision().value();
  controller.obstructions().setHomePaneObstruction(120, std::nullopt);
  // The edges move by 0.2 and 0.3, both under half a pixel. Layout rounding of that size must not
  // raise the revision and make followers work again.
  controller.obstructions().setSheetObstruction(300, Span{0.2, 400.3});
  EXPECT_EQ(controller.obstructions().bottomObstructionRevision().value(), revision) << "spans within half a pixel are equal";

  controller.obstructions().registerFloatingPanel("legend", 200, Span{600, 800});
  // As tall as the legend but registered later, so its span is not used. If it were, the question
  // about 650 to 700 would miss the panels at 200.
  controller.obstructions().registerFloatingPanel("chip", 200, Span{0, 100});
  controller.obstructions().registerFloatingPanel("compass", 150, std::nullopt);
  EXPECT_TRUE(controller.obstructions().hasFloatingPanels());
  EXPECT_EQ(controller.obstructions().bottomObstructionFor(650, 700), 200) << "the first of the tallest panels gives the span";
  // Panels count as one covering, with the height and span of the tallest. That is the legend at
  // 600 to 800, which misses 450 to 550. The compass is 150 high at full width but is not
  // considered while a taller panel exists, so the home pane's 120 remains.
  EXPECT_EQ(controller.obstructions().bottomObstructionFor(450, 550), 120);
  controller.obstructions().unregisterFloatingPanel("legend");
  controller.obstructions().unregisterFloatingPanel("chip");
  // With both panels of 200 gone the compass is the tallest. It has no span, so it covers the full
  // width, and its 150 beats the pane's 120.
  EXPECT_EQ(controller.obstructions().bottomObstructionFor(650, 700), 150);
  controller.obstructions().unregisterFloatingPanel("compass");
  EXPECT_FALSE(controller.obstructions().hasFloatingPanels());
}

TEST(HomeMapControllerObstructionTest, TheSelectionSheetIsTheSheetObstruction) {
  HomeMapController controller;
  // The arguments are the height followed by the left and right edges. The report lands in the
  // same value as a sheet obstruction, so 500 to 900 lies clear of its 420.
  controller.obstructions().reportSelectionSheetHeight(260, 0, 420);
  EXPECT_EQ(controller.obstructions().bottomObstruction().value(), 260);
  EXPECT_EQ(controller.obstructions().bottomObstructionFor(500, 900), 0);
  // A height of 0 reports that the sheet is gone and clears the covering.
  controller.obstructions().reportSelectionSheetHeight(0, 0, 0);
  EXPECT_EQ(controller.obstructions().bottomObstruction().value(), 0);
}

}  // namespace
}  // namespace orvane::map
