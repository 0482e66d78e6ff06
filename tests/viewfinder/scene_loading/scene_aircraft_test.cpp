/*
 * Checks how live aircraft become models and labels in the scene, and when the page refreshes
 * them. Building takes a snapshot of the feed, leaves out grounded, filtered and hidden aircraft,
 * flies the rest on by dead reckoning, then sizes a model and makes a label for each. The refresh
 * wraps this: it looks at the time, mode and visibility first, then stores the result in the page
 * state or clears it. The fixtures supply the outside inputs as callbacks that read their fields,
 * so a test changes a field and runs again.
 */
#include "viewfinder/scene_loading/scene_aircraft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "support/task_runner.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/scene_load_host.h"

namespace orvane::viewfinder {
namespace {

using common::LiveAircraft;

constexpr double kCameraLatitude = -23.5;
constexpr double kCameraLongitude = -46.6;
constexpr double kCameraAltitude = 760;

// A flat triangle whose first two vertices lie 1,000,000 units apart. That edge stands for the
// aircraft's length, so its size after placement shows how the model was scaled.
std::shared_ptr<const common::MeshModel> dartModel() {
  auto model = std::make_shared<common::MeshModel>();
  model->vertices = {0, -500000, 0, 0, 500000, 0, 500000, 0, 0};
  model->faces = {{0, 1, 2}};
  return model;
}

// An aircraft `distance` metres from the camera along `bearing` (degrees)
// at `feet`, flying north-east at 250 kn.
LiveAircraft aircraftAt(std::string id, double distance, double bearing, std::optional<double> feet) {
  const common::GeoPoint p = common::destinationPoint({kCameraLatitude, kCameraLongitude}, distance, bearing);
  // The id and the ICAO code differ on purpose, so a test shows which one is matched: the filter
  // holds ICAO codes, the selection an id. The callsign is padded with blanks, which must be gone
  // from the label.
  return {.id = id,
          .latitude = p.latitude,
          .longitude = p.longitude,
          .track = 45,
          .groundSpeed = 250,
          .verticalRate = 0,
          .callsign = " TAM" + id + " ",
          .icao = "icao-" + id,
          .geometricAltitudeMsl = feet};
}

// Measures the edge between the first two vertices of the dart, which turning and moving the model
// leave unchanged.
double shownLength(const ModelInstance& instance) {
  const std::vector<double>& v = instance.vertices;
  return std::hypot(v[3] - v[0], v[4] - v[1], v[5] - v[2]);
}

class SceneAircraftTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture and read its fields when called, so a test may change the
  // feed or the layer between two builds. They must not be used after the fixture is gone.
  SceneAircraftSources sources() {
    SceneAircraftSources s;
    s.layerActive = [this] { return layerActive; };
    s.snapshot = [this] { return feed; };
    s.deadReckoningSeconds = [] { return 4.0; };
    // Returns the aircraft where it was and only records the seconds asked for, so expected
    // positions can be computed straight from the feed.
    s.deadReckon = [this](const LiveAircraft& aircraft, double seconds) {
      reckoned.push_back(seconds);
      return aircraft;
    };
    s.typesLoaded = []() -> QCoro::Task<> { co_return; };
    s.iconClass = [](const LiveAircraft& aircraft) { return aircraft.typeCode == "A388" ? "high_vortex" : "cessna"; };
    s.typeLength = [](const std::string& code) { return code == "A388" ? std::optional(72.7) : std::nullopt; };
    s.model = [this](const std::string& name, bool highDetail) {
      loads.emplace_back(name, highDetail);
      return dartModel();
    };
    return s;
  }

  VehicleSceneContext context() const {
    return {.groundAt = groundAt,
            .telephoto = telephoto,
            .timeMs = 0,
            .cameraAltitude = kCameraAltitude,
            .cameraLatitude = kCameraLatitude,
            .cameraLongitude = kCameraLongitude,
            .metresPerDegreeLongitude = 111320 * std::cos(kCameraLatitude * std::numbers::pi / 180),
            .sunAzimuth = 0,
            .sunAltitude = 40};
  }

  SceneVehicles build(std::optional<std::set<std::string>> filter = std::nullopt, std::vector<LiveAircraft> extra = {},
                      std::optional<std::string> selected = std::nullopt) {
    return testing::runTask(
        buildSceneAircraft(std::move(filter), context(), std::move(extra), std::move(selected), sources()));
  }

