/*
 * Tests which building areas and outlines are found for a map box, from a local store, a remote
 * backend and building footprints. The fixture puts its own store and backend into a global port
 * and drives the remote cache with a settable clock. Remote answers are cached per box: a box
 * inside a recent answer is served from it, and a failed request falls back to what is cached. The
 * port, the clock and the cache outlive a single test, so they are set up before and put back
 * after each one.
 */
#include "common/terrain/building_area_queries.h"
#include "common/terrain/ports.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;

// Builds an open ring of four corners from the south-west one, with the side in degrees. The id
// comes from that corner alone, so two squares at the same place share it.
BuildingOutline squareOutline(double south, double west, double side) {
  BuildingOutline outline;
  outline.id = "o" + std::to_string(south) + "_" + std::to_string(west);
  outline.outlinePoints = {{south, west}, {south + side, west}, {south + side, west + side}, {south, west + side}};
  return outline;
}

BuildingArea area(std::string id, BuildingAreaStatus status, std::vector<BuildingOutline> outlines,
                  std::optional<std::string> serverId = std::nullopt, bool dirty = false) {
  return {.id = std::move(id),
          .status = status,
          .dirty = dirty,
          .serverObjectId = std::move(serverId),
          .outlines = std::move(outlines)};
}

std::vector<std::string> idsOf(const std::vector<BuildingArea>& areas) {
  std::vector<std::string> ids;
  for (const auto& a : areas) ids.push_back(a.id);
  return ids;
}

class TestAreaStore : public BuildingAreaStoreView {
 public:
  // Counts the calls, so a test can tell that the store was loaded before its areas were read.
  QCoro::Task<> ensureLoaded() override {
    ++loads;
    co_return;
  }
  std::vector<BuildingArea> areas() const override { return stored; }
  BuildingArea currentDraft() const override { return draft; }

  std::vector<BuildingArea> stored;
  BuildingArea draft{
      .id = "drafts", .status = BuildingAreaStatus::draft, .dirty = false, .serverObjectId = {}, .outlines = {}};
  int loads = 0;
};

// A store and a backend query for building areas, and a clock for the remote cache.
class BuildingAreaQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cache is shared by the whole process, so answers left from earlier work could otherwise
    // satisfy a fetch that should reach the backend.
    clearRemoteBuildingAreaCache();
    TerrainBuildingAreasPort areas;
    // Reads the fixture's pointer at call time, so a test can set store to null later to act out a
    // missing store.
    areas.buildingAreaStore = [this]() -> std::shared_ptr<BuildingAreaStoreView> { return store; };
    areas.remoteAreasInBox = [this](GeoBox box) -> QCoro::Task<std::vector<BuildingArea>> {
      // Logged before the possible throw, so failed requests count as asked too.
      asked.push_back(box);
      if (failRemote) throw std::runtime_error("backend unreachable");
      co_return std::vector<BuildingArea>(remote);
    };
    // Keeps the port's former content so that TearDown can put it back.
    previous = terrainBuildingAreasPort.exchange(areas);
    setRemoteAreaCacheClockForTesting([this] { return clock; });
  }
  void TearDown() override {
    // The callbacks in the port and the clock capture this fixture, so both must be replaced
    // before it is destroyed.
    terrainBuildingAreasPort.exchange(std::move(previous));
    setRemoteAreaCacheClockForTesting({});
    clearRemoteBuildingAreaCache();
  }

  std::shared_ptr<TestAreaStore> store = std::make_shared<TestAreaStore>();
  std::vector<BuildingArea> remote;
  bool failRemote = false;
  std::vector<GeoBox> asked;
  base::DateTime clock = base::DateTime::utc(2024, 5, 1, 12);
  std::optional<TerrainBuildingAreasPort> previous;
};

// South, west, north, east in degrees.
const GeoBox kBox{46.0, 7.0, 46.01, 7.01};

TEST_F(BuildingAreaQueriesTest, DirtyAreasAreUploadedAreasChangedInTheBox) {
  // Each row but "changed" fails one condition: it is a draft, is not dirty, starts at 46.01 on
  // the box's northern edge and so merely touches it, or has no outlines.
  store->stored = {
      area("draft", BuildingAreaStatus::draft, {squareOutline(46.002, 7.002, 0.001)}, {}, true),
      area("changed", BuildingAreaStatus::approved, {squareOutline(46.002, 7.002, 0.001)}, {}, true),
      area("clean", BuildingAreaStatus::pending, {squareOutline(46.002, 7.002, 0.001)}),
      area("touching", BuildingAreaStatus::pending, {squareOutline(46.01, 7.002, 0.001)}, {}, true),
      area("empty", BuildingAreaStatus::approved, {}, {}, true),
  };
  EXPECT_EQ(idsOf(dirtyBuildingAreasInBox(kBox)), std::vector<std::string>{"changed"});
}

