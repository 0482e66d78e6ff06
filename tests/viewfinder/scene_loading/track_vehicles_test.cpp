#include "viewfinder/scene_loading/track_vehicles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "map/selection/tracks/core/track_shapes.h"
#include "support/task_runner.h"
#include "viewfinder/models/core/vehicle_geometry.h"
#include "viewfinder/models/vehicle_models.h"

namespace orvane::viewfinder {
namespace {

using user_data::KmlAltitudeMode;
using user_data::KmlPoint;
using user_data::Track;
using user_data::TrackKind;
using user_data::TrackTimeline;

constexpr double kCameraLatitude = 47;
constexpr double kCameraLongitude = 8;
constexpr double kCameraAltitude = 500;
constexpr std::uint32_t kPlainColour = 0xFFC8CCD2u;

// A model of one triangle from its tail (y -500) to its nose (y +500), a
// right wing tip at x +500: 1000 units long.
std::shared_ptr<const common::MeshModel> dartModel() {
  auto model = std::make_shared<common::MeshModel>();
  model->vertices = {0, -500000, 0, 0, 500000, 0, 500000, 0, 0};
  model->faces = {{0, 1, 2}};
  return model;
}

// A track flown from `from` to `to` (east, north metres of the camera) at
// `altitude` between 0 and 600 s after `startMs`.
struct TrackPlan {
  std::string id;
  TrackKind kind = TrackKind::flight;
  std::array<double, 2> from{0, 20000};
  std::array<double, 2> to{0, 30000};
  std::optional<double> altitude = 10000;
  KmlAltitudeMode mode = KmlAltitudeMode::absolute;
  std::int64_t startMs = 0;
};

KmlPoint pointAt(double east, double north, const TrackPlan& plan, std::int64_t time) {
  const double metresPerDegree = 111320 * std::cos(kCameraLatitude * std::numbers::pi / 180);
  return {.latitude = kCameraLatitude + north / 111320,
          .longitude = kCameraLongitude + east / metresPerDegree,
          .altitudeMode = plan.mode,
          .altitude = plan.altitude,
          .time = time};
}

class TrackVehiclesTest : public ::testing::Test {
 protected:
  Track& addTrack(const TrackPlan& plan) {
    Track track;
    track.id = plan.id;
    track.title = "Track " + plan.id;
    track.kind = plan.kind;
    track.recordedStart = plan.startMs;
    track.recordedEnd = plan.startMs + 600000;
    tracks.push_back(track);
    timelines[plan.id] = TrackTimeline{.samples = {pointAt(plan.from[0], plan.from[1], plan, plan.startMs),
                                                   pointAt(plan.to[0], plan.to[1], plan, plan.startMs + 600000)},
                                       .start = plan.startMs,
                                       .end = plan.startMs + 600000};
    return tracks.back();
  }

  TrackVehicleSources sources() {
    TrackVehicleSources s;
    s.ready = []() -> QCoro::Task<> { co_return; };
    s.visibleTracks = [this] { return tracks; };
    s.timeline = [this](std::string id) -> QCoro::Task<std::optional<TrackTimeline>> {
      const auto found = timelines.find(id);
      co_return found == timelines.end() ? std::nullopt : std::optional(found->second);
    };
    s.typeIconClass = [](const std::string& code) { return code == "B744" ? "heavy_4e" : "airliner"; };
    s.typeLength = [](const std::string& code) { return code == "B744" ? std::optional(70.7) : std::nullopt; };
    s.model = [this](const std::string& name, bool highDetail) {
      loads.emplace_back(name, highDetail);
      return name == "heavy_4e" && !modelsForAll ? nullptr : dartModel();
    };
    s.launchOriginMs = 0;
    return s;
  }

