/*
 * Checks how the ground elevation under the camera is chosen from saved elevations and map
 * markers, and what is published for it. The results live in two process-wide states, one for the
 * ground and one for the home map camera, which the fixture resets around each test. Tests pass
 * resolveCameraGroundWith their own search coroutines, with answers that are fixed or held back,
 * run it and read those states; hooks are filled in where a height question or an automatic lookup
 * is needed. The last test works without the fixture and checks the database query for nearby
 * rows.
 */
#include "user_data/camera_elevation/camera_ground_resolution.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/terrain/camera_pin_ground_state.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera_values.h"
#include "platform/core/app_directories.h"
#include "platform/core/completer.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/camera_elevation/ports.h"

namespace orvane::user_data {
namespace {

using common::CameraPinGroundState;
using common::GeoPoint;
using testing::runTask;
using Markers = std::vector<GroundMarkerCandidate>;
using SavedList = std::vector<CameraElevationMatch>;

const GeoPoint kCamera{47.1, 8.2};

// Searches that answer fixed lists at once.
CameraGroundSearches fixedSearches(SavedList saved, Markers markers) {
  // Both lambdas hold their own copy of the list, so the searches stay usable after the parameters
  // are gone.
  return {.savedElevations = [saved](int, GeoPoint) -> QCoro::Task<SavedList> { co_return saved; },
          .groundMarkers = [markers](int, GeoPoint) -> QCoro::Task<std::optional<Markers>> { co_return markers; }};
}

class CameraGroundResolution : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  // The states outlive a test, so leftovers would reach the next one. Tests that loop over cases
  // call this too, before each case. The start is a pin at kCamera, 1.5 m high on a surface of 0,
  // with no ground, no applied elevation and no linked marker.
  static void reset() {
    auto& ground = CameraPinGroundState::instance();
    ground.cameraGroundElevationOverride.setValue(std::nullopt);
    ground.appliedCameraElevation.setValue(std::nullopt);
    ground.cameraMarkerLink.setValue(std::nullopt);
    ground.explicitGroundElevationSet = false;
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(kCamera);
    camera.cameraHeightM.setValue(1.5);
    camera.cameraSurfaceHeightM.setValue(0);
  }

