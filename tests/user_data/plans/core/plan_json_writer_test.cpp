/*
 * Pins down the JSON that buildPlanJson writes for a plan: which keys appear, in what order, with
 * what rounding and under which conditions. A test usually starts from a record made by recordAt,
 * sets a few fields of a PlanLiveState and then examines one section of the result. Fields left
 * unset fall back to defaults, so a test changes just what its rule depends on. The last test
 * feeds the written text to readPlanDocumentText, which ties writer and reader together. The ISO
 * ladder is checked here as well and needs no plan.
 */
#include "user_data/plans/core/plan_json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/geo/map_datum.h"
#include "common/settings/core/exposure_ladders.h"
#include "user_data/plans/core/plan_document.h"

namespace orvane::user_data {
namespace {

using nlohmann::ordered_json;

// The time carries 123 stray milliseconds, so a writer that cut it to whole seconds would fail the
// currentTime checks. Fields not set here keep their PlanRecord defaults, and the tests rely on
// that for tags, priority and autoUpdateTime.
PlanRecord recordAt(double latitude, double longitude) {
  PlanRecord record;
  record.title = "Dawn at the lake";
  record.time = base::DateTime::fromMillisecondsSinceEpoch(1718000000123, true);
  record.latitude = latitude;
  record.longitude = longitude;
  return record;
}

// ordered_json keeps insertion order, so comparing this list checks the order of the keys as well
// as their presence.
std::vector<std::string> keysOf(const ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(PlanJsonWriter, TopLevelKeysTagsAndPriority) {
  struct Case {
    std::optional<std::string> tags;
    int priority;
    std::optional<std::string> parent;
    std::vector<std::string> keys;
  };
  // Optional keys appear only when they carry something: blank tags, an empty parent, and
  // priorities 0 and -1 produce no key. Priority 7 is expected to be held at 3, and the tags lose
  // their outer spaces while the inner one stays.
  const Case cases[] = {
      {std::nullopt, 0, std::nullopt, {"title", "map", "tools", "ephemeris"}},
      {"   ", 0, std::nullopt, {"title", "map", "tools", "ephemeris"}},
      {" lake, dawn ", 7, std::nullopt, {"title", "tags", "priority", "map", "tools", "ephemeris"}},
      {std::nullopt, 2, "parent000", {"title", "parentSid", "priority", "map", "tools", "ephemeris"}},
      {std::nullopt, -1, "", {"title", "map", "tools", "ephemeris"}},
  };
  for (const Case& c : cases) {
    PlanRecord record = recordAt(46.5, 8.25);
    record.tags = c.tags;
    record.priority = c.priority;
    const auto parent = c.parent ? std::optional<std::string_view>(*c.parent) : std::nullopt;
    const ordered_json plan = buildPlanJson(record, PlanLiveState{}, "Written title", parent);
    EXPECT_EQ(keysOf(plan), c.keys) << c.priority;
    EXPECT_EQ(plan["title"], "Written title");
    if (plan.contains("tags")) EXPECT_EQ(plan["tags"], "lake, dawn");
    if (c.priority == 7) EXPECT_EQ(plan["priority"], 3);
    EXPECT_FALSE(plan.contains("modifiedAt"));
  }
}

TEST(PlanJsonWriter, DefaultsWithoutPinsAndNumberForms) {
  const ordered_json plan = buildPlanJson(recordAt(46.5, 8.25), PlanLiveState{}, "t");
  const ordered_json& tools = plan["tools"];
  EXPECT_EQ(keysOf(tools),
            (std::vector<std::string>{"mode", "cameraHeightAdjustment", "cameraSurfaceHeight", "centerBearing",
                                      "centerElevation", "cameraOrientation", "focalLength", "focalSensorWidth",
                                      "focalSensorHeight", "horizontalAngleOfView", "aperture", "shutter", "iso"}));
  // Rounded values are reals even when whole; integers have no fraction.
  EXPECT_EQ(tools.dump(),
            R"({"mode":3,"cameraHeightAdjustment":1.5,"cameraSurfaceHeight":0.0,"centerBearing":0.0,)"
            R"("centerElevation":0.0,"cameraOrientation":false,"focalLength":35.0,"focalSensorWidth":36.0,)"
            R"("focalSensorHeight":24.0,"horizontalAngleOfView":54.432223,"aperture":8.0,"shutter":0.008,"iso":100})");
  // No view and no pending camera: the planning place is the map target.
  EXPECT_EQ(plan["map"].dump(), R"({"lat":46.5,"lng":8.25,"latW":46.5,"lngW":8.25})");
  const ordered_json& ephemeris = plan["ephemeris"];
  EXPECT_EQ(keysOf(ephemeris), (std::vector<std::string>{"ephemerisName", "autoUpdateTime", "currentTime",
                                                          "timeZoneOffset", "sliderMode"}));
  EXPECT_EQ(ephemeris["ephemerisName"], "RiseAndSet");
  EXPECT_EQ(ephemeris["currentTime"], 1718000000123);
  EXPECT_EQ(ephemeris["timeZoneOffset"], 0);
  EXPECT_EQ(ephemeris["sliderMode"], 3);
}

TEST(PlanJsonWriter, ShotsNeverFollowNow) {
  PlanRecord record = recordAt(46.5, 8.25);
  record.autoUpdateTime = true;
  EXPECT_EQ(buildPlanJson(record, PlanLiveState{}, "t")["ephemeris"]["autoUpdateTime"], true);
  // Passing a parent is what makes the plan a shot here: the same record with autoUpdateTime on is
  // written with it off, so the shot stays at its own time.
  EXPECT_EQ(buildPlanJson(record, PlanLiveState{}, "t", "parent")["ephemeris"]["autoUpdateTime"], false);
}

TEST(PlanJsonWriter, PinsAndTheChinaDatum) {
  PlanLiveState state;
  state.cameraPin = common::GeoPoint{39.9042, 116.4074};  // Beijing: display keys differ
  state.scenePin = common::GeoPoint{46.55, 8.3};          // Alps: equal
  const ordered_json tools = buildPlanJson(recordAt(0, 0), state, "t")["tools"];
  const common::GeoPoint display = common::wgs84ToGcj02(*state.cameraPin);
  EXPECT_EQ(tools["lat1W"], 39.9042);
  EXPECT_EQ(tools["lat1"], roundTo(display.latitude, 6));
  EXPECT_NE(tools["lat1"], tools["lat1W"]);
  EXPECT_EQ(tools["pointLocked"], true);
  EXPECT_EQ(tools["lat2"], tools["lat2W"]);
  EXPECT_EQ(tools["lng2"], 8.3);
  EXPECT_EQ(tools["secondPointLocked"], true);
}

TEST(PlanJsonWriter, SceneHeightRule) {
  struct Case {
    std::optional<double> height, ground, terrain;
    bool groundExplicit;
    std::optional<double> sceneHeight, sceneGround;
  };
  // With ground and terrain both known, the height is restated above the terrain: 120 + 10 - 125
  // gives 5, and 120 + 10 - 140 gives -10, which is held at 0; the ground is then left out.
  // Without a terrain value the height 10 stays and the ground 120 goes along even when not
  // explicit. Without a height only an explicit ground is written.
  const Case cases[] = {
      {std::nullopt, 120, std::nullopt, true, std::nullopt, 120.0},
      {std::nullopt, 120, std::nullopt, false, std::nullopt, std::nullopt},
      {10, 120, 125, false, 5.0, std::nullopt},
      {10, 120, 140, false, 0.0, std::nullopt},
      {10, 120, std::nullopt, false, 10.0, 120.0},
      {10, std::nullopt, 125, false, 10.0, std::nullopt},
  };
  for (const Case& c : cases) {
    PlanLiveState state;
    state.sceneHeight = c.height;
    state.sceneGroundElevation = c.ground;
    state.sceneTerrainElevation = c.terrain;
    state.sceneGroundElevationExplicit = c.groundExplicit;
    const ordered_json plan = buildPlanJson(recordAt(46, 8), state, "t");
    const ordered_json& tools = plan["tools"];
    // ASSERT ends the test here on a mismatch, because tools is const and nlohmann leaves
    // operator[] undefined for a key missing from a const object.
    ASSERT_EQ(tools.contains("sceneHeight"), c.sceneHeight.has_value());
    if (c.sceneHeight) {
      EXPECT_EQ(tools["sceneHeight"], *c.sceneHeight);
      EXPECT_EQ(plan["ephemeris"]["subjectHeight"], *c.sceneHeight);
    } else {
      EXPECT_FALSE(plan["ephemeris"].contains("subjectHeight"));
    }
    ASSERT_EQ(tools.contains("sceneGroundElevation"), c.sceneGround.has_value());
    if (c.sceneGround) EXPECT_EQ(tools["sceneGroundElevation"], *c.sceneGround);
  }
}

TEST(PlanJsonWriter, CameraGroundElevationOnlyWhenExplicit) {
  PlanLiveState state;
  state.cameraGroundElevation = 812.345;
  EXPECT_FALSE(buildPlanJson(recordAt(46, 8), state, "t")["tools"].contains("cameraGroundElevation"));
  state.cameraGroundElevationExplicit = true;
  EXPECT_EQ(buildPlanJson(recordAt(46, 8), state, "t")["tools"]["cameraGroundElevation"], 812.35);
}

TEST(PlanJsonWriter, MapViewPendingCameraAndAngles) {
  struct Case {
    const char* what;
    std::optional<common::GeoPoint> view;
    std::optional<PlanLiveState::PendingCamera> pending;
    std::optional<double> bearing;
    double latW;
    std::optional<double> zoom;
    bool bearingWritten;
  };
  const PlanLiveState::PendingCamera farPending{{47.25, 9.5}, 13.456, 0, 0};
  const PlanLiveState::PendingCamera nearNull{{0.5, -0.9}, 5, 0, 0};
  // The place comes from the view first, then from the pending camera, then from the record at
  // latitude 45. The first row sets both view and pending camera, and 46.1 with zoom 14 wins over
  // 47.25. The pending camera at (0.5, -0.9) is skipped, zoom included. A bearing of 0.004 is
  // omitted while -0.01 is kept, so its size decides and not its sign.
  const Case cases[] = {
      {"view", common::GeoPoint{46.1, 7.2}, farPending, 0.004, 46.1, 14.0, false},
      {"bearing -0.01 is written", common::GeoPoint{46.1, 7.2}, std::nullopt, -0.01, 46.1, 14.0, true},
      {"NaN bearing is left out", common::GeoPoint{46.1, 7.2}, std::nullopt, std::nan(""), 46.1, 14.0, false},
      {"pending camera", std::nullopt, farPending, std::nullopt, 47.25, 13.46, false},
      {"pending near (0, 0) does not count", std::nullopt, nearNull, std::nullopt, 45.0, std::nullopt, false},
      {"planning place", std::nullopt, std::nullopt, std::nullopt, 45.0, std::nullopt, false},
  };
  for (const Case& c : cases) {
    PlanLiveState state;
    state.mapTarget = c.view;
    // Zoom is set only together with a view, so in the other rows a zoom can come only from the
    // pending camera, rounded from 13.456 to 13.46.
    if (c.view) state.mapZoom = 14;
    state.mapBearing = c.bearing;
    state.pendingCamera = c.pending;
    const ordered_json map = buildPlanJson(recordAt(45, 7), state, "t")["map"];
    EXPECT_EQ(map["latW"], c.latW) << c.what;
    EXPECT_EQ(map.contains("zoom"), c.zoom.has_value()) << c.what;
    if (c.zoom) EXPECT_EQ(map["zoom"], *c.zoom) << c.what;
    EXPECT_EQ(map.contains("bearing"), c.bearingWritten) << c.what;
    EXPECT_FALSE(map.contains("tilt")) << c.what;
  }
}

TEST(PlanJsonWriter, OrientationAndAngleOfView) {
  PlanLiveState state;
  state.focalLength = 24;
  state.portrait = true;
  ordered_json tools = buildPlanJson(recordAt(46, 8), state, "t")["tools"];
  EXPECT_EQ(tools["cameraOrientation"], true);
  // In portrait the 24 side of the sensor is horizontal: 2 * atan(24 / 48) is about 53.13 degrees.
  // The landscape check below uses 36 instead and gets about 73.74.
  EXPECT_EQ(tools["horizontalAngleOfView"], roundTo(2 * std::atan(24.0 / 48.0) * 180 / M_PI, 6));
  // Opened without its orientation: the plan's landscape is kept while the
  // current orientation is still the one seen at opening.
  state.rememberedOrientation = PlanLiveState::RememberedOrientation{false, true};
  tools = buildPlanJson(recordAt(46, 8), state, "t")["tools"];
  EXPECT_EQ(tools["cameraOrientation"], false);
  EXPECT_EQ(tools["horizontalAngleOfView"], roundTo(2 * std::atan(36.0 / 48.0) * 180 / M_PI, 6));
  // Now the orientation seen at opening is landscape while the current one is portrait, so it has
  // changed since, and the current one is written instead of the remembered one.
  state.rememberedOrientation = PlanLiveState::RememberedOrientation{false, false};
  EXPECT_EQ(buildPlanJson(recordAt(46, 8), state, "t")["tools"]["cameraOrientation"], true);
}

TEST(PlanJsonWriter, TideRule) {
  // One degree of latitude is about 111.19 km on the 6371 km sphere.
  const common::GeoPoint pin{40, -70};
  // Stations share the pin's longitude, so the distance depends on latitude alone and can be set
  // in kilometres through the km factor below.
  const auto stationAt = [](double latitude) {
    return PlanLiveState::TideStation{"noaa", "8447930", latitude, -70.0, "Woods Hole"};
  };
  const double km = 1 / 111.19492664455873;
  struct Case {
    const char* what;
    std::optional<common::GeoPoint> cameraPin;
    std::optional<PlanLiveState::TideStation> station;
    std::optional<PlanLiveState::TideSite> site;
    bool stationWritten, siteWritten;
  };
  const PlanLiveState::TideSite siteAtPin{"a\tb\tc\td\t-70\t40\tg\th\ti", pin};
  // Two limits are bracketed: a station is written at 399 km from the reference but not at 401,
  // and a site survives next to a station 14 km off but not 16. A station without coordinates
  // cannot be measured; it is written and the site is dropped. In the last row the reference is
  // far from both, so neither is written.
  const Case cases[] = {
      {"station 399 km", pin, stationAt(40 + 399 * km), std::nullopt, true, false},
      {"station 401 km", pin, stationAt(40 + 401 * km), std::nullopt, false, false},
      {"station without coordinates", pin, PlanLiveState::TideStation{"dfo", "07120", {}, {}, ""}, siteAtPin, true,
       false},
      {"site with a station 14 km off", pin, stationAt(40 + 14 * km), siteAtPin, true, true},
      {"site with a station 16 km off", pin, stationAt(40 + 16 * km), siteAtPin, true, false},
      {"site alone", pin, std::nullopt, siteAtPin, false, true},
      // Without a camera pin the map target (45, 7 here) is the reference.
      {"map target reference", std::nullopt, stationAt(40), siteAtPin, false, false},
  };
  for (const Case& c : cases) {
    PlanLiveState state;
    state.cameraPin = c.cameraPin;
    state.tideStation = c.station;
    state.tideSite = c.site;
    const ordered_json plan = buildPlanJson(recordAt(45, 7), state, "t");
    EXPECT_EQ(plan["tools"].contains("tideStation"), c.stationWritten) << c.what;
    EXPECT_EQ(plan["ephemeris"].contains("tideSiteName"), c.siteWritten) << c.what;
  }
  PlanLiveState state;
  state.cameraPin = pin;
  state.tideStation = PlanLiveState::TideStation{"noaa", "8447930", 41.5234567, -70.6712345, ""};
  EXPECT_EQ(buildPlanJson(recordAt(45, 7), state, "t")["tools"]["tideStation"].dump(),
            R"({"provider":"noaa","id":"8447930","lat":41.52346,"lng":-70.67123})");
}

TEST(PlanJsonWriter, AlignmentKeysFollowTheName) {
  PlanLiveState state;
  // These keys bring their own ephemerisName, which must replace the default one in first place
  // rather than add a second entry.
  state.alignmentKeys = ordered_json{{"ephemerisName", "Alignment"}, {"ephemerisMode", 19}, {"alignmentTarget", 4}};
  const ordered_json ephemeris = buildPlanJson(recordAt(46, 8), state, "t")["ephemeris"];
  EXPECT_EQ(keysOf(ephemeris),
            (std::vector<std::string>{"ephemerisName", "ephemerisMode", "alignmentTarget", "autoUpdateTime",
                                      "currentTime", "timeZoneOffset", "sliderMode"}));
  EXPECT_EQ(ephemeris["ephemerisName"], "Alignment");
}

TEST(PlanJsonWriter, StandardIsoLadder) {
  // Ties go to the lower step: 57 lies midway between 50 and 64 and gives 50, while 58 gives 64.
  // Zero and negative values end at the lowest step, and 200000 at the highest.
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {90, 80}, {100, 100}, {0, 50}, {-5, 50}, {57, 50}, {58, 64}, {115, 125}, {38400, 25600},
      {38401, 51200}, {200000, 102400}, {76800, 51200}, {76801, 102400}};
  for (const auto& [iso, standard] : cases) EXPECT_EQ(common::nearestStandardIso(iso), standard) << iso;
  // Every step of the ladder is its own nearest, and a value one above the
  // midpoint of two neighbours goes up while the midpoint itself stays down.
  const std::int64_t ladder[] = {50,   64,   80,   100,  125,  160,  200,   250,   320,   400,
                                 500,  640,  800,  1000, 1250, 1600, 2000,  2500,  3200,  4000,
                                 5000, 6400, 8000, 10000, 12800, 16000, 20000, 25600, 51200, 102400};
  for (std::size_t i = 0; i < std::size(ladder); ++i) {
    EXPECT_EQ(common::nearestStandardIso(ladder[i]), ladder[i]);
    // The last step has no upper neighbour, so computing its gap would read past the array.
    if (i + 1 == std::size(ladder)) continue;
    // For an odd gap the halving truncates: between 125 and 160 the gap is 35, so 142 must stay at
    // 125 and 143 must reach 160, on either side of the true midpoint 142.5.
    const std::int64_t gap = ladder[i + 1] - ladder[i];
    EXPECT_EQ(common::nearestStandardIso(ladder[i] + gap / 2), ladder[i]) << ladder[i];
    EXPECT_EQ(common::nearestStandardIso(ladder[i] + gap / 2 + 1), ladder[i + 1]) << ladder[i];
  }
}

TEST(PlanJsonWriter, ReadsBackByTheReaderRules) {
  PlanLiveState state;
  state.cameraPin = common::GeoPoint{39.9042, 116.4074};
  state.scenePin = common::GeoPoint{39.95, 116.5};
  state.cameraHeightAdjustment = 1.734;
  state.cameraSurfaceHeight = 12;
  state.sceneHeight = 30;
  state.aimAzimuth = 123.46;
  state.aimElevationRadians = 0.1;
  state.focalLength = 85;
  state.aperture = 5.6;
  state.shutter = 1.0 / 250;
  state.iso = 400;
  state.mapTarget = common::GeoPoint{39.92, 116.45};
  state.mapZoom = 13.5;
  state.mapTilt = 30;
  PlanRecord record = recordAt(0, 0);
  const PlanDocument read = readPlanDocumentText(buildPlanJson(record, state, "t").dump());
  EXPECT_TRUE(read.problems.empty());
  // The reader prefers the WGS-84 keys: the pins come back as written.
  EXPECT_EQ(read.cameraPoint, state.cameraPin);
  EXPECT_EQ(read.scenePoint, state.scenePin);
  EXPECT_EQ(read.mapTarget, state.mapTarget);
  EXPECT_EQ(read.mapZoom, 13.5);
  EXPECT_EQ(read.mapTilt, 30.0);
  EXPECT_EQ(read.cameraHeightAdjustment, 1.73);
  EXPECT_EQ(read.cameraSurfaceHeight, 12.0);
  EXPECT_EQ(read.sceneHeight, 30.0);
  // Aim angles keep one decimal: 123.46 becomes 123.5, and 0.1 rad is 5.7296 degrees, written as
  // 5.7.
  EXPECT_EQ(read.centerBearing, 123.5);
  EXPECT_EQ(read.centerElevation, 5.7);
  EXPECT_EQ(read.focalLength, 85.0);
  EXPECT_EQ(read.aperture, 5.6);
  EXPECT_EQ(read.shutter, 0.004);
  EXPECT_EQ(read.iso, 400);
  EXPECT_EQ(read.currentTime, 1718000000123);
  EXPECT_FALSE(read.autoUpdateTime);
}

}  // namespace
}  // namespace orvane::user_data