  VehicleSceneContext context(std::int64_t timeMs) const {
    return {.telephoto = telephoto,
            .lighting = SceneLighting{.lightEast = 0, .lightNorth = -0.6, .lightUp = 0.8},
            .timeMs = timeMs,
            .cameraAltitude = kCameraAltitude,
            .cameraLatitude = kCameraLatitude,
            .cameraLongitude = kCameraLongitude,
            .metresPerDegreeLongitude = 111320 * std::cos(kCameraLatitude * std::numbers::pi / 180),
            .sunAzimuth = 180,
            .sunAltitude = sunAltitude};
  }

  SceneVehicles build(std::int64_t timeMs) { return testing::runTask(buildTrackVehicles(context(timeMs), sources())); }

  std::vector<Track> tracks;
  std::map<std::string, TrackTimeline> timelines;
  std::vector<std::pair<std::string, bool>> loads;
  bool telephoto = false;
  bool modelsForAll = true;
  double sunAltitude = 30;
};

// The distance between the instance's tail and nose corners: its length.
double shownLength(const ModelInstance& instance) {
  const std::vector<double>& v = instance.vertices;
  return std::hypot(v[3] - v[0], v[4] - v[1], v[5] - v[2]);
}

TEST(AircraftVehicleModelTest, EveryIconClassOfTheTable) {
  const std::pair<const char*, const char*> rows[] = {{"airliner", "airliner"},
                                                      {"heavy_2e", "heavy_2e"},
                                                      {"heavy_4e", "heavy_4e"},
                                                      {"jet_swept", "jet_swept"},
                                                      {"jet_nonswept", "jet_nonswept"},
                                                      {"hi_perf", "hi_perf"},
                                                      {"f35", "f35"},
                                                      {"a10", "a10"},
                                                      {"b1", "b1"},
                                                      {"ah64", "ah64"},
                                                      {"v22", "v22"},
                                                      {"f18", "f18"},
                                                      {"b2", "b2"},
                                                      {"cessna", "cessna"},
                                                      {"twin_small", "twin_small"},
                                                      {"twin_large", "twin_large"},
                                                      {"glider", "glider"},
                                                      {"helicopter", "helicopter"},
                                                      {"balloon", "balloon"},
                                                      {"uav", "uav"},
                                                      {"high_vortex", "heavy_2e"},
                                                      {"unknown", "airliner"},
                                                      {"skydiver", "airliner"},
                                                      {"spacecraft", "airliner"}};
  resetVehicleModelsForTesting();
  for (const auto& [iconClass, model] : rows) {
    EXPECT_EQ(map::aircraftPositionIcon(iconClass), model) << iconClass;
    // Every model of the table is an asset of the app, 1000 units long.
    const std::shared_ptr<const common::MeshModel> mesh = loadVehicleModel(model);
    ASSERT_NE(mesh, nullptr) << model;
    EXPECT_FALSE(mesh->faces.empty()) << model;
  }
  // A model that is not there: none, and the high-detail variant falls back.
  EXPECT_EQ(loadVehicleModel("zeppelin"), nullptr);
  EXPECT_EQ(loadVehicleModel("airliner", true), loadVehicleModel("airliner"));
}

TEST_F(TrackVehiclesTest, RocketStagesByTheirSeparation) {
  struct Case {
    std::optional<std::int64_t> stage;
    std::optional<double> separation;
    double elapsed;
    const char* model;
    double length;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 500, "falcon9_full", 68.3},  // no stage number
      {2, std::nullopt, 155, "falcon9_full", 68.3},             // before the separation
      {2, std::nullopt, 156, "falcon9_s2", 25.7},               // at it
      {1, std::nullopt, 156, "falcon9_s1", 42.6},
      {1, 170.0, 160, "falcon9_full", 68.3},  // a later separation of its own
      {1, 170.0, 170, "falcon9_s1", 42.6},
      {2, std::nullopt, std::nan(""), "falcon9_s2", 25.7},  // a time that is no number: after it
  };
  const TrackVehicleSources s = sources();
  for (const Case& c : cases) {
    Track track{.kind = TrackKind::rocket, .stage = c.stage, .separationSeconds = c.separation};
    const std::optional<TrackVehicleShape> shape = trackVehicleShape(track, c.elapsed, s);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->model, c.model) << c.elapsed;
    EXPECT_DOUBLE_EQ(shape->length, c.length) << c.elapsed;
    track.length = 12.5;  // the track's own length wins
    EXPECT_DOUBLE_EQ(trackVehicleShape(track, c.elapsed, s)->length, 12.5);
  }
  // Flights by their type, an unknown one as an airliner; trails have none.
  EXPECT_EQ(trackVehicleShape({.kind = TrackKind::flight, .type = "B744"}, 0, s)->model, "heavy_4e");
  EXPECT_DOUBLE_EQ(trackVehicleShape({.kind = TrackKind::flight, .type = "B744"}, 0, s)->length, 70.7);
  EXPECT_EQ(trackVehicleShape({.kind = TrackKind::flight, .type = "ZZZZ"}, 0, s)->model, "airliner");
  EXPECT_DOUBLE_EQ(trackVehicleShape({.kind = TrackKind::flight, .type = "ZZZZ"}, 0, s)->length, 39.47);
  EXPECT_EQ(trackVehicleShape({.kind = TrackKind::trail}, 0, s), std::nullopt);
}