  bool layerActive = true;
  bool telephoto = false;
  // Empty unless a test sets it, so no terrain can hide an aircraft by default.
  SceneGroundAt groundAt;
  std::vector<LiveAircraft> feed;
  std::vector<std::pair<std::string, bool>> loads;
  std::vector<double> reckoned;
};

TEST_F(SceneAircraftTest, EachAircraftFlownOnWithItsModelSizeAndAheadPoint) {
  feed = {aircraftAt("1", 8000, 45, 10000), aircraftAt("2", 50000, 200, 6000)};
  feed[1].typeCode = "A388";
  SceneVehicles vehicles = build();
  ASSERT_EQ(vehicles.instances.size(), 2u);
  EXPECT_EQ(reckoned, (std::vector<double>{4.0, 4.0}));
  EXPECT_EQ(loads[0].first, "cessna");
  EXPECT_EQ(loads[1].first, "heavy_2e");  // "high_vortex" flies as the heavy twin
  EXPECT_EQ(vehicles.labels[0].label, "TAM1");
  // Near: its own length (39.47 m without a type); 50 km away at least
  // 0.08 degree of the straight-line distance (here above 72.7 m).
  EXPECT_NEAR(shownLength(*vehicles.instances[0]), 39.47, 1e-6);
  // Height of the second aircraft over the camera: 6000 ft is 1828.8 m, less 760 m gives 1068.8 m.
  // The straight-line distance is then about 50011 m, and 0.08 degree of it is about 69.8 m, the
  // lower bound checked next.
  const double up = 6000 * 0.3048 - kCameraAltitude;
  EXPECT_GE(shownLength(*vehicles.instances[1]), 69.8);
  EXPECT_NEAR(shownLength(*vehicles.instances[1]), std::max(72.7, std::hypot(50000, up) * kAircraftLeastSpan), 60);
  // The ahead point: 3000 m along the track at the same altitude.
  const common::GeoPoint ahead = common::destinationPoint({feed[0].latitude, feed[0].longitude}, 3000, 45);
  // The altitudes go in as metres: 10000 ft is 3048 m. The expected point comes from the apparent
  // direction, as the camera sees it, and not from plain flat offsets.
  const common::ApparentPosition seen = common::apparentDirectionToPoint(
      10000 * 0.3048, kCameraAltitude, ahead.latitude, kCameraLatitude, ahead.longitude, kCameraLongitude);
  EXPECT_NEAR(*vehicles.labels[0].aheadEast, seen.east, 1e-6);
  EXPECT_NEAR(*vehicles.labels[0].aheadNorth, seen.north, 1e-6);
  EXPECT_NEAR(*vehicles.labels[0].aheadUp, seen.up, 1e-6);
}

// An altitude of 0 ft or less counts as on the ground, while 1 ft is already enough to be shown. A
// missing altitude says nothing about being on the ground, so that aircraft stays.
TEST_F(SceneAircraftTest, GroundedAircraftAreLeftOutAndUnknownAltitudesKept) {
  feed = {aircraftAt("ground", 8000, 10, 0), aircraftAt("below", 8000, 20, -50),
          aircraftAt("unknown", 8000, 30, std::nullopt), aircraftAt("up", 8000, 40, 1)};
  SceneVehicles vehicles = build();
  ASSERT_EQ(vehicles.labels.size(), 2u);
  EXPECT_EQ(vehicles.labels[0].label, "TAMunknown");
  EXPECT_EQ(vehicles.labels[1].label, "TAMup");
}

TEST_F(SceneAircraftTest, TheFilterKeepsTheSelectedAndTheExtraAircraft) {
  feed = {aircraftAt("near-sun", 8000, 0, 9000), aircraftAt("far", 9000, 180, 9000),
          aircraftAt("selected", 9000, 90, 9000), aircraftAt("extra", 9000, 270, 9000)};
  const std::set<std::string> filter{"icao-near-sun"};
  // The extra aircraft is also in the feed, so the build has to recognise it and show it once. The
  // selected one is not in the filter and stays because its id matches.
  SceneVehicles vehicles = build(filter, {feed[3]}, "selected");
  std::vector<std::string> shown;
  for (const VehicleLabel& label : vehicles.labels) shown.push_back(label.label);
  // The extra aircraft first, once; "far" is filtered out.
  EXPECT_EQ(shown, (std::vector<std::string>{"TAMextra", "TAMnear-sun", "TAMselected"}));
  // No filter: all four.
  EXPECT_EQ(build(std::nullopt, {feed[3]}).labels.size(), 4u);
  // The layer off: nothing at all.
  layerActive = false;
  EXPECT_TRUE(build().instances.empty());
}

// Detailed models are asked for when the view is telephoto and a single aircraft is a candidate. A
// second candidate switches both back to the simple model, though the view has not changed.
TEST_F(SceneAircraftTest, HighDetailForOneCandidateInATelephotoView) {
  telephoto = true;
  feed = {aircraftAt("1", 8000, 45, 10000)};
  build();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_TRUE(loads[0].second);
  feed.push_back(aircraftAt("2", 8000, 90, 10000));
  loads.clear();
  build();
  EXPECT_FALSE(loads[0].second);
  EXPECT_FALSE(loads[1].second);
}

TEST_F(SceneAircraftTest, ASelectedAircraftBehindARidgeIsStillDrawn) {
  // A ridge 4 km east of 3000 m hides both aircraft 20 km east at 1000 m.
  groundAt = [](double east, double) -> std::optional<double> { return east > 3500 && east < 4500 ? 3000.0 : 760.0; };
  feed = {aircraftAt("hidden", 20000, 90, 3281), aircraftAt("selected", 20000, 91, 3281)};
  SceneVehicles vehicles = build(std::nullopt, {}, "selected");
  ASSERT_EQ(vehicles.labels.size(), 1u);
  EXPECT_EQ(vehicles.labels[0].label, "TAMselected");
}

// The page of the refresh: its state, counted state changes.
class FakePage final : public SceneLoadHost {
 public:
  ViewfinderPageState& loadState() override { return state; }
  // Counts changes made through this call. A write through loadState() is not counted, so the
  // number shows how often the page was told of a change.
  void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) override {
    change(state);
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

  ViewfinderPageState state;
  int changes = 0;
};

class SceneAircraftRefreshTest : public SceneAircraftTest {
 protected:
  // The scene has the same origin and eye altitude as the constants used for placing the aircraft,
  // because the page itself reports no camera location.
  void SetUp() override {
    auto scene = std::make_shared<ScenePreview>();
    scene->eyeAltitude = kCameraAltitude;
    scene->inputs.baseMesh.originLatitude = kCameraLatitude;
    scene->inputs.baseMesh.originLongitude = kCameraLongitude;
    page.state.scene = scene;
    feed = {aircraftAt("1", 8000, 45, 10000)};
  }

