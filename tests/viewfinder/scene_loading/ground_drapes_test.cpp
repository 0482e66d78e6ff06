/*
 * Checks how model footprints and visible tracks become coloured lines on the ground around a
 * camera, and when a page takes them over. The conversion tests call the drape functions on one
 * fixed terrain and read the coordinate lists that come back. The page tests go through a fake
 * page and look at its state and at a counter of the changes made. Track data comes from memory,
 * behind an index load that a test has to complete before a result can arrive.
 */
#include "viewfinder/scene_loading/ground_drapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/shared_completer.h"
#include "support/task_runner.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/scene_loading/scene_load_host.h"

namespace orvane::viewfinder {
namespace {

using testing::runTask;

// Only the state and the change counter matter to these tests; the other overrides give fixed
// neutral answers.
class DrapedPage final : public SceneLoadHost {
 public:
  ViewfinderPageState& loadState() override { return state; }
  void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) override {
    change(state);
    // Rises once for each finished update. Writes made directly through loadState() are not
    // counted.
    ++changes;
  }
  std::optional<common::GeoPoint> cameraLocation() const override { return std::nullopt; }
  std::string contentKey() const override { return {}; }
  std::string loadText(SceneLoadText, int, int) const override { return {}; }
  CameraGroundSettings groundSettings() const override { return {}; }
  double aerialAltitude() const override { return 0; }
  void afterNextFrame(std::function<void()>) override {}
  bool backgroundAllowsLoad() const override { return true; }
  bool keepsThreeDTiles() const override { return false; }
  bool takeStreetViewWalk() override { return false; }
  void applyViewSettings(bool) override {}

  LiveSceneHost live() {
    // The callable holds the page's address, so the page must outlive each task that received it.
    return [this] { return this; };
  }

  ViewfinderPageState state;
  int changes = 0;
};

constexpr double kLatitude = 46.0;
constexpr double kLongitude = 7.0;
// There is no elevation grid, and the ground heights expected below lie close to the camera
// elevation of 500. The camera position repeats kLatitude and kLongitude; at() measures from
// those, so both pairs must stay equal.
const DrapeTerrain kTerrain{
    .elevationGrid = nullptr, .eyeAltitude = 501.7, .cameraElevation = 500, .cameraLatitude = 46, .cameraLongitude = 7};

// A point `north` and `east` metres from the camera.
common::GeoPoint at(double north, double east = 0) {
  // A degree of longitude shrinks with the cosine of the latitude. At 46 degrees the cosine is
  // about 0.695, so 100 m east is about 0.00129 degrees, while 100 m north is about 0.00090.
  return {kLatitude + north / 111320, kLongitude + east / (111320 * std::cos(kLatitude * std::numbers::pi / 180))};
}

// Four drapes are expected under own:a: a line and a ring from the first entry, a ring and a hole
// from the second. The key own:b has nothing to draw, yet it gets an empty list instead of being
// left out.
TEST(DrapeModelFootprints, LinesRingsAndRegionHolesOfOneMarkerKeyEndInOneList) {
  map::KmlOverlay first;
  first.polylines = {{at(100), at(200)}, {at(300)}};  // one point: no drape
  first.polygons = {{at(0, 100), at(0, 200), at(100, 200)}};
  map::KmlOverlay second;
  second.regions = {map::MapPolygon{.holes = {{at(500), at(600)}}}};
  second.polygons = {{at(-100), at(-200)}};
  const auto drapes = drapeModelFootprints(kTerrain, {{.colour = 0xFFFF0000u, .footprint = first, .key = "own:a"},
                                                      {.colour = 0xFF0000FFu, .footprint = second, .key = "own:a"},
                                                      {.colour = 0xFF00FF00u, .footprint = {}, .key = "own:b"}});
  ASSERT_EQ(drapes.size(), 2u);
  const auto& list = drapes.at("own:a");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].colour, 0xFFFF0000u);
  // Points lie flat in the list as east, north, height, so index 1 is the north distance of the
  // first point.
  EXPECT_NEAR(list[0].points[1], 100, 1);
  // Three corners of three values each: the ring is not closed by repeating its first corner.
  EXPECT_EQ(list[1].points.size(), 9u);
  // The second entry: its ring first, then its region's hole.
  EXPECT_EQ(list[2].colour, 0xFF0000FFu);
  EXPECT_NEAR(list[2].points[1], -100, 1);
  EXPECT_NEAR(list[3].points[1], 500, 1);
  EXPECT_TRUE(drapes.at("own:b").empty());
}

