/*
 * Checks which candidates a tap on the home map yields and whether they run at once or go to a
 * chooser. A tap near the map centre gains a centre candidate; with one candidate its action runs
 * directly, with several the chooser port receives them. The tests fill the ports with lambdas
 * that record calls, set up the camera, make the pick, and then read the recorded values and the
 * selection holders. Those holders, the crosshair press and the map controller live outside the
 * test objects, so each test starts and ends with a reset.
 */
#include "map/selection/tap_point_pick.h"

#include <gtest/gtest.h>

#include "map/selection/crosshair_press_record.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/state/home_map_controller.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

// Gives each test a map centred on (46, 7) at zoom 15, where one degree of longitude is 256 x 2^15
// / 360, about 23,300 world pixels. The pixel distances in the tests below all follow from this
// zoom.
class TapPointPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeSelectionForTesting();
    resetCrosshairPressForTesting();
    HomeMapController& controller = HomeMapController::instance();
    controller.resetForTesting();
    // The reset leaves the controller without a usable view, so target and zoom are set after it.
    // In the other order the reset would wipe them and no tap could count as near the centre.
    controller.camera().setCameraTarget(GeoPoint{46.0, 7.0});
    controller.camera().setCameraZoom(15);
  }
  // Resets the same three pieces of state as SetUp, because they outlive the test object and would
  // otherwise leak into whichever test runs next.
  void TearDown() override {
    resetHomeSelectionForTesting();
    resetCrosshairPressForTesting();
    HomeMapController::instance().resetForTesting();
  }
};

TEST_F(TapPointPickTest, ATapNearTheCentreOpensTheChooserAndAFarOneRunsAtOnce) {
  std::vector<SelectionCandidate> offered;
  std::string heading;
  // The lambdas write to the locals above by reference, so those locals are declared before the
  // fill and outlive it.
  orvane::testing::ScopedPortFill fill(selectionChooserPort, [&](SelectionChooserPort& port) {
    port.showCandidateChooser = [&](std::vector<SelectionCandidate> candidates, std::string title) {
      offered = std::move(candidates);
      heading = std::move(title);
    };
  });
  int taps = 0;
  // At zoom 15 a world pixel is about 4.8 m / cos(46°) ≈ 3.3 m east-west: 40 m is about 12 pixels.
  pickTapPoint(GeoPoint{46.0, 7.0005}, "place", "Peak", [&taps] { ++taps; });
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].id, "tap_point");
  EXPECT_EQ(offered[1].id, "map_center");
  EXPECT_EQ(heading, "Choose a point");
  // While the chooser is open the tap's own action waits; nothing has run until a candidate is
  // chosen.
  EXPECT_EQ(taps, 0);
  // Running the second candidate's action stands in for the user's choice and selects the map
  // centre.
  offered[1].action();
  EXPECT_TRUE(mapCentreSelected().value());

  // Without this the two candidates from the first tap would still be there and the emptiness
  // check would fail.
  offered.clear();
  // 0.01 degree is about 233 pixels from the centre, so the tap is the only candidate and its
  // action runs directly.
  pickTapPoint(GeoPoint{46.0, 7.01}, "place", "Peak", [&taps] { ++taps; });
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(taps, 1);

  // A press on the crosshair a moment ago counts even for a far tap.
  setCrosshairBox(this, CrosshairBox{100, 100, 40, 40});
  recordPointerPress(120, 121);
  // The same far point as before now opens the chooser, so the difference comes from the recorded
  // press alone.
  pickTapPoint(GeoPoint{46.0, 7.01}, "place", "Peak", [&taps] { ++taps; });
  EXPECT_EQ(offered.size(), 2u);
  // Withdraws the box with the same first argument that set it, while the fixture object still
  // exists.
  setCrosshairBox(this, std::nullopt);
}

// The second reset undoes the camera from SetUp. The point asked about is exactly the earlier
// centre, so the empty result shows that the missing view decides, not the distance.
TEST_F(TapPointPickTest, WithoutAMapViewThereIsNoCentreCandidate) {
  HomeMapController::instance().resetForTesting();
  EXPECT_EQ(addMapCenterCandidate({}, GeoPoint{46, 7}, 22, "Map center").size(), 0u);
}

