/*
 * Checks what the home map treats as selected, how that selection is cleared, and how a new marker
 * is proposed from it. Selection, map items, pins and camera are shared state that the tests write
 * directly before calling one function and reading the state back. The floating panel tests use
 * the overlay host of the window fixture, and the marker tests replace the marker editor port, so
 * no real editor opens. Clearing the marker selection leaves the selected location alone, whereas
 * saving a marker from it clears both.
 */
#include <gtest/gtest.h>

#include "layers_fixture.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_items.h"
#include "map/surface/capture_zone.h"
#include "map/surface/override_origin_clearing.h"
#include "map/surface/ports.h"
#include "map/surface/ui/add_marker_from_selection.h"
#include "platform/core/async.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

class HomeMapSelectionTest : public testing::LayersWindowTest {};

TEST_F(HomeMapSelectionTest, ClearingNothingNotifiesNobody) {
  HomeMapMarkerSelection& selection = homeMapMarkerSelection();
  // One counter serves all the notifiers, so zero at the end covers every one in the list.
  int notifications = 0;
  std::vector<platform::ListenerHandle> handles;
  for (platform::Listenable* notifier :
       std::initializer_list<platform::Listenable*>{&selection.selectedMarkerId, &selection.selectedServerMarkerId,
                                                    &selection.selectedPlanShotId, &selection.multiSelectedMarkerIds,
                                                    &selection.selectedPlacedModelId, &selection.placedModelMarkerId,
                                                    &selection.placedModelBuildingId, &selection.pendingModelPositions,
                                                    &HomeMapController::instance()}) {
    handles.push_back(notifier->addListener([&notifications] { ++notifications; }));
  }
  clearMapSelection();
  // Runs deferred notifications too, which would otherwise arrive after the count is read.
  platform::drainMicrotasks();
  EXPECT_EQ(notifications, 0);
}

TEST_F(HomeMapSelectionTest, ClearingEmptiesTheMarkerSelectionAndTheMapMarks) {
  HomeMapMarkerSelection& selection = homeMapMarkerSelection();
  selection.selectedMarkerId.setValue("m1");
  selection.selectedPlanShotId.setValue("shot");
  selection.multiSelectedMarkerIds.setValue({"a", "b"});
  selection.selectedPlacedModelId.setValue("model");
  selection.pendingModelPositions.setValue({{"model", common::GeoPoint{1, 2}}});
  // The assertions that follow have no event loop turn before them, so the circle and its overlay
  // must be in place when this call returns.
  platform::runDetached(showCaptureZone(1, "", "um_m1", "", common::GeoPoint{1, 2}, [] { return true; }, 20.0, "lm_m1"));
  // Without these two preconditions the checks after the clearing would also pass for a zone that
  // was never drawn.
  ASSERT_TRUE(currentCaptureCircle());
  ASSERT_TRUE(homeMapItems().overlayShapes().contains(kCameraCaptureZoneOwner));
  // The override origin is an ordinary map item under a fixed id, and clearing has to take it off
  // the map together with the selection.
  homeMapItems().putMarker(MapMarker{.id = kOverrideOriginMarkerId});
  selectedMapLocation().setValue(SelectedMapLocation{{1, 2}, "Selected point"});

  clearMapSelection();
  EXPECT_FALSE(selection.selectedMarkerId.value());
  EXPECT_FALSE(selection.selectedPlanShotId.value());
  EXPECT_TRUE(selection.multiSelectedMarkerIds.value().empty());
  EXPECT_FALSE(selection.selectedPlacedModelId.value());
  EXPECT_TRUE(selection.pendingModelPositions.value().empty());
  EXPECT_FALSE(currentCaptureCircle());
  EXPECT_FALSE(homeMapItems().overlayShapes().contains(kCameraCaptureZoneOwner));
  EXPECT_FALSE(homeMapItems().markers().contains(kOverrideOriginMarkerId));
  EXPECT_TRUE(selectedMapLocation().value().has_value()) << "the selected location is not a marker selection";
}