  static CameraPinGroundState& ground() { return CameraPinGroundState::instance(); }
  static map::HomeMapCameraState& camera() { return map::homeMapCameraState(); }
  // Connects the code under test to the same camera state that camera() returns, so the tests can
  // read back the heights it sets. As a member it is filled before SetUp and lasts until after
  // TearDown.
  testing::ScopedPortFill<HomeMapCameraValuesPort> cameraValues{
      homeMapCameraValuesPort, [](HomeMapCameraValuesPort& p) { p = map::homeMapCameraValuesServices(); }};
};

TEST_F(CameraGroundResolution, TheNearestSourceDecidesTheGround) {
  const CameraElevationMatch saved20{.elevation = 512, .radius = 30, .distance = 20};
  // The bool tells an elevation above sea level (true) from a height counted from the ground
  // (false). The first can serve as the ground value, 530 here; the second says nothing about the
  // ground's elevation.
  const GroundMarkerCandidate seaLevelAt5{"Tower", 530, true, 5};
  const GroundMarkerCandidate groundAt5{"Shed", 4, false, 5};
  struct Case {
    const char* name;
    SavedList saved;
    Markers markers;
    // State before the run. It matters when nothing is found: an explicit ground is kept, another
    // one is cleared.
    bool explicitBefore;
    std::optional<double> groundBefore;
    std::optional<double> expectedGround;
    std::optional<CameraElevationMatch> expectedApplied;
    std::optional<GroundMarkerCandidate> expectedMarker;
  };
  // The smaller distance wins. The marker at 5 beats the saved elevation at 20 and gives 530; the
  // marker at 25 loses to it, so 512 replaces even the explicit 99. The winner is published as
  // applied elevation or as linked marker, and the other of the two stays empty.
  const std::vector<Case> cases{
      {"a nearer sea-level marker wins", {saved20}, {seaLevelAt5}, false, std::nullopt, 530, std::nullopt, seaLevelAt5},
      {"a nearer saved elevation wins", {saved20}, {GroundMarkerCandidate{"Far", 600, true, 25}}, true, 99, 512, saved20,
       std::nullopt},
      {"a marker from the ground clears the ground", {}, {groundAt5}, false, 400, std::nullopt, std::nullopt,
       groundAt5},
      {"nothing found keeps an explicit ground", {}, {}, true, 444, 444, std::nullopt, std::nullopt},
      {"nothing found clears a ground that was not explicit", {}, {}, false, 444, std::nullopt, std::nullopt,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    ground().explicitGroundElevationSet = c.explicitBefore;
    ground().cameraGroundElevationOverride.setValue(c.groundBefore);
    // The false is keepHeight. It has no effect on these cases, since saved20 carries neither a
    // height nor a surface height.
    runTask(resolveCameraGroundWith(fixedSearches(c.saved, c.markers), false));
    EXPECT_EQ(ground().cameraGroundElevationOverride.value(), c.expectedGround);
    EXPECT_EQ(ground().appliedCameraElevation.value(), c.expectedApplied);
    EXPECT_EQ(ground().cameraMarkerLink.value(), c.expectedMarker);
  }
}

TEST_F(CameraGroundResolution, ASavedElevationSetsTheCameraOnItsSurfaceUnlessTheHeightIsKept) {
  const CameraElevationMatch deck{.elevation = 300, .radius = 30, .distance = 3, .surfaceHeight = 12};
  for (const bool keepHeight : {false, true}) {
    SCOPED_TRACE(keepHeight);
    reset();
    camera().cameraHeightM.setValue(15);
    camera().cameraSurfaceHeightM.setValue(2);
    runTask(resolveCameraGroundWith(fixedSearches({deck}, {}), keepHeight));
    EXPECT_EQ(ground().cameraGroundElevationOverride.value(), 300);
    // A ground from a saved elevation does not count as explicit, so a later move that finds
    // nothing may clear it.
    EXPECT_FALSE(ground().explicitGroundElevationSet);
    // The camera stood 15 - 2 = 13 m above its old surface. On the new surface of 12 m that makes
    // 12 + 13 = 25. With keepHeight, both the height and the surface stay as they were.
    EXPECT_EQ(camera().cameraHeightM.value(), keepHeight ? 15 : 25);
    EXPECT_EQ(camera().cameraSurfaceHeightM.value(), keepHeight ? 2 : 12);
  }
}

TEST_F(CameraGroundResolution, ARecordedHeightIsProposedAndAppliedOnlyWhenAccepted) {
  const CameraElevationMatch tripod{.elevation = 300, .radius = 30, .distance = 3, .height = 20};
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    reset();
    camera().cameraHeightM.setValue(3);
    // Declared before the hooks that refer to it, so it is destroyed after them.
    std::vector<std::pair<double, double>> asked;
    testing::ScopedPortFill hooks(cameraGroundHooksPort, [&](CameraGroundHooksPort& p) {
      p.confirmCameraHeight = [&asked, accept](double proposed, double current) -> QCoro::Task<bool> {
        asked.emplace_back(proposed, current);
        co_return accept;
      };
    });
    runTask(resolveCameraGroundWith(fixedSearches({tripod}, {}), false));
    // One question per run, with the recorded height first and the current one second.
    EXPECT_EQ(asked, (std::vector<std::pair<double, double>>{{20, 3}}));
    EXPECT_EQ(camera().cameraHeightM.value(), accept ? 20 : 3);
    // Accepting lifts the surface and keeps the camera's distance to it: it stood 3 - 0 = 3 m
    // above the surface, so a height of 20 gives a surface of 20 - 3 = 17. Declining leaves 3 and
    // 0.
    EXPECT_EQ(camera().cameraSurfaceHeightM.value(), accept ? 17 : 0);
  }
}

TEST_F(CameraGroundResolution, OnlyTheLatestOfTwoQuickMovesPublishes) {
  platform::Completer<SavedList> firstAnswer;
  int calls = 0;
  CameraGroundSearches searches{
      .savedElevations = [&](int, GeoPoint) -> QCoro::Task<SavedList> {
        // The first search waits for the test, later ones answer directly, so the second
        // resolution can overtake the first.
        if (++calls == 1) co_return co_await firstAnswer;
        co_return SavedList{CameraElevationMatch{.elevation = 222, .radius = 30, .distance = 1}};
      },
      .groundMarkers = [](int, GeoPoint) -> QCoro::Task<std::optional<Markers>> { co_return Markers{}; }};
  // Runs up to the pending search and stays there while the pin moves and the second resolution
  // finishes.
  auto first = resolveCameraGroundWith(searches, true);
  camera().cameraPinPoint.setValue(GeoPoint{47.2, 8.3});
  runTask(resolveCameraGroundWith(searches, true));
  // The old answer arrives after 222 has been published. If the first resolution did not notice
  // that it is outdated, it would put 111 in its place.
  firstAnswer.complete(SavedList{CameraElevationMatch{.elevation = 111, .radius = 30, .distance = 1}});
  runTask(std::move(first));
  EXPECT_EQ(ground().cameraGroundElevationOverride.value(), 222);
  ASSERT_TRUE(ground().appliedCameraElevation.value());
  EXPECT_EQ(ground().appliedCameraElevation.value()->elevation, 222);
}

TEST_F(CameraGroundResolution, WithoutACameraPinTheGroundIsCleared) {
  ground().explicitGroundElevationSet = true;
  ground().cameraGroundElevationOverride.setValue(10);
  ground().appliedCameraElevation.setValue(CameraElevationMatch{.elevation = 10, .radius = 5});
  camera().cameraPinPoint.setValue(std::nullopt);
  bool searched = false;
  // groundMarkers has no function to call, so the resolution must end before it gets to the
  // searches.
  CameraGroundSearches searches{.savedElevations = [&](int, GeoPoint) -> QCoro::Task<SavedList> {
                                  searched = true;
                                  co_return SavedList{};
                                },
                                .groundMarkers = {}};
  runTask(resolveCameraGroundWith(searches, false));
  EXPECT_FALSE(searched);
  // Without a pin even an explicit ground goes, unlike the case where a pin is set and the
  // searches find nothing.
  EXPECT_FALSE(ground().explicitGroundElevationSet);
  EXPECT_EQ(ground().cameraGroundElevationOverride.value(), std::nullopt);
  EXPECT_EQ(ground().appliedCameraElevation.value(), std::nullopt);
}

TEST_F(CameraGroundResolution, TheAutomaticLookupFillsTheGroundOnlyWhileNothingElseTookCharge) {
  platform::Completer<std::optional<double>> lookupAnswer;
  testing::ScopedPortFill hooks(cameraGroundHooksPort, [&](CameraGroundHooksPort& p) {
    p.autoGroundLookup = [&](GeoPoint) -> QCoro::Task<std::optional<double>> { co_return co_await lookupAnswer; };
  });
  // Returns while the lookup is still unanswered: the resolution does not wait for it, and the
  // value arrives later through the event loop.
  runTask(resolveCameraGroundWith(fixedSearches({}, {}), false));
  lookupAnswer.complete(std::optional<double>(777));
  ASSERT_TRUE(testing::runLoopUntil([&] { return ground().cameraGroundElevationOverride.value().has_value(); }));
  EXPECT_EQ(ground().cameraGroundElevationOverride.value(), 777);

  // A later lookup whose resolution was overtaken by an explicit value publishes nothing.
  platform::Completer<std::optional<double>> lateAnswer;
  // Laid over the first fill. Locals are destroyed in reverse order, so this one is undone first.
  testing::ScopedPortFill lateHooks(cameraGroundHooksPort, [&](CameraGroundHooksPort& p) {
    p.autoGroundLookup = [&](GeoPoint) -> QCoro::Task<std::optional<double>> { co_return co_await lateAnswer; };
  });
  runTask(resolveCameraGroundWith(fixedSearches({}, {}), false));
  // Must happen before the answer is completed, so that the lookup finds an explicit ground when
  // it resumes.
  ground().explicitGroundElevationSet = true;
  ground().cameraGroundElevationOverride.setValue(5);
  lateAnswer.complete(std::optional<double>(888));
  // The condition is never true, so the loop runs for the full 20 ms. That gives a wrong write of
  // 888 time to show; without the wait the check could pass before the answer is delivered.
  testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(20));
  EXPECT_EQ(ground().cameraGroundElevationOverride.value(), 5);
}