  SceneAircraftRefreshSources refreshSources() {
    return {.planningTimeMs = [this] { return planningMs; },
            .nowMs = [this] { return nowMs; },
            .mode = [this] { return mode; },
            .pageShowsAircraft = [this] { return shows; },
            .startFeed = [this](double, double, double) { ++feedStarts; },
            .skyEntries = [] { return std::vector<LiveAircraftSkyEntry>{}; },
            .sunAndMoon =
                [] {
                  // The Sun stands due north at 40 degrees and the Moon below the horizon. With no
                  // sky entries either, no aircraft counts as near the Sun.
                  return std::array<double, 4>{0, 40, 180, -10};
                },
            .selectedAircraftId = [] { return std::nullopt; },
            .viewFocalLength = [] { return 50.0; },
            .followSelectedAircraft = [this] { ++follows; },
            .aircraft = sources()};
  }

  void refresh() { testing::runTask(refreshSceneAircraft(page, refreshSources(), alive)); }

  FakePage page;
  std::shared_ptr<int> token = std::make_shared<int>(0);
  // The refresh gets only a weak pointer and so can tell whether its owner still exists. The token
  // must be declared first, since this member is initialised from it.
  std::weak_ptr<const void> alive = token;
  std::int64_t nowMs = 1'800'000'000'000;
  std::int64_t planningMs = nowMs;
  SceneAircraftMode mode = SceneAircraftMode::all;
  bool shows = true;
  int feedStarts = 0;
  int follows = 0;
};

// The planning time may differ from now by up to 90 s in either direction: 89 s ahead shows the
// aircraft, 91 s behind clears them. Clearing is one state change, and a refresh that finds
// nothing to clear makes none.
TEST_F(SceneAircraftRefreshTest, ShownWithinNinetySecondsOfNowAndClearedBeyond) {
  planningMs = nowMs + 89000;
  refresh();
  EXPECT_EQ(page.state.aircraftInstances.size(), 1u);
  EXPECT_EQ(follows, 1);
  planningMs = nowMs - 91000;
  refresh();
  EXPECT_TRUE(page.state.aircraftInstances.empty());
  EXPECT_TRUE(page.state.aircraftLabels.empty());
  EXPECT_EQ(feedStarts, 2);  // the feed still follows the camera
  EXPECT_EQ(page.changes, 2);
  refresh();  // nothing left to clear: no state change
  EXPECT_EQ(page.changes, 2);
}

TEST_F(SceneAircraftRefreshTest, OffOrNotShownClearsAndATransitsModeFilters) {
  refresh();
  ASSERT_EQ(page.state.aircraftInstances.size(), 1u);
  mode = SceneAircraftMode::off;
  refresh();
  EXPECT_TRUE(page.state.aircraftInstances.empty());
  // Shows the aircraft again first, so that the next check proves hiding the page's aircraft
  // clears them and does not merely find the list empty.
  mode = SceneAircraftMode::all;
  refresh();
  shows = false;
  refresh();
  EXPECT_TRUE(page.state.aircraftInstances.empty());
  // In transits mode the aircraft far from the Sun (no sky entry near it) goes.
  shows = true;
  // The list is already empty at this point, so this checks that the mode adds nothing.
  mode = SceneAircraftMode::transits;
  refresh();
  EXPECT_TRUE(page.state.aircraftInstances.empty());
}

// The busy flag keeps two refreshes from overlapping. A refresh that finds it set returns without
// touching the state, and one that runs to its end must release it, or every later refresh would
// be dropped.
TEST_F(SceneAircraftRefreshTest, ARefreshWhileOneRunsIsDropped) {
  page.state.aircraftRefreshBusy = true;
  refresh();
  EXPECT_TRUE(page.state.aircraftInstances.empty());
  EXPECT_EQ(page.changes, 0);
  page.state.aircraftRefreshBusy = false;
  refresh();
  EXPECT_EQ(page.state.aircraftInstances.size(), 1u);
  EXPECT_FALSE(page.state.aircraftRefreshBusy);
}

}  // namespace
}  // namespace orvane::viewfinder
