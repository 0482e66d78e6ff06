/*
 * Checks what happens to the shared selection state and to the map camera when a stored marker is
 * focused by its id or a search hit is activated. The selection objects outlive a test, so the
 * fixture clears both the marker selection and the selected location before and after the body.
 * Markers go into the user data store through saveMarker, and the sid it returns is what the
 * focusing calls look up. Where camera moves matter, a recording view is attached to the camera
 * and must be detached before that local view goes out of scope.
 */
#include "map/pins/map_focus.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "map/surface/home_map_selection.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

class MapFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeMapSelectionForTesting();
    selectedMapLocation().setValue(std::nullopt);
    // The store is borrowed from the sync service, not owned here. The assertion after it is
    // fatal, so without a store the test body is skipped instead of dereferencing null.
    store = runTask(user_data::userDataSyncService().getUserDataStore());
    ASSERT_TRUE(store);
  }
  void TearDown() override {
    resetHomeMapSelectionForTesting();
    selectedMapLocation().setValue(std::nullopt);
  }
  // Writes the JSON as a new marker and returns the sid the store gave it. TearDown does not
  // remove the marker, so tests refer to their markers by this sid and not by title.
  std::string saveMarker(const char* json) {
    return user_data::writeUserDataItem(*store, json, user_data::OrvaneUserDataKind::marker, std::nullopt, std::nullopt)
        .sid;
  }
  user_data::UserDataStore* store = nullptr;
};

TEST_F(MapFocus, AStoredMarkerBecomesTheSelection) {
  const std::string sid = saveMarker(R"({"title":" Lookout ","lat":46.5,"lng":7.9,"icon":3,"width":"40"})");
  // An online marker and a multi-selection are set beforehand, so the last two expectations prove
  // that focusing clears them and does not merely find them empty.
  homeMapMarkerSelection().selectedServerMarkerId.setValue("online-1");
  homeMapMarkerSelection().multiSelectedMarkerIds.setValue({"a", "b"});
  runTask(focusMarkerOnMap(sid));
  ASSERT_TRUE(selectedMapLocation().value());
  EXPECT_EQ(selectedMapLocation().value()->point, (common::GeoPoint{46.5, 7.9}));
  EXPECT_EQ(homeMapMarkerSelection().selectedMarkerId.value(), sid);
  EXPECT_FALSE(homeMapMarkerSelection().selectedServerMarkerId.value());
  EXPECT_TRUE(homeMapMarkerSelection().multiSelectedMarkerIds.value().empty());
}

TEST_F(MapFocus, MissingOrDeletedMarkersChangeNoSelection) {
  const std::string sid = saveMarker(R"({"title":"Gone","lat":46.5,"lng":7.9})");
  // Three ways to have nothing to focus: this marker has coordinates but is deleted, the next is
  // stored without coordinates, and the last id in the loop was never stored.
  user_data::markUserDataItemDeleted(*store, user_data::OrvaneUserDataKind::marker, sid, std::nullopt);
  const std::string nowhere = saveMarker(R"({"title":"Nowhere"})");
  homeMapMarkerSelection().selectedServerMarkerId.setValue("online-1");
  for (const std::string& id : {sid, nowhere, std::string("no-such-marker")}) {
    // Asking to fly makes no difference to the outcome: with no usable marker the call returns
    // before it touches the selection.
    runTask(focusMarkerOnMap(id, /*fly=*/true));
    EXPECT_FALSE(selectedMapLocation().value()) << id;
    EXPECT_FALSE(homeMapMarkerSelection().selectedMarkerId.value()) << id;
    // The earlier online selection has to survive, so the old selection may be cleared just when
    // there is a new one to put in its place.
    EXPECT_EQ(homeMapMarkerSelection().selectedServerMarkerId.value(), "online-1") << id;
  }
}

// A view standing at a zoom, recording the moves it is asked for.
class ZoomedView : public MapEngineView {
 public:
  explicit ZoomedView(double zoom) : zoom_(zoom) {}
  std::optional<common::GeoPoint> cameraTarget() const override { return common::GeoPoint{45, 6}; }
  std::optional<double> cameraZoom() const override { return zoom_; }
  void moveCamera(const HomeMapCamera::CameraMove& move) override { moves.push_back(move); }
  // There is no screen position to give; the tests using this view look at recorded moves alone.
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override {
    co_return std::nullopt;
  }
  void resetCameraOrientation() override {}
  std::vector<HomeMapCamera::CameraMove> moves;