TEST(SavedElevationsAround, KeepsRowsWhoseRadiusReachesTheCameraNewestFirst) {
  const auto store = openCameraElevationStoreAt(platform::temporaryDirectory() / "ground" / "camera.db");
  ASSERT_TRUE(store);
  SQLite::Statement insert(store->connection(),
                           "INSERT INTO camera_elevations (lat, lng, elevation, radius, height, updatedAt, sid, "
                           "surfaceHeight) VALUES (?, ?, ?, ?, ?, ?, ?, ?);");
  struct Row {
    double lat, lng, elevation, radius;
    std::optional<double> height;
    std::int64_t updatedAt;
    const char* sid;
  };
  // 0.0001 degrees of latitude is about 11 m.
  const std::vector<Row> rows{{47.1001, 8.2, 100, 30, 1.8, 10, "a", },   // 11 m, inside
                              {47.1002, 8.2, 200, 15, std::nullopt, 30, "b"},  // 22 m, beyond its radius
                              {47.1, 8.2005, 300, 60, std::nullopt, 20, "c"},  // 38 m, inside
                              {47.102, 8.2, 400, 5000, std::nullopt, 40, "d"}};  // outside the box
  for (const auto& row : rows) {
    // SQLite refuses new bindings on a statement that has run until it is reset.
    insert.reset();
    insert.bind(1, row.lat);
    insert.bind(2, row.lng);
    insert.bind(3, row.elevation);
    insert.bind(4, row.radius);
    // A reset keeps the old bindings, so a missing height is bound as NULL; otherwise row b would
    // take over the 1.8 of row a.
    if (row.height) insert.bind(5, *row.height); else insert.bind(5);
    insert.bind(6, static_cast<int64_t>(row.updatedAt));
    insert.bind(7, row.sid);
    insert.bind(8);
    insert.exec();
  }
  const auto found = listCameraElevationsNear(*store, kCamera);
  // Row d is the newest and its radius of 5000 would reach the camera from about 220 m, yet the
  // search box leaves it out.
  ASSERT_EQ(found.size(), 2u);
  // Row c (updatedAt 20) comes before row a (10) although a is nearer: the order follows the time,
  // not the distance.
  EXPECT_EQ(found[0].elevation, 300);
  // Degrees of longitude shrink with the cosine of the latitude: 0.0005 degrees are about 55.6 m
  // at the equator and 55.6 * 0.68 = 38 m at 47.1 north.
  EXPECT_NEAR(found[0].distance, 38, 1);
  EXPECT_EQ(found[1].elevation, 100);
  EXPECT_EQ(found[1].height, 1.8);
  EXPECT_EQ(found[1].surfaceHeight, std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