TEST_F(BuildingAreaQueriesTest, DraftOutlinesByPlacedCentroid) {
  BuildingOutline inside = squareOutline(46.002, 7.002, 0.001);
  BuildingOutline excluded = inside;
  excluded.excluded = true;
  BuildingOutline movedOut = inside;
  movedOut.northOffset = 1200;  // about 0.011 degrees north, out of the box
  // Its centre lies at 45.9996, just south of the box. The 100 m offset adds about 0.0009 degrees
  // and brings it to about 46.0005, inside. So the centre is judged after the offset is applied.
  BuildingOutline movedIn = squareOutline(45.9995, 7.002, 0.0002);
  movedIn.northOffset = 100;
  // Two of the four are expected back, in their stored order. The excluded one is left out
  // although it lies inside the box.
  store->draft.outlines = {inside, excluded, movedOut, movedIn};
  const auto outlines = draftOutlinesInBox(kBox);
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0], inside);
  EXPECT_EQ(outlines[1], movedIn);

  store = nullptr;
  EXPECT_THROW(draftOutlinesInBox(kBox), std::runtime_error);
}

TEST_F(BuildingAreaQueriesTest, OverpassBuildingsBecomeOutlinesWithTheirHeightSource) {
  const std::vector<OutlinePoint> ring = {{46.002, 7.002}, {46.003, 7.002}, {46.003, 7.003}, {46.002, 7.003}};
  std::vector<OutlinePoint> closed = ring;
  closed.push_back(ring.front());
  // A triangle whose last point repeats the first has four points in all, which is the limit case
  // for dropping the closing point.
  const std::vector<OutlinePoint> triangle = {{46.002, 7.002}, {46.003, 7.002}, {46.002, 7.003}, {46.002, 7.002}};
  const std::vector<OsmBuildingFootprint> buildings = {
      {.outlinePoints = closed, .height = 12.5, .levels = std::nullopt},
      {.outlinePoints = triangle, .height = std::nullopt, .levels = 2.6},
      {.outlinePoints = ring, .height = std::nullopt, .levels = std::nullopt},
      {.outlinePoints = {{47, 8}, {47.001, 8}, {47.001, 8.001}}, .height = 3.0, .levels = std::nullopt},
  };

  const auto outlines = outlinesFromOverpassBuildings(buildings, kBox);

  ASSERT_EQ(outlines.size(), 3u) << "the building outside the box is skipped";
  EXPECT_EQ(outlines[0].outlinePoints, ring) << "the closing point of a ring of five is dropped";
  EXPECT_EQ(outlines[0].height, 12.5);
  EXPECT_EQ(outlines[0].heightSource, BuildingHeightSource::osmHeight);
  EXPECT_EQ(outlines[0].floors, std::nullopt);
  EXPECT_EQ(outlines[1].outlinePoints.size(), 4u) << "four points keep their last";
  // 2.6 levels at 3.3 m each give 8.58 m. The height uses the fractional count, while floors holds
  // the whole number 3.
  EXPECT_NEAR(outlines[1].height, 8.58, 1e-12);
  EXPECT_EQ(outlines[1].heightSource, BuildingHeightSource::osmLevels);
  EXPECT_EQ(outlines[1].floors, 3);
  // With neither a height nor levels, the outline gets 6 m and is marked as a fallback, and floors
  // stays empty.
  EXPECT_EQ(outlines[2].height, 6.0);
  EXPECT_EQ(outlines[2].heightSource, BuildingHeightSource::fallback);
  EXPECT_EQ(outlines[2].floors, std::nullopt);
  // Gathered in a set so that a repeated id would make it smaller than three.
  std::set<std::string> ids;
  for (const auto& outline : outlines) {
    EXPECT_EQ(outline.id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos) << outline.id;
    EXPECT_FALSE(outline.excluded || outline.editedPoints || outline.name || outline.kind);
    ids.insert(outline.id);
  }
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(BuildingAreaQueriesTest, ABoxInsideARecentAnswerIsAnsweredFromTheCache) {
  remote = {area("srv_a", BuildingAreaStatus::approved, {squareOutline(46.001, 7.001, 0.001)}, "a"),
            area("srv_b", BuildingAreaStatus::approved, {squareOutline(46.008, 7.008, 0.001)}, "b"),
            area("srv_empty", BuildingAreaStatus::approved, {}, "e")};
  const int revision = remoteBuildingAreaRevision().value();

  EXPECT_EQ(idsOf(runTask(fetchRemoteBuildingAreas(kBox))), (std::vector<std::string>{"srv_a", "srv_b", "srv_empty"}))
      << "a fresh answer is passed on as it is";
  EXPECT_EQ(remoteBuildingAreaRevision().value(), revision + 1);

  // Nine minutes is still within the ten the cache allows. From the cached answer the smaller box
  // gets srv_a, while srv_b starts at 46.008, north of it, and srv_empty has no outline that could
  // overlap.
  clock = clock.add(base::Duration::minutes(9));
  EXPECT_EQ(idsOf(runTask(fetchRemoteBuildingAreas({46.0, 7.0, 46.005, 7.005}))), std::vector<std::string>{"srv_a"});
  EXPECT_EQ(idsOf(runTask(fetchRemoteBuildingAreas({46.002, 7.0, 46.008, 7.005}))), std::vector<std::string>{})
      << "touching an outline box along its edge is not overlapping it";
  EXPECT_EQ(asked.size(), 1u);

  // The first answer is now 11 minutes old, so the backend is asked again. The stale entry is
  // dropped and the new one stored, which leaves one.
  clock = clock.add(base::Duration::minutes(2));
  runTask(fetchRemoteBuildingAreas({46.0, 7.0, 46.005, 7.005}));
  EXPECT_EQ(asked.size(), 2u) << "answers older than 10 minutes are forgotten";
  EXPECT_EQ(remoteBuildingAreaCache().size(), 1u);
}

TEST_F(BuildingAreaQueriesTest, TheCacheKeepsTwelveAnswers) {
  // The boxes are half a degree wide and a whole degree apart, so none can be served from
  // another's answer. The thirteenth pushes out the oldest, with south 10.0, and 11.0 comes to the
  // front.
  for (int i = 0; i < 13; ++i) runTask(fetchRemoteBuildingAreas({10.0 + i, 7, 10.5 + i, 7.5}));
  ASSERT_EQ(remoteBuildingAreaCache().size(), 12u);
  EXPECT_EQ(remoteBuildingAreaCache().front().box.south, 11.0);
  const int revision = remoteBuildingAreaRevision().value();
  // Lies inside the dropped first box. Had that answer been kept, there would be no fourteenth
  // request.
  runTask(fetchRemoteBuildingAreas({10.1, 7.1, 10.2, 7.2}));
  EXPECT_EQ(asked.size(), 14u) << "the first box was dropped";
  EXPECT_EQ(remoteBuildingAreaRevision().value(), revision) << "empty answers do not raise the revision";
}

TEST_F(BuildingAreaQueriesTest, AFailedFetchIsAnsweredFromEveryCachedAnswer) {
  remote = {area("srv_a", BuildingAreaStatus::approved, {squareOutline(46.001, 7.001, 0.001)}, "a")};
  runTask(fetchRemoteBuildingAreas({46.0, 7.0, 46.004, 7.004}));
  // Reaches past the first box, 46.005 against 46.004, so it is not served from the cache and
  // becomes a second entry that also holds srv_a.
  runTask(fetchRemoteBuildingAreas({46.001, 7.001, 46.005, 7.005}));
  failRemote = true;
  orvane::testing::LogCapture logs;
  // The box is larger than both cached ones, so the backend is asked and fails. The fallback joins
  // the matches of both entries without removing repeats, hence srv_a twice.
  EXPECT_EQ(idsOf(runTask(fetchRemoteBuildingAreas(kBox))), (std::vector<std::string>{"srv_a", "srv_a"}));
  EXPECT_TRUE(logs.contains("[building-areas] remote fetch failed: backend unreachable"));

  // With the port empty, a box far from the cached ones gives an empty result and a log entry
  // rather than an exception.
  terrainBuildingAreasPort.clear();
  EXPECT_EQ(runTask(fetchRemoteBuildingAreas({50, 7, 51, 8})).size(), 0u);
  EXPECT_TRUE(logs.contains("not available"));
}

TEST_F(BuildingAreaQueriesTest, LocalAreasComeFirstAndUploadsAreNotRepeated) {
  store->stored = {area("mine", BuildingAreaStatus::pending, {squareOutline(46.001, 7.001, 0.001)}, "s1", true),
                   area("draft", BuildingAreaStatus::draft, {squareOutline(46.001, 7.001, 0.001)}),
                   area("away", BuildingAreaStatus::approved, {squareOutline(40, 7, 0.001)})};
  remote = {area("srv_s1", BuildingAreaStatus::approved, {squareOutline(46.001, 7.001, 0.001)}, "s1"),
            area("srv_s2", BuildingAreaStatus::approved, {squareOutline(46.003, 7.003, 0.001)}, "s2"),
            area("srv_s3", BuildingAreaStatus::pending, {squareOutline(46.003, 7.003, 0.001)}, "s3")};
  // The local "mine" carries server id s1, so the remote srv_s1 is the same area and is left out.
  // The remote srv_s3 is dropped because it is still pending, the local draft because of its
  // status, and "away" because it lies outside the box.
  EXPECT_EQ(idsOf(runTask(buildingAreasForBox(kBox))), (std::vector<std::string>{"mine", "srv_s2"}));
  EXPECT_EQ(store->loads, 1);

  store = nullptr;
  EXPECT_THROW(runTask(buildingAreasForBox(kBox)), std::runtime_error);
}

}  // namespace
}  // namespace orvane::common
