/*
 * Covers how the camera and scene pins take part in the home selection, from toggling a pin to the
 * marker drawn for it. The selection lives in process-wide observable values, which the tests set
 * directly and then read back after calling the functions under test. A pin's marker is built from
 * its stored point when refreshPinMarker runs, and tapping that marker leads back into the same
 * selection.
 */
#include <gtest/gtest.h>

#include "map/pins/pin_marker.h"
#include "map/selection/crosshair_press_record.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using common::HomeMapPinKind;

class HomeSelectionPinsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Runs before and after a test, because the state outlives the fixture. The pin points are
  // cleared here by name, so a point placed by one test cannot produce a marker in the next.
  static void reset() {
    resetHomeSelectionForTesting();
    resetCrosshairPressForTesting();
    HomeMapController::instance().resetForTesting();
    cameraPinLocation().setValue(std::nullopt);
    scenePinLocation().setValue(std::nullopt);
  }
};

TEST_F(HomeSelectionPinsTest, TappingPinsTogglesAndSwitchesTheSelection) {
  selectedTrackId().setValue("t1");
  togglePinSelection(HomeMapPinKind::camera);
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::camera);
  EXPECT_FALSE(selectedTrackId().value()) << "a pin tap clears the other selections";
  togglePinSelection(HomeMapPinKind::camera);
  EXPECT_FALSE(selectedPin().value());
  togglePinSelection(HomeMapPinKind::camera);
  // Choosing the other kind replaces the selected pin directly, with no need to deselect the first
  // one.
  togglePinSelection(HomeMapPinKind::scene);
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::scene);
}

TEST_F(HomeSelectionPinsTest, ClearingTheHomeSelectionKeepsThePin) {
  selectedPin().setValue(HomeMapPinKind::scene);
  selectedAircraftId().setValue("a1");
  mapCentreSelected().setValue(true);
  // The pin survives this call, unlike dismissHomeTransients and selectMapCentre, which drop it
  // too.
  clearHomeSelection();
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::scene);
  EXPECT_FALSE(selectedAircraftId().value());
  EXPECT_FALSE(mapCentreSelected().value());
}

TEST_F(HomeSelectionPinsTest, SelectionTestsCountTheMapCentreAndThePaste) {
  EXPECT_FALSE(hasMapSelection());
  mapCentreSelected().setValue(true);
  EXPECT_TRUE(hasMapSelection()) << "the map centre alone is a selection";
  mapCentreSelected().setValue(false);
  pasteModeActive().setValue(true);
  // Paste mode counts for hasAnyHomeSelection but not for hasMapSelection, so the two tests are
  // not interchangeable.
  EXPECT_FALSE(hasMapSelection());
  EXPECT_TRUE(hasAnyHomeSelection());
}

TEST_F(HomeSelectionPinsTest, DismissingTransientsClosesOverlaysLastFirstAndClearsOnlyWithASelection) {
  std::vector<int> closed;
  std::size_t first = 0;
  // The callback needs its own handle, which exists only once the push returns. Hence first is
  // declared beforehand and captured by reference.
  first = pushHomeCloseCallback([&] {
    closed.push_back(1);
    removeHomeCloseCallback(first);
  });
  // This one forgets to remove itself; it still runs once.
  pushHomeCloseCallback([&] { closed.push_back(2); });
  selectedPin().setValue(HomeMapPinKind::camera);
  dismissHomeTransients();
  EXPECT_EQ(closed, (std::vector<int>{2, 1}));
  EXPECT_FALSE(selectedPin().value()) << "a selected pin is a selection";

  // Nothing selected and no paste pending: the pin clears nothing else either.
  closed.clear();
  // The empty list proves that neither callback is still registered, including the one that never
  // removed itself.
  dismissHomeTransients();
  EXPECT_TRUE(closed.empty());
  // With paste mode active the dismissal also clears the chosen location.
  pasteModeActive().setValue(true);
  selectedMapLocation().setValue(SelectedMapLocation{.point = {1, 2}});
  dismissHomeTransients();
  EXPECT_FALSE(selectedMapLocation().value());
}

TEST_F(HomeSelectionPinsTest, MapCentreSelectionClearsThePinToo) {
  selectedPin().setValue(HomeMapPinKind::camera);
  selectedTrackId().setValue("t");
  selectMapCentre();
  EXPECT_TRUE(mapCentreSelected().value());
  EXPECT_FALSE(selectedPin().value());
  EXPECT_FALSE(selectedTrackId().value());
}

TEST_F(HomeSelectionPinsTest, PinMarkerFollowsTheArtworkAndTapsToggleTheSelection) {
  refreshPinMarker(HomeMapPinKind::camera);
  EXPECT_FALSE(homeMapItems().markers().contains("home_map_pin_camera")) << "a pin without a point has no marker";

  cameraPinLocation().setValue(GeoPoint{45, 7});
  // The marker is refreshed by hand after the point is set; the earlier refresh found no point and
  // added nothing.
  refreshPinMarker(HomeMapPinKind::camera);
  ASSERT_TRUE(homeMapItems().markers().contains("home_map_pin_camera"));
  // A copy, so the marker and its tap handler stay valid even if the map entry is replaced or
  // erased.
  const MapMarker marker = homeMapItems().markers().at("home_map_pin_camera");
  EXPECT_EQ(marker.title, "Camera");
  EXPECT_EQ(marker.drawingOrder, 1000);
  EXPECT_TRUE(marker.draggable);
  // Whether artwork is available depends on the run, so the anchor is checked only for the default
  // marker. An anchorY of 1.0 puts the bottom edge on the point.
  if (marker.bitmap.empty()) {
    EXPECT_EQ(marker.anchorY, 1.0) << "the default marker stands on its tip";
  }
  selectedTrackId().setValue("t1");
  // The tap has the same effect as togglePinSelection: it selects the pin and clears the track.
  marker.onTap();
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::camera);
  EXPECT_FALSE(selectedTrackId().value());
}

}  // namespace
}  // namespace orvane::map