 private:
  double zoom_;
};

// The point is fixed at 46.6, 8.1, the same as the "Hut" marker stored below, so a local hit and
// its stored marker agree on the target.
user_data::MarkerSearchHit searchHit(user_data::HomeMapMarkerSearchSource source, std::string id, std::string name) {
  user_data::MarkerSearchHit hit;
  hit.source = source;
  hit.id = std::move(id);
  hit.name = std::move(name);
  hit.latitude = 46.6;
  hit.longitude = 8.1;
  return hit;
}

TEST_F(MapFocus, SearchHitsOfMarkersFlyThereUpClose) {
  using Source = user_data::HomeMapMarkerSearchSource;
  const std::string sid = saveMarker(R"({"title":"Hut","lat":46.6,"lng":8.1})");
  struct Case {
    Source source;
    double zoom;
    double expectedZoom;
  };
  // The expected zoom is the larger of the current one and 19: 15 and 12 are raised to 19, while
  // 20 stays 20 so that a user who is already closer is not pulled back out.
  for (const Case& c : {Case{Source::local, 15, 19}, Case{Source::local, 20, 20}, Case{Source::parse, 12, 19}}) {
    // The cases share the global selection, so it is cleared again here; otherwise the parse case
    // would still see the marker selected by the local ones.
    resetHomeMapSelectionForTesting();
    selectedMapLocation().setValue(std::nullopt);
    ZoomedView view(c.zoom);
    homeMapCamera().attachMapView(view);
    bool planOpened = false;
    runTask(activateMarkerSearchHit(nullptr, searchHit(c.source, c.source == Source::local ? sid : "shared-7", "Hut"),
                                    [&](std::string) -> QCoro::Task<bool> {
                                      planOpened = true;
                                      co_return true;
                                    }));
    // Detached before the expectations, because the fatal assertions below leave the function
    // early and would otherwise leave the camera pointing at a destroyed view.
    homeMapCamera().detachMapView(view);
    EXPECT_FALSE(planOpened);
    ASSERT_EQ(view.moves.size(), 1u) << c.zoom;
    EXPECT_EQ(view.moves[0].target, (common::GeoPoint{46.6, 8.1}));
    EXPECT_EQ(view.moves[0].zoom, c.expectedZoom) << c.zoom;
    ASSERT_TRUE(selectedMapLocation().value());
    EXPECT_EQ(selectedMapLocation().value()->point, (common::GeoPoint{46.6, 8.1}));
    if (c.source == Source::local) {
      EXPECT_EQ(homeMapMarkerSelection().selectedMarkerId.value(), sid);
    } else {
      EXPECT_FALSE(homeMapMarkerSelection().selectedMarkerId.value()) << "a shared place is no marker of the user's";
    }
  }
}

TEST_F(MapFocus, APlanSearchHitOpensThePlanAndLeavesTheMap) {
  ZoomedView view(14);
  homeMapCamera().attachMapView(view);
  std::vector<std::string> opened;
  const auto opener = [&](std::string sid) -> QCoro::Task<bool> {
    opened.push_back(sid);
    co_return true;
  };
  QWidget home;
  runTask(activateMarkerSearchHit(&home, searchHit(user_data::HomeMapMarkerSearchSource::plan, "plan-3", "Dawn"),
                                  opener));
  // Without an opener the plan stays closed and nothing fails.
  runTask(activateMarkerSearchHit(&home, searchHit(user_data::HomeMapMarkerSearchSource::plan, "plan-4", "Dusk"), {}));
  homeMapCamera().detachMapView(view);
  // The second activation passed an empty function, so plan-4 is absent from the list.
  EXPECT_EQ(opened, (std::vector<std::string>{"plan-3"}));
  // The plan hits carry coordinates too, since searchHit fills them in, yet neither the camera nor
  // the selected location may react to them.
  EXPECT_TRUE(view.moves.empty());
  EXPECT_FALSE(selectedMapLocation().value());
}

}  // namespace
}  // namespace orvane::map