// The test fills the map with two keys but leaves the drawn list alone, so two entries there
// afterwards show that it was rebuilt from the whole map. The key own:c is not named in the call
// and keeps its drape.
TEST(ApplyModelFootprintDrapes, ReplacesTheMarkersListsAndRebuildsTheDrawnList) {
  DrapedPage page;
  page.state.footprintDrapes["own:a"] = {DrapedPolyline{.points = {0, 0, 0, 1, 1, 1}, .colour = 1}};
  page.state.footprintDrapes["own:c"] = {DrapedPolyline{.points = {0, 0, 0, 2, 2, 2}, .colour = 2}};
  map::KmlOverlay line;
  line.polylines = {{at(100), at(200)}};
  runTask(
      applyModelFootprintDrapes(page.live(), kTerrain, {{.colour = 0xFFFF0000u, .footprint = line, .key = "own:a"}}));
  EXPECT_EQ(page.changes, 1);
  ASSERT_EQ(page.state.footprintDrapes.at("own:a").size(), 1u);
  EXPECT_EQ(page.state.footprintDrapes.at("own:a")[0].colour, 0xFFFF0000u);
  ASSERT_EQ(page.state.footprintDrapeList.size(), 2u);
  EXPECT_EQ(page.state.footprintDrapeList[0].colour, 0xFFFF0000u);
  EXPECT_EQ(page.state.footprintDrapeList[1].colour, 2u);

  // No footprints, a closed page, a page gone: nothing changes.
  runTask(applyModelFootprintDrapes(page.live(), kTerrain, {}));
  page.state.mounted = false;
  runTask(applyModelFootprintDrapes(page.live(), kTerrain, {{.colour = 3, .footprint = line, .key = "own:d"}}));
  runTask(applyModelFootprintDrapes([] { return static_cast<SceneLoadHost*>(nullptr); }, kTerrain,
                                    {{.colour = 3, .footprint = line, .key = "own:d"}}));
  // Still 1 from the first call: a skipped call must not even make an update without effect.
  EXPECT_EQ(page.changes, 1);
  EXPECT_FALSE(page.state.footprintDrapes.contains("own:d"));
}

// A sample with segmentStart set begins a new segment, and each segment becomes a drape of its
// own.
user_data::KmlPoint ground(double north, double east = 0, bool segmentStart = false) {
  const common::GeoPoint p = at(north, east);
  return {.latitude = p.latitude, .longitude = p.longitude, .seg = segmentStart};
}

// Tracks served from memory; the index load waits until `loaded` completes.
struct MemoryTracks {
  std::vector<user_data::Track> tracks;
  std::map<std::string, std::vector<user_data::KmlPoint>> samples;
  platform::SharedCompleter<void> loaded;

  // The three callbacks point back to this object, so it must stay in place until the task that
  // uses the source has ended.
  DrapeTrackSource source() {
    return {.ensureLoaded = [this]() -> QCoro::Task<> { co_await loaded.wait(); },
            .visibleTracks = [this] { return tracks; },
            .loadSamples = [this](std::string id) -> QCoro::Task<std::optional<std::vector<user_data::KmlPoint>>> {
              const auto found = samples.find(id);
              if (found == samples.end()) co_return std::nullopt;
              // The const view forces a copy, so the map can serve the same track again in a later
              // refresh.
              co_return std::as_const(found->second);
            }};
  }
};

user_data::Track track(std::string id) {
  return {.id = std::move(id), .timeMode = user_data::TrackTimeMode::absolute, .recordedStart = 1, .visible = true};
}