TEST_F(TrackVehiclesTest, RocketStageTracksSampledAroundTheSeparation) {
  TrackPlan plan{.id = "r", .kind = TrackKind::rocket, .from = {0, 200}, .to = {0, 210}, .altitude = 600};
  addTrack(plan).stage = 2;
  // 155 s: the whole rocket, 68.3 m; 156 s: the second stage, 25.7 m.
  SceneVehicles before = build(155000);
  ASSERT_EQ(before.instances.size(), 1u);
  EXPECT_EQ(loads.back().first, "falcon9_full");
  EXPECT_NEAR(shownLength(*before.instances[0]), 68.3, 1e-6);
  SceneVehicles after = build(156000);
  ASSERT_EQ(after.instances.size(), 1u);
  EXPECT_EQ(loads.back().first, "falcon9_s2");
  EXPECT_NEAR(shownLength(*after.instances[0]), 25.7, 1e-6);
}

TEST_F(TrackVehiclesTest, AFarRocketSpansAtLeastSixTenthsOfADegree) {
  // 100 km east at the camera's own altitude plus 20 km.
  addTrack({.id = "r", .kind = TrackKind::rocket, .from = {100000, 0}, .to = {100000, 10}, .altitude = 20500});
  SceneVehicles vehicles = build(300000);
  ASSERT_EQ(vehicles.instances.size(), 1u);
  // 0.6 degree of 101980 m: 1067.9 m (1047.2 m for 100 km).
  EXPECT_NEAR(shownLength(*vehicles.instances[0]), kRocketLeastSpan * std::hypot(100000, 20000), 0.01);
}

