/*
 * Tests the marks that link a moved marker to the position the server has for it: a shaft, an
 * arrow and a faded badge. showOverrideOrigin reads the server's list and the selection through
 * one port and draws through the other, which the fixture routes into a real HomeMapController.
 * The tests then read shapes and markers from the controller's items. Each call either draws the
 * marks or clears them, so one test can run through several states.
 */
#include "map/selection/override/override_origin_marks.h"
#include "map/state/home_map_controller.h"

#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geodesy.h"
#include "map/selection/ports.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/server_markers/ports.h"

namespace orvane::map {
namespace {

// The server's position, 45 / 7. Tests derive the moved marker from it with copyWithPoint, so both
// carry the id "m1" by which the two are matched.
user_data::ServerMarker serverCopy() {
  user_data::ServerMarker marker;
  marker.objectId = "m1";
  marker.latitude = 45;
  marker.longitude = 7;
  marker.iconId = 205;
  return marker;
}

// The home map's overlay model on its own, the layer holding the server's
// copy of "m1", and "m1" selected.
class OverrideOriginMarksTest : public ::testing::Test {
 protected:
  bool hasMarker(const std::string& id) const { return controller.items().markers().contains(id); }
  bool hasShaft() const { return controller.items().overlayShapes().contains(kOverrideOriginOwner); }

  // The state is declared before the two port fills, whose lambdas refer to it. Members are
  // destroyed in reverse order, so the fills go first.
  HomeMapController controller;
  // An empty list and no list at all are different states, and both are tested.
  std::optional<std::vector<user_data::ServerMarker>> loaded = std::vector<user_data::ServerMarker>{serverCopy()};
  std::optional<std::string> selected = "m1";
  std::vector<std::string> reselected;
  testing::ScopedPortFill<user_data::ServerMarkerLayerPort> layer{user_data::serverMarkerLayerPort, [this](user_data::ServerMarkerLayerPort& p) {
    p.lastLoadedServerMarkers = [this] { return loaded; };
    p.selectedServerMarkerId = [this] { return selected; };
    p.selectServerMarker = [this](const user_data::ServerMarker& marker) { reselected.push_back(marker.objectId); };
  }};
  testing::ScopedPortFill<ServerMarkerMapPort> home{serverMarkerMapPort, [this](ServerMarkerMapPort& p) {
    // Two device pixels per logical pixel, so the bitmaps below are twice the logical size.
    p.mainViewPixelRatio = [] { return std::optional<double>(2); };
    p.setOverlayShapes = [this](const std::string& owner, std::vector<MapPolyline> lines,
                                std::vector<MapPolygon> polygons) {
      controller.items().setOverlayShapes(owner, std::move(lines), std::move(polygons));
    };
    p.putMarker = [this](MapMarker marker) { controller.items().putMarker(std::move(marker)); };
    // Removes all three marks together, so no arrow or badge is left without its shaft.
    p.clearOverrideOriginMarkers = [this] {
      controller.items().removeMarker(kOverrideArrowMarkerId);
      controller.items().removeMarker(kOverrideOriginMarkerId);
      controller.items().removeOverlayShapes(kOverrideOriginOwner);
    };
  }};
};

TEST_F(OverrideOriginMarksTest, AMovedMarkerShowsWhereTheServerHasIt) {
  // Roughly 68 m away from the server's position, far beyond the one metre below which no marks
  // are drawn.
  const user_data::ServerMarker moved = serverCopy().copyWithPoint({45.0005, 7.0005});
  testing::runTask(showOverrideOrigin(moved));

  const auto& shaft = controller.items().overlayShapes().at(kOverrideOriginOwner).polylines;
  ASSERT_EQ(shaft.size(), 1u);
  EXPECT_EQ(shaft[0].id, kOverrideOriginShaftId);
  // The order matters: the shaft runs from the server's position to the moved one.
  EXPECT_EQ(shaft[0].points, (std::vector<common::GeoPoint>{{45, 7}, {45.0005, 7.0005}}));
  EXPECT_EQ(shaft[0].colour, 0xFFFFB300u);
  EXPECT_EQ(shaft[0].width, 2);
  EXPECT_EQ(shaft[0].drawingOrder, 5);

  const MapMarker& arrow = controller.items().markers().at(kOverrideArrowMarkerId);
  // The arrow sits halfway along the shaft: (45 + 45.0005) / 2 = 45.00025.
  EXPECT_NEAR(arrow.position.latitude, 45.00025, 1e-12);
  EXPECT_NEAR(arrow.position.longitude, 7.00025, 1e-12);
  // The arrow points from the server's position to the moved one. It lies flat on the map, so the
  // bearing stays right when the map is turned.
  EXPECT_NEAR(arrow.rotationDeg, common::bearingBetween({45, 7}, {45.0005, 7.0005}), 1e-9);
  EXPECT_TRUE(arrow.flat);
  EXPECT_EQ(arrow.width, 16);
  // A logical width of 16 at ratio 2 gives 32 pixels.
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(arrow.bitmap), "PNG").size(), QSize(32, 32));

