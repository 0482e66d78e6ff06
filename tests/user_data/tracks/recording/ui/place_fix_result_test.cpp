/*
 * Checks what the user gets from a finished measurement or a marked position. A measured place has
 * to travel from the result to the selected location and the camera while the open pages close; a
 * failure only has its message. Marking takes the recorder's last sample and ends in the user data
 * store, so that test runs a real recorder over a scripted location.
 */
#include "user_data/tracks/recording/ui/place_fix_result.h"

#include <gtest/gtest.h>

#include "l10n/generated/viviz_locales.h"
#include "map/regions/map_view_fixture.h"
#include "map/state/home_map_camera.h"
#include "map/surface/home_map_selection.h"
#include "platform/ui/page_route.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/recording/scripted_device_location.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/settled_track_index.h"

namespace orvane::user_data {
namespace {

class PlaceFixResultTest : public map::testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    // Selection and camera are shared by the whole process, so a value left by an earlier test has
    // to be cleared.
    map::selectedMapLocation().setValue(std::nullopt);
    // With no mover attached, a requested move stays pending, where the tests can read it.
    map::homeMapCamera().setCameraMover({});
  }
};

// Fixes the English wording for each reason, so that a swapped message, which would give the user
// the wrong advice, is noticed.
TEST_F(PlaceFixResultTest, EveryFailureReasonHasItsMessage) {
  const auto english = l10n::viviz::makeLocaleMessages("en");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::tooFewPoints),
            "This track is too short to find a center from.");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::notAround),
            "This walk doesn't go around anything — to find a center, walk at least most of the way around it.");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::notCircular),
            "This walk stops short of a full loop, and what there is isn't a circular path, so its center can't be "
            "worked out. Walking the loop all the way round would fix it.");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::degenerate),
            "This walk doubles back on itself rather than enclosing an area.");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::moved),
            "The phone moved while averaging, so these fixes are of a journey rather than a place. Stay still and "
            "try again.");
}

TEST_F(PlaceFixResultTest, AMeasuredPlaceBecomesTheSelectedLocation) {
  auto* page = new QWidget;
  // Opens a page above home, so that there is something for the result to close: two routes
  // before, one after.
  navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "tracks"}));
  settle();
  ASSERT_EQ(navigator->routes().size(), 2u);
  showPlaceFixResult(page, PlaceFix{47.25, 8.5}, "Center");
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u);  // back on the home page
  const auto selected = map::selectedMapLocation().value();
  ASSERT_TRUE(selected);
  EXPECT_DOUBLE_EQ(selected->point.latitude, 47.25);
  EXPECT_DOUBLE_EQ(selected->point.longitude, 8.5);
  EXPECT_EQ(selected->title, "Center");
  // A measured place is a fixed point: if it followed the device, the selection would drift away
  // from the result.
  EXPECT_FALSE(selected->isMyLocation);
  EXPECT_FALSE(selected->followMyLocation);
  const auto& move = map::homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(move);
  EXPECT_DOUBLE_EQ(move->target->latitude, 47.25);
}

TEST_F(PlaceFixResultTest, AFailureLeavesTheSelectionAlone) {
  showPlaceFixResult(home, PlaceFixFailure{PlaceFixFailureReason::moved}, "Center");
  settle();
  // The selection was cleared in SetUp, so empty means the failure did not touch it.
  EXPECT_FALSE(map::selectedMapLocation().value());
}

TEST_F(PlaceFixResultTest, MarkingSavesAMarkerAtTheLastSampleOnlyWhenThereIsOne) {
  ScriptedDeviceLocation location;
  SettledTrackIndex index(userDataSyncService());
  base::DateTime now = base::DateTime::utc(2024, 5, 3, 7);
  TrackRecorder recorder({.location = [&]() -> platform::services::DeviceLocation& { return location; },
                          .utcNow = [&] { return now; },
                          .wait = {},
                          .index = [&]() -> TrackIndex& { return index; },
                          .preferences = {}});
  UserDataStore* store = orvane::testing::runTask(userDataSyncService().getUserDataStore());
  const auto markers = [&] { return queryUserDataItems(*store, OrvaneUserDataKind::marker, 100); };
  // The store may already hold markers from elsewhere, so only the difference is checked.
  const auto before = markers().size();
  orvane::testing::runTask(markLastRecordedPosition(home, recorder));  // nothing recorded
  EXPECT_EQ(markers().size(), before);

  ASSERT_TRUE(orvane::testing::runTask(recorder.start(RecordActivity::walk)));
  // One sample is enough for a marker, although a track needs at least two.
  location.fix(47.1, 8.2, 5);
  orvane::testing::runTask(markLastRecordedPosition(home, recorder));
  const auto after = markers();
  ASSERT_EQ(after.size(), before + 1);
  bool found = false;
  // Searches by title and position, as the order in which the store returns its markers is not
  // relied on.
  for (const auto& item : after) {
    if (item.title == "Marker" && item.lat && std::abs(*item.lat - 47.1) < 1e-9 && std::abs(*item.lng - 8.2) < 1e-9) {
      found = true;
    }
  }
  EXPECT_TRUE(found);
  orvane::testing::runTask(recorder.discard());
}

}  // namespace
}  // namespace orvane::user_data
