#include <gtest/gtest.h>

#include "layers_fixture.h"
#include "user_data/server_markers/override_origin_marks.h"

namespace orvane::map {
namespace {

class HomeMapSelectionTest : public testing::LayersWindowTest {};

TEST_F(HomeMapSelectionTest, ClearingNothingNotifiesNobody) {
  HomeMapMarkerSelection& selection = homeMapMarkerSelection();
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
  HomeMapController& controller = HomeMapController::instance();
  setCameraCaptureZoneKey("zone-1");
  controller.setOverlayShapes(kCameraCaptureZoneOwner, {}, {MapPolygon{.id = "zone"}});
  controller.putMarker(MapMarker{.id = user_data::kOverrideOriginMarkerId});
  selectedMapLocation().setValue(SelectedMapLocation{{1, 2}, "Selected point"});

  clearMapSelection();
  EXPECT_FALSE(selection.selectedMarkerId.value());
  EXPECT_FALSE(selection.selectedPlanShotId.value());
  EXPECT_TRUE(selection.multiSelectedMarkerIds.value().empty());
  EXPECT_FALSE(selection.selectedPlacedModelId.value());
  EXPECT_TRUE(selection.pendingModelPositions.value().empty());
  EXPECT_TRUE(cameraCaptureZoneKey().empty());
  EXPECT_FALSE(controller.overlayShapes().contains(kCameraCaptureZoneOwner));
  EXPECT_FALSE(controller.markers().contains(user_data::kOverrideOriginMarkerId));
  EXPECT_TRUE(selectedMapLocation().value().has_value()) << "the selected location is not a marker selection";
}

TEST_F(HomeMapSelectionTest, DismissingTheFloatingPanelAnswersWhetherOneWasShown) {
  setMapPopupOverlay(host->insert(new QWidget));
  EXPECT_TRUE(mapPopupOverlayShown());
  EXPECT_TRUE(dismissMapPopupOverlay());
  EXPECT_FALSE(dismissMapPopupOverlay());
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(HomeMapSelectionTest, ANewFloatingPanelReplacesTheOpenOne) {
  setMapPopupOverlay(host->insert(new QWidget));
  platform::ui::OverlayEntry second = host->insert(new QWidget);
  setMapPopupOverlay(second);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_TRUE(host->entries().front() == second);
  dismissOverlayFlow();
  EXPECT_TRUE(mapPopupOverlayShown()) << "an overlay flow is not the floating panel";
}

}  // namespace
}  // namespace orvane::map