// Follows one focus call through the correction port, the selection holders and the two drawing
// ports. The order of the drawing calls is part of what is checked.
TEST_F(TapPointPickTest, FocusingAnOnlineMarkerSelectsItAndDrawsItsPin) {
  std::vector<std::string> drawn;
  orvane::testing::ScopedPortFill fill(selectionMapServicesPort, [&](SelectionMapServicesPort& port) {
    // Changes only the latitude, from 45.0 to 45.5, so a result of (45.5, 6.0) proves that the
    // corrected marker is used and the longitude survives.
    port.applyMarkerCorrection = [](const common::OnlineMarker& marker) {
      common::OnlineMarker corrected = marker;
      corrected.latitude = 45.5;
      return corrected;
    };
    port.showOnlineMarkerPin = [&](const common::OnlineMarker&) { drawn.push_back("pin"); };
    port.placeIconMapPin = [&](const common::OnlineMarker&, std::string id, std::function<void()>) {
      drawn.push_back(id);
    };
  });
  // Fills the single and the multiple selection first, so that the checks below can see both being
  // cleared by the focus call.
  selectedMarkerSid().setValue("own");
  selectedMarkerSids().setValue({"a", "b"});
  common::OnlineMarker marker;
  marker.objectId = "Xy12";
  // The blanks around the name must be gone from the title of the selected location.
  marker.name = " Tower ";
  marker.latitude = 45.0;
  marker.longitude = 6.0;
  focusOnlineMarkerOnMap(marker, true);
  EXPECT_EQ(selectedOnlineMarkerId().value(), "Xy12");
  EXPECT_FALSE(selectedMarkerSid().value());
  EXPECT_TRUE(selectedMarkerSids().value().empty());
  ASSERT_TRUE(selectedMapLocation().value());
  EXPECT_EQ(selectedMapLocation().value()->point, (GeoPoint{45.5, 6.0})) << "the correction is merged in";
  EXPECT_EQ(selectedMapLocation().value()->title, "Tower");
  // The online pin is drawn before the icon pin, whose id is "pm_" followed by the object id.
  EXPECT_EQ(drawn, (std::vector<std::string>{"pin", "pm_Xy12"}));
  ASSERT_TRUE(focusedMarkerFor("Xy12"));
  EXPECT_FALSE(focusedMarkerFor("other"));
  EXPECT_EQ(homeSelectionKind(), "marker");
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// Uses the id as title too. The default action is an empty std::function, which throws
// std::bad_function_call when called, so it suits only cases where the marker is offered and not
// run.
SelectionCandidate markerAt(const std::string& id, GeoPoint point, std::function<void()> action = {}) {
  return SelectionCandidate{.title = id, .id = id, .latitude = point.latitude, .longitude = point.longitude,
                            .action = std::move(action)};
}

// A map at (46, 7), zoom 15, where a longitude step of 0.0001 degree is about 2.3 world pixels.
class ChooseAtPointTest : public TapPointPickTest {
 protected:
  // These three members come before the port fills because the lambdas reach them through this;
  // members are destroyed in reverse order, so they outlive the fills.
  std::vector<SelectionCandidate> offered;
  // Stays empty until the chooser is opened, which lets a test tell "not opened" from "opened with
  // some title".
  std::optional<std::string> heading;
  // What the candidate port returns for whatever point it is asked about. The port ignores the
  // point, so a test sets this before each call.
  std::vector<SelectionCandidate> near;
  orvane::testing::ScopedPortFill<SelectionChooserPort> chooser{selectionChooserPort, [this](SelectionChooserPort& port) {
                                         port.showCandidateChooser = [this](std::vector<SelectionCandidate> c,
                                                                            std::string title) {
                                           offered = std::move(c);
                                           heading = std::move(title);
                                         };
                                       }};
  orvane::testing::ScopedPortFill<SelectionMapServicesPort> fill{selectionMapServicesPort, [this](SelectionMapServicesPort& port) {
                                         port.selectionCandidatesAt = [this](GeoPoint) { return near; };
                                       }};
};

// Walks through four cases on one fixture: a lone marker, the lone centre, both together, and
// neither. What one case records stays until it is cleared.
TEST_F(ChooseAtPointTest, OneCandidateRunsAtOnceAndSeveralOpenTheChooser) {
  int runs = 0;
  // A marker far from the centre: its action runs without a chooser.
  near = {markerAt("m1", {46, 7.01}, [&runs] { ++runs; })};
  chooseAtPoint({46, 7.01});
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(heading);

  // Nothing near a point 20 pixels from the centre: only the centre, taken at once.
  near.clear();
  // 0.00087 degree is about 20.3 pixels, still near enough for the centre to be a candidate.
  chooseAtPoint({46, 7.00087});
  EXPECT_TRUE(mapCentreSelected().value());
  EXPECT_FALSE(heading);

  // On a marker near the centre: both, and the centre's icon names the chooser.
  near = {markerAt("m1", {46, 7.0001})};
  chooseAtPoint({46, 7.0001});
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1].id, "map_center");
  EXPECT_EQ(offered[1].rank, 0);
  // An unset heading never equals a string, so this also shows that the chooser was opened.
  EXPECT_EQ(heading, "Choose a point");

  // Nothing at all far away: nothing happens.
  heading.reset();
  near.clear();
  // 0.2 degree is about 4,660 pixels, so neither a marker nor the centre is a candidate. The
  // heading was reset first, since the title of the previous case would otherwise remain.
  chooseAtPoint({46, 7.2});
  EXPECT_FALSE(heading);
}

// Both markers of the first case lie more than 230 pixels from the centre, so it stays out and the
// title speaks of markers.
TEST_F(ChooseAtPointTest, TwoMarkersAloneAreAMarkerChoiceAndANearCandidateBringsTheCentre) {
  near = {markerAt("m1", {46, 7.01}), markerAt("m2", {46, 7.0101})};
  chooseAtPoint({46, 7.01});
  EXPECT_EQ(offered.size(), 2u);
  EXPECT_EQ(heading, "Choose a marker");

  // The tap is far from the centre but one of its candidates is not.
  near = {markerAt("m1", {46, 7.01}), markerAt("m2", {46, 7.00005})};
  // m2 is 0.00005 degree, about 1.2 pixels, from the centre. That is enough to add the centre as a
  // third candidate although the tap itself is 233 pixels away.
  chooseAtPoint({46, 7.01});
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[2].id, "map_center");
}

TEST_F(ChooseAtPointTest, WithoutAViewOnlyAPressOnTheCrossBringsTheCentre) {
  HomeMapController::instance().resetForTesting();
  // False even for the point that was the centre before the reset: without a view there is no
  // centre to measure from.
  EXPECT_FALSE(isWithinRadiusOfMapCentre(46, 7, 22));
  setCrosshairBox(this, CrosshairBox{100, 100, 40, 40});
  recordPointerPress(120, 121);
  // (10, 10) is far from the earlier centre, so the candidate can come only from the press on the
  // crosshair.
  const auto candidates = addMapCenterCandidate({}, GeoPoint{10, 10}, 22, "Map center");
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].id, "map_center");
  setCrosshairBox(this, std::nullopt);
}

}  // namespace
}  // namespace orvane::map