// Six tracks give five drapes: lone has a single sample and missing has none, so both drop out,
// while red gives one drape for each of its two segments. The indexes below rely on the drapes
// keeping the order of the tracks.
TEST(DrapeVisibleTracks, ColoursOpacitiesSegmentsAndAltitudesPerTrack) {
  MemoryTracks memory;
  user_data::Track timed = track("timed");
  user_data::Track untimed = track("untimed");
  untimed.timeMode = user_data::TrackTimeMode::none;
  user_data::Track region = track("region");
  region.isRegion = true;
  region.lineColor = 0xFF0000FF;
  user_data::Track red = track("red");
  red.lineColor = 0x80FF0000;
  user_data::Track lone = track("lone");
  user_data::Track missing = track("missing");
  memory.tracks = {lone, missing, timed, untimed, region, red};
  memory.samples["lone"] = {ground(100)};
  memory.samples["timed"] = {ground(100), ground(200)};
  memory.samples["untimed"] = {ground(300), ground(400)};
  memory.samples["region"] = {ground(0, 100), ground(0, 200), ground(100, 200)};
  user_data::KmlPoint high = ground(35000);
  high.altitudeMode = user_data::KmlAltitudeMode::absolute;
  high.altitude = 9000;
  user_data::KmlPoint relative = ground(1500);
  relative.altitudeMode = user_data::KmlAltitudeMode::relativeToGround;
  relative.altitude = 9000;
  // Two segments; the second carries a point 35 km away at its own altitude.
  memory.samples["red"] = {ground(1000), relative, ground(2000, 0, true), high};

  // The task starts at once and stops at the index load, so completing that load afterwards tests
  // the resumed path.
  auto task = drapeVisibleTracks(kTerrain, memory.source());
  memory.loaded.complete();
  const auto drapes = runTask(std::move(task));
  ASSERT_EQ(drapes.size(), 5u);
  EXPECT_EQ(drapes[0].points.size(), 6u);
  EXPECT_EQ(drapes[0].colour, 0xFF22C55Eu);  // no colour, placed in time: green, opaque
  // Alpha is the top byte, and 110 is 0x6E; the green itself is unchanged.
  EXPECT_EQ(drapes[1].colour, 0x6E22C55Eu);  // untimed: alpha 110
  EXPECT_EQ(drapes[2].colour, 0x6E0000FFu);  // a region in its own opaque blue: alpha 110
  EXPECT_EQ(drapes[2].points.size(), 9u);
  EXPECT_EQ(drapes[3].colour, 0xFFFF0000u);  // its own colour, made opaque
  ASSERT_EQ(drapes[3].points.size(), 6u);
  // Only an absolute altitude counts; other points lie on the ground.
  EXPECT_NEAR(drapes[3].points[5], 501.5, 0.5);
  ASSERT_EQ(drapes[4].points.size(), 6u);
  EXPECT_NEAR(drapes[4].points[4], 35000, 100);
  // Here the 9000 is absolute and counts; the bound only has to tell it from a point on the ground
  // near 500.
  EXPECT_GT(drapes[4].points[5], 8000);
}

// The page starts with two drapes and one track is visible, so the size tells the outcomes apart:
// 2 is untouched, 1 is replaced, and 3 would be appended.
TEST(RefreshTrackDrapes, ReplacesTheTrackDrapesOnlyForTheCurrentTerrainOfAShownPage) {
  MemoryTracks memory;
  memory.tracks = {track("timed")};
  memory.samples["timed"] = {ground(100), ground(200)};
  memory.loaded.complete();
  DrapedPage page;
  page.state.trackDrapes = {DrapedPolyline{.points = {0, 0, 0, 1, 1, 1}, .colour = 1},
                            DrapedPolyline{.points = {0, 0, 0, 1, 1, 1}, .colour = 2}};
  bool current = false;
  // Captures the flag by reference, so changing it between the runs changes the answer.
  const auto stillCurrent = [&current](const ViewfinderPageState&) { return current; };
  runTask(refreshTrackDrapes(page.live(), kTerrain, stillCurrent, memory.source()));
  EXPECT_EQ(page.changes, 0);
  EXPECT_EQ(page.state.trackDrapes.size(), 2u);
  current = true;
  runTask(refreshTrackDrapes(page.live(), kTerrain, stillCurrent, memory.source()));
  EXPECT_EQ(page.changes, 1);
  ASSERT_EQ(page.state.trackDrapes.size(), 1u);
  EXPECT_EQ(page.state.trackDrapes[0].colour, 0xFF22C55Eu);
  // No visible track left: the drapes are emptied.
  memory.tracks.clear();
  runTask(refreshTrackDrapes(page.live(), kTerrain, stillCurrent, memory.source()));
  EXPECT_TRUE(page.state.trackDrapes.empty());
  page.state.mounted = false;
  memory.tracks = {track("timed")};
  runTask(refreshTrackDrapes(page.live(), kTerrain, stillCurrent, memory.source()));
  // The track is visible again and the terrain still counts as current, so only the closed page
  // keeps the list empty.
  EXPECT_TRUE(page.state.trackDrapes.empty());
}

TEST(ScenePolylinesOf, GivesThePainterEachDrapeAsPointsWithItsColour) {
  const auto lines = scenePolylinesOf({DrapedPolyline{.points = {1, 2, 3, 4, 5, 6}, .colour = 0x6E0000FFu}});
  ASSERT_EQ(lines.size(), 1u);
  // Six flat values are cut into two points of three.
  EXPECT_EQ(lines[0].points, (std::vector<ScenePoint>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(lines[0].colour.rgba(), 0x6E0000FFu);
}

}  // namespace
}  // namespace orvane::viewfinder
