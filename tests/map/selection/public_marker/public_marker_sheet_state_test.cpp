/*
 * Tests the public marker sheet's state with fetches that the test answers by hand. open() reads
 * the stored override at once and starts a fetch, which waits on a Completer kept in MarkerWorld.
 * Completing it and running the event loop lets the sheet take over the record, whose name and
 * height are then used for pinning a scene. Holding the answer back makes it possible to look at
 * the sheet before the result and to close it first.
 */
#include "map/selection/public_marker/public_marker_sheet_state.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::OnlineMarkerDetails;
using orvane::testing::runTask;

// Sets no coordinates, so a pinned position can be traced to the point given to create and not to
// the fetched record.
OnlineMarkerDetails hut(int iconId) {
  OnlineMarkerDetails details;
  details.marker.objectId = "mk1";
  details.marker.name = "Hut";
  details.marker.iconId = iconId;
  details.authorName = "hiroko";
  return details;
}

// Fetches that wait until the test answers them, and a stored override table.
struct MarkerWorld {
  std::vector<std::string> fetched;
  // One entry per fetch in call order; tests answer the first through pending[0].
  std::vector<platform::Completer<std::optional<OnlineMarkerDetails>>> pending;
  std::map<std::string, user_data::MarkerOverride> overrides;

  PublicMarkerServices services() {
    PublicMarkerServices s;
    s.fetchMarker = [this](std::string id) -> QCoro::Task<std::optional<OnlineMarkerDetails>> {
      fetched.push_back(id);
      platform::Completer<std::optional<OnlineMarkerDetails>> answer;
      // The stored copy and the local one share a single answer, so completing the copy resumes
      // the coroutine waiting below. It must be stored before the wait, or the test could not
      // reach it.
      pending.push_back(answer);
      co_return co_await answer;
    };
    s.loadOverride = [this](const std::string& id) -> std::optional<user_data::MarkerOverride> {
      const auto found = overrides.find(id);
      if (found == overrides.end()) return std::nullopt;
      return found->second;
    };
    return s;
  }
};

TEST(PublicMarkerSheetState, OpeningLoadsTheOverrideAndTheAuthor) {
  MarkerWorld world;
  user_data::MarkerOverride hidden;
  hidden.hidden = true;
  world.overrides["mk1"] = hidden;
  auto sheet = PublicMarkerSheetState::create("mk1", "Hut", common::GeoPoint{46, 8}, world.services());
  sheet->open();
  EXPECT_TRUE(sheet->overrideHasEffect());
  // Stops the test here if no fetch was started, because pending[0] is used below.
  ASSERT_EQ(world.pending.size(), 1u);
  // The icon code comes from the fetched record, so it is unknown until the answer arrives.
  EXPECT_FALSE(sheet->onlineMarkerIconCode());
  world.pending[0].complete(hut(200));
  // The waiting coroutine continues through the event loop, so the author has to be awaited and
  // not read straight after complete.
  orvane::testing::runLoopUntil([&] { return sheet->authorName().has_value(); });
  EXPECT_EQ(sheet->authorName(), "hiroko");
  EXPECT_EQ(sheet->onlineMarkerIconCode(), 200);

  // The sheet keeps the override it has read; a change in the store shows after loadMarkerOverride
  // is called again.
  world.overrides.clear();
  sheet->loadMarkerOverride();
  EXPECT_FALSE(sheet->overrideHasEffect()) << "read again after the override sheet closed";
}

TEST(PublicMarkerSheetState, AResultAfterClosingIsDropped) {
  MarkerWorld world;
  auto sheet = PublicMarkerSheetState::create("mk1", "Hut", common::GeoPoint{46, 8}, world.services());
  sheet->open();
  sheet->close();
  world.pending[0].complete(hut(150));
  // The condition is never true, so the loop runs for the full 20 ms and gives the late answer
  // time to arrive and be ignored.
  orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(20));
  EXPECT_FALSE(sheet->markerRecord());
  EXPECT_FALSE(sheet->authorName());
}

TEST(PublicMarkerSheetState, WithoutAnIdNothingIsFetched) {
  MarkerWorld world;
  auto sheet = PublicMarkerSheetState::create(std::string(), "Marker", std::nullopt, world.services());
  sheet->open();
  EXPECT_TRUE(world.fetched.empty());
  // Asking directly yields an empty result too, so the guard lies in the fetch itself and not just
  // in open().
  EXPECT_FALSE(runTask(sheet->fetchPublicMarker()));
  EXPECT_FALSE(sheet->onlineMarkerIconCode());
  sheet->pinSceneFromMarker();  // no point: nothing happens
}

TEST(PublicMarkerSheetState, PinningTheSceneTakesTheMarkersHeight) {
  struct Case {
    std::optional<double> height;
    std::optional<double> expected;
  };
  // A height within range is taken as it is; 12000 is cut to the upper bound of 10000.
  const std::vector<Case> cases = {{25.0, 25.0}, {12000.0, 10000.0}};
  for (const Case& c : cases) {
    MarkerWorld world;
    auto sheet = PublicMarkerSheetState::create("mk1", "Hut", common::GeoPoint{46.5, 8.25}, world.services());
    sheet->open();
    OnlineMarkerDetails tower = hut(305);
    tower.marker.name = "Tower";
    tower.marker.height = c.height;
    world.pending[0].complete(tower);
    // Pinning takes the name and height from the record, so the record has to be there first.
    orvane::testing::runLoopUntil([&] { return sheet->markerRecord().has_value(); });
    // The scene height is shared state that outlives the sheet. Clearing it keeps the first case's
    // value from leaking into the second.
    saveSceneHeight(std::nullopt);
    sheet->pinSceneFromMarker();
    EXPECT_EQ(scenePinLocation().value(), (common::GeoPoint{46.5, 8.25}));
    // The label is the fetched name, not the "Hut" the sheet was opened with.
    EXPECT_EQ(sceneLabel().value(), "Tower");
    EXPECT_EQ(sceneHeight().value(), c.expected);
  }
}

}  // namespace
}  // namespace orvane::map