TEST_F(TrackVehiclesTest, OnlyTracksAirborneAtThePlanningTime) {
  addTrack({.id = "a"});
  addTrack({.id = "relative", .mode = KmlAltitudeMode::relativeToGround});
  addTrack({.id = "no-altitude", .altitude = std::nullopt});
  addTrack({.id = "trail", .kind = TrackKind::trail});
  addTrack({.id = "later", .startMs = 400000});     // starts after the planning time
  addTrack({.id = "earlier", .startMs = -700000});  // ended before it
  Track none;
  none.id = "no-timeline";
  none.kind = TrackKind::flight;
  tracks.push_back(none);
  const std::int64_t time = 300000;  // half way along "a"
  SceneVehicles vehicles = build(time);
  ASSERT_EQ(vehicles.instances.size(), 1u);
  ASSERT_EQ(vehicles.labels.size(), 1u);
  EXPECT_EQ(vehicles.instances[0]->name, "Track a");
  EXPECT_EQ(vehicles.labels[0].label, "Track a");
  EXPECT_FALSE(vehicles.labels[0].aheadEast);
  // The label stands where the camera sees the point 25 km north, lifted by
  // the track's refraction.
  const KmlPoint at = pointAt(0, 25000, {}, 0);
  const double refraction =
      trackRefractionAngle(10000, kCameraAltitude, at.latitude, at.longitude, kCameraLatitude, kCameraLongitude);
  const common::ApparentPosition seen = common::apparentDirectionToPoint(
      10000, kCameraAltitude, at.latitude, kCameraLatitude, at.longitude, kCameraLongitude, refraction);
  EXPECT_NEAR(vehicles.labels[0].east, seen.east, 1e-6);
  EXPECT_NEAR(vehicles.labels[0].north, seen.north, 1e-3);
  EXPECT_NEAR(vehicles.labels[0].up, seen.up, 1e-3);
  // The model stands there too: the middle of the dart's tail and nose.
  const std::vector<double>& v = vehicles.instances[0]->vertices;
  EXPECT_NEAR((v[0] + v[3]) / 2, seen.east, 1e-6);
  EXPECT_NEAR((v[1] + v[4]) / 2, seen.north, 1e-3);
  EXPECT_NEAR((v[2] + v[5]) / 2, seen.up, 1e-3);
  // Heading north along the track: the nose 19.735 m north of the tail's middle.
  EXPECT_NEAR(v[4] - (v[1] + v[4]) / 2, 39.47 / 2, 1e-6);
  // Both ends of the span count: at its first and last instants "a" is shown.
  EXPECT_EQ(build(0).instances.size(), 1u);       // "a" at its start
  EXPECT_EQ(build(600000).instances.size(), 2u);  // "a" at its end, "later" under way
  EXPECT_EQ(build(600001).instances.size(), 1u);  // "later" alone
  EXPECT_EQ(build(-1).instances.size(), 0u);
}

TEST_F(TrackVehiclesTest, HighDetailOnlyForOneAirborneTrackInATelephotoView) {
  addTrack({.id = "a"});
  addTrack({.id = "b", .from = {5000, 20000}, .to = {5000, 30000}});
  telephoto = true;
  build(300000);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_FALSE(loads[0].second);
  EXPECT_FALSE(loads[1].second);
  tracks.pop_back();
  loads.clear();
  build(300000);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_TRUE(loads[0].second);
  telephoto = false;
  loads.clear();
  build(300000);
  EXPECT_FALSE(loads[0].second);
}

TEST_F(TrackVehiclesTest, TintedWhenTheSunReachesItAboveTheShadow) {
  // The Sun 2 degrees below the horizon: the shadow's top over the camera
  // lies near 3.9 km, so the aircraft at 12 km is lit and the one at 2 km not.
  sunAltitude = -2;
  addTrack({.id = "high", .from = {0, 1000}, .to = {0, 1010}, .altitude = 12000});
  addTrack({.id = "low", .from = {0, 1000}, .to = {0, 1010}, .altitude = 2000});
  SceneVehicles vehicles = build(300000);
  ASSERT_EQ(vehicles.instances.size(), 2u);
  EXPECT_EQ(vehicles.instances[0]->baseColours[0], tintVehicleColour(kPlainColour, kVehicleTintColour, 0.72));
  EXPECT_EQ(vehicles.instances[1]->baseColours[0], kPlainColour);
}

TEST_F(TrackVehiclesTest, ATrackWithoutModelOrBehindTheTerrainIsLeftOut) {
  addTrack({.id = "a"});
  tracks.back().type = "B744";
  modelsForAll = false;  // no heavy_4e model
  EXPECT_TRUE(build(300000).instances.empty());
  modelsForAll = true;
  EXPECT_EQ(build(300000).instances.size(), 1u);
  // A wall of 20 km all round hides it.
  VehicleSceneContext walled = context(300000);
  walled.groundAt = [](double, double) -> std::optional<double> { return 20000.0; };
  EXPECT_TRUE(testing::runTask(buildTrackVehicles(walled, sources())).instances.empty());
}

}  // namespace
}  // namespace orvane::viewfinder