TEST_F(HomeMapSelectionTest, DismissingTheFloatingPanelAnswersWhetherOneWasShown) {
  setMapPopupOverlay(host->insert(new QWidget));
  EXPECT_TRUE(mapPopupOverlayShown());
  EXPECT_TRUE(dismissMapPopupOverlay());
  // The first call removed the panel, so there is nothing left to dismiss and the answer turns to
  // false.
  EXPECT_FALSE(dismissMapPopupOverlay());
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(HomeMapSelectionTest, ANewFloatingPanelReplacesTheOpenOne) {
  setMapPopupOverlay(host->insert(new QWidget));
  // Both panels are in the host at this point; handing over the second is what must take the first
  // one out.
  platform::ui::OverlayEntry second = host->insert(new QWidget);
  setMapPopupOverlay(second);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_TRUE(host->entries().front() == second);
  dismissOverlayFlow();
  EXPECT_TRUE(mapPopupOverlayShown()) << "an overlay flow is not the floating panel";
}

// The pins are shared state that outlives the fixture, so they are emptied before the base class
// tears down the window.
class MarkerFromSelectionTest : public testing::LayersWindowTest {
 protected:
  void TearDown() override {
    map::HomeMapCameraState& pins = map::homeMapCameraState();
    pins.selectedPinKind.setValue(std::nullopt);
    pins.scenePinPoint.setValue(std::nullopt);
    pins.cameraPinPoint.setValue(std::nullopt);
    LayersWindowTest::TearDown();
  }
};

// The point comes from the pin, then the selected location, then the map centre, whereas the
// source names what is selected. A scene pin without a point therefore gives (45, 6) from the
// location but still reports scenePin.
TEST_F(MarkerFromSelectionTest, PointTitleAndSourceFollowTheSelection) {
  map::HomeMapCameraState& pins = map::homeMapCameraState();
  pins.selectedPinKind.setValue(common::HomeMapPinKind::scene);
  selectedMapLocation().setValue(SelectedMapLocation{{45, 6}, "Selected point"});
  MarkerFromSelection marker = markerFromSelection();
  EXPECT_EQ(marker.point, (common::GeoPoint{45, 6})) << "the scene pin has no location";
  EXPECT_EQ(marker.source, MarkerPositionSource::scenePin);
  EXPECT_EQ(marker.title, "") << "the placeholder title is not proposed";

  // Now the pin has its own point, which wins over the location's (45, 6), while the title still
  // comes from the location.
  pins.scenePinPoint.setValue(common::GeoPoint{44, 7});
  selectedMapLocation().setValue(SelectedMapLocation{{45, 6}, "Col de la Croix"});
  marker = markerFromSelection();
  EXPECT_EQ(marker.point, (common::GeoPoint{44, 7}));
  EXPECT_EQ(marker.title, "Col de la Croix");

  pins.selectedPinKind.setValue(std::nullopt);
  EXPECT_EQ(markerFromSelection().source, MarkerPositionSource::selectedPoint);
  selectedMapLocation().setValue(std::nullopt);
  // With neither pin nor location, the camera target is the last resort.
  homeMapCamera().setCameraTarget(common::GeoPoint{1, 2});
  marker = markerFromSelection();
  EXPECT_EQ(marker.source, MarkerPositionSource::mapCenter);
  EXPECT_EQ(marker.point, (common::GeoPoint{1, 2}));
}

// No pin, location or camera target is set, so there is no point to offer and the editor must stay
// closed.
TEST_F(MarkerFromSelectionTest, WithoutAPointOnlyTheMapIsNotReady) {
  bool opened = false;
  orvane::testing::ScopedPortFill<MarkerEditorPort> editor(markerEditorPort, [&opened](auto& port) {
    port.openMarkerEditor = [&opened](QWidget*, common::GeoPoint, std::string, std::string,
                                      std::function<void()>) -> QCoro::Task<std::optional<SavedMarker>> {
      opened = true;
      // An empty result stands for an editor closed without saving.
      co_return std::nullopt;
    };
  });
  orvane::testing::runTask(addMarkerFromSelection(host));
  EXPECT_FALSE(opened);
}

TEST_F(MarkerFromSelectionTest, ASavedMarkerClearsTheSelection) {
  std::string source;
  orvane::testing::ScopedPortFill<MarkerEditorPort> editor(markerEditorPort, [&source](auto& port) {
    port.openMarkerEditor = [&source](QWidget*, common::GeoPoint, std::string, std::string from,
                                      std::function<void()>) -> QCoro::Task<std::optional<SavedMarker>> {
      source = from;
      // A returned marker counts as saved, and that is what allows the selection to be cleared
      // afterwards.
      co_return SavedMarker{.title = "Lookout"};
    };
  });
  selectedMapLocation().setValue(SelectedMapLocation{{45, 6}, "Lookout"});
  // A marker is selected beside the location, to show that saving clears the marker selection too.
  homeMapMarkerSelection().selectedMarkerId.setValue("m7");
  orvane::testing::runTask(addMarkerFromSelection(host));
  // The editor receives the source as text, so this also pins the name that the enum value is
  // turned into.
  EXPECT_EQ(source, "selectedPoint");
  EXPECT_FALSE(selectedMapLocation().value().has_value());
  EXPECT_FALSE(homeMapMarkerSelection().selectedMarkerId.value().has_value());
}

}  // namespace
}  // namespace orvane::map