  const MapMarker& origin = controller.items().markers().at(kOverrideOriginMarkerId);
  EXPECT_EQ(origin.position, (common::GeoPoint{45, 7}));
  EXPECT_FALSE(origin.flat);
  const QImage badge = QImage::fromData(QByteArray::fromStdString(origin.bitmap), "PNG");
  EXPECT_EQ(badge.size(), QSize(40, 40));
  // Samples a point on the badge's vertical centre line near the top. 0.42 * 255 is about 107, and
  // the margin of 2 absorbs rounding in the drawing and the PNG.
  EXPECT_NEAR(qAlpha(badge.pixel(20, 7)), 0.42 * 255, 2) << "the server's position is shown faded";

  // Both marks lead back to the server marker, so a tap on either one selects "m1".
  origin.onTap();
  arrow.onTap();
  EXPECT_EQ(reselected, (std::vector<std::string>{"m1", "m1"}));
}

TEST_F(OverrideOriginMarksTest, LessThanAMetreOrNoServerCopyRemovesTheMarks) {
  // Draws the marks first, so that their absence afterwards proves a removal.
  testing::runTask(showOverrideOrigin(serverCopy().copyWithPoint({45.0005, 7})));
  ASSERT_TRUE(hasShaft());

  testing::runTask(showOverrideOrigin(serverCopy().copyWithPoint({45.0000045, 7})));  // about 0.5 m
  EXPECT_FALSE(hasShaft());
  EXPECT_FALSE(hasMarker(kOverrideArrowMarkerId));
  EXPECT_FALSE(hasMarker(kOverrideOriginMarkerId));

  // Draws them again, since the step before has cleared them and the check with an empty list
  // would otherwise pass without doing anything.
  testing::runTask(showOverrideOrigin(serverCopy().copyWithPoint({45.0005, 7})));
  loaded = std::vector<user_data::ServerMarker>{};
  testing::runTask(showOverrideOrigin(serverCopy().copyWithPoint({45.0005, 7})));
  EXPECT_FALSE(hasShaft()) << "a marker the layer does not list";
  loaded.reset();
  testing::runTask(showOverrideOrigin(serverCopy().copyWithPoint({45.0005, 7})));
  EXPECT_FALSE(hasShaft()) << "a layer without a list";
}

TEST_F(OverrideOriginMarksTest, NoOriginBadgeOnceTheMarkerIsNoLongerSelected) {
  // The badge depends on the selection, while the shaft and arrow are drawn regardless of it.
  selected = "other";
  testing::runTask(showOverrideOrigin(serverCopy().copyWithPoint({45.0005, 7})));
  EXPECT_TRUE(hasShaft());
  EXPECT_TRUE(hasMarker(kOverrideArrowMarkerId));
  EXPECT_FALSE(hasMarker(kOverrideOriginMarkerId));
}

}  // namespace
}  // namespace orvane::map
