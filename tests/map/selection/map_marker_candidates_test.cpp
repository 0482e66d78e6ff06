/*
 * Tests what a tap on the map offers when markers lie close together. Markers placed in the shared
 * controller are filtered by pixel distance and turned into candidates, and chooseAtPoint then
 * either acts on a single candidate or passes several to a chooser. The ports are filled so that
 * the real candidate search runs while the chooser merely records what it was given.
 */
#include "map/selection/map_marker_candidates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/state/home_map_controller.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

// At this zoom the world is 256 * 2^15 pixels wide, which is where the 32768 below comes from.
// Changing the zoom means changing that factor too.
constexpr double kZoom = 15;
// Degrees of longitude in one world pixel at zoom 15.
constexpr double kDegreesPerPixel = 360.0 / (256.0 * 32768.0);
// Far from the camera target, so the map centre never joins in.
const GeoPoint kTap{46.0, 7.02};

// Web Mercator x is linear in longitude, so an east-west offset needs no correction for latitude.
GeoPoint pixelsEastOfTap(double pixels) { return {kTap.latitude, kTap.longitude + pixels * kDegreesPerPixel}; }

// The handler copies the id but refers to the caller's vector, which must therefore outlive the
// marker.
MapMarker tappable(std::string id, double pixelsEast, std::vector<std::string>& tapped, int order = 0) {
  MapMarker marker{.id = id, .position = pixelsEastOfTap(pixelsEast), .title = "T " + id};
  marker.drawingOrder = order;
  marker.onTap = [&tapped, id] { tapped.push_back(id); };
  return marker;
}

class MapMarkerCandidatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeSelectionForTesting();
    HomeMapController& controller = HomeMapController::instance();
    controller.resetForTesting();
    // The tap point is 0.02 degrees east of this, about 466 pixels at zoom 15.
    controller.camera().setCameraTarget(GeoPoint{46.0, 7.0});
    controller.camera().setCameraZoom(kZoom);
  }
  void TearDown() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  // A fixture member rather than a local, because markers in the shared controller still refer to
  // it until TearDown.
  std::vector<std::string> tapped;
};

TEST_F(MapMarkerCandidatesTest, OnlyTappableMarkersWithinTheRadiusAreOfferedNearestFirst) {
  HomeMapController& controller = HomeMapController::instance();
  // 29 pixels is outside the radius and -27.5 inside, so the limit lies between them and applies
  // on both sides. The pin dot and the home map pin are left out although they can be tapped and
  // lie at distance 0; the label has no tap handler.
  controller.items().putMarker(tappable("um_far", 29, tapped));
  controller.items().putMarker(tappable("um_edge", -27.5, tapped));
  controller.items().putMarker(tappable("pm_shared", 4, tapped));
  controller.items().putMarker(tappable("track_end", 4, tapped, 5));
  controller.items().putMarker(tappable("um_edge__pin_dot", 0, tapped));
  controller.items().putMarker(tappable("home_map_pin_scene", 0, tapped));
  controller.items().putMarker(MapMarker{.id = "label_only", .position = kTap});

  const std::vector<SelectionCandidate> found = markerCandidatesAt(controller.items().markers(), kTap, kZoom);
  std::vector<std::string> ids;
  for (const auto& candidate : found) ids.push_back(candidate.id);
  // At equal distance the marker drawn on top comes first.
  EXPECT_EQ(ids, (std::vector<std::string>{"track_end", "pm_shared", "um_edge"}));
  ASSERT_EQ(found.size(), 3u);
  // No source is set on the markers; it is derived, with the "pm_" id reported as backend and the
  // "um_" id as local.
  EXPECT_EQ(found[1].source, SelectionCandidate::Source::backend);
  EXPECT_EQ(found[2].source, SelectionCandidate::Source::local);
  EXPECT_EQ(found[2].title, "T um_edge");
  EXPECT_FALSE(found[2].icon.has_value());
  // The candidate's action runs the marker's own tap handler.
  found[2].action();
  EXPECT_EQ(tapped, std::vector<std::string>{"um_edge"});

  // Without a zoom there is no pixel distance to measure, so nothing is offered.
  EXPECT_TRUE(markerCandidatesAt(controller.items().markers(), kTap, std::nullopt).empty());
}

TEST_F(MapMarkerCandidatesTest, ATapActsOnTheOnlyMarkerOrOffersSeveralInTheChooser) {
  std::vector<SelectionCandidate> offered;
  std::string heading;
  orvane::testing::ScopedPortFill fill(selectionMapServicesPort, [&](SelectionMapServicesPort& port) {
    port.selectionCandidatesAt = [](GeoPoint point) {
      const HomeMapController& controller = HomeMapController::instance();
      return markerCandidatesAt(controller.items().markers(), point, controller.camera().currentCameraZoom());
    };
  });
  // Captures offered and heading by reference, so both are declared before the fill and outlive
  // it.
  orvane::testing::ScopedPortFill chooser(selectionChooserPort, [&](SelectionChooserPort& port) {
    port.showCandidateChooser = [&](std::vector<SelectionCandidate> candidates, std::string title) {
      offered = std::move(candidates);
      heading = std::move(title);
    };
  });
  HomeMapController& controller = HomeMapController::instance();
  controller.items().putMarker(tappable("um_a", 0, tapped));
  chooseAtPoint(kTap);
  EXPECT_EQ(tapped, std::vector<std::string>{"um_a"});
  EXPECT_TRUE(offered.empty());

  // With a second marker in reach the tap runs no handler: tapped keeps its single entry from
  // before, and the decision moves to the chooser.
  controller.items().putMarker(tappable("pm_b", 10, tapped));
  chooseAtPoint(kTap);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(heading, "Choose a marker");
  EXPECT_EQ(tapped.size(), 1u);

  // A marker by the map centre brings the centre in, so the chooser asks for a point.
  offered.clear();
  MapMarker central = tappable("um_central", 0, tapped);
  // Placed exactly on the camera target, far from the two earlier markers. Marker and centre are
  // then both at distance 0, and the marker is listed first.
  central.position = GeoPoint{46.0, 7.0};
  controller.items().putMarker(central);
  chooseAtPoint(GeoPoint{46.0, 7.0});
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].id, "um_central");
  EXPECT_EQ(offered[1].id, "map_center");
  EXPECT_EQ(heading, "Choose a point");
}

}  // namespace
}  // namespace orvane::map
