/*
 * Runs selectSkyHit against a fake port whose callbacks append a text to one list, so a single
 * comparison checks both which effects happened and in what order. SetUp fixes the shared planning
 * time and place and fills the port, and TearDown undoes both. Most hits come from a small finder
 * built in firstHit, while comet and asteroid hits are put together by hand. The direction handed
 * to the viewfinder or camera is kept in aimed and compared with what skyHitPosition gives for the
 * same instant and place.
 */
#include "home/search/sky_objects/sky_hit_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/context/planning_context.h"
#include "home/search/sky_objects/core/sky_object_finder.h"
#include "home/search/sky_objects/ports.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

// Records every effect of a selection, in order.
class SkyHitSelectionTest : public ::testing::Test {
 protected:
  // The positions belong to a process-wide singleton, so the old time and place are saved before
  // they are overwritten. Otherwise later tests would run at this test's instant.
  void SetUp() override {
    common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
    savedTime_ = positions.time();
    savedLatitude_ = positions.latitude();
    savedLongitude_ = positions.longitude();
    // planned() repeats this instant and the location below as literals. Change them together, or
    // the expected directions no longer match the aimed ones.
    positions.setTime(base::DateTime::utc(2026, 8, 13, 1, 0));
    positions.setLocation(47.0, 8.0);
    // The callbacks capture the fixture and read its flags when called, so a test can change shown
    // or sunMoonOff after SetUp. smallBodyPositions stays empty, so a comet or asteroid has no
    // known place unless a test supplies one.
    skyHitSelectionPort.fill(SkyHitSelectionPort{
        .homePageShown = [this] { return shown; },
        .homePageRoute = [] { return std::string("home"); },
        .selectAsteroid = [this](const SmallBodyElements& asteroid) { effects.push_back("asteroid " + asteroid.id); },
        .selectComet = [this](const CometSearchRecord& comet) { effects.push_back("comet " + comet.designation); },
        .showStarsAndConstellations = [this] { effects.push_back("stars+constellations"); },
        .sunMoonOverlayOff = [this] { return sunMoonOff; },
        .toggleSunMoonOverlay = [this] { effects.push_back("toggle sun-moon"); },
        .showSkyObjectOnMap = [this](const SkyObjectEntry& entry) -> QCoro::Task<> {
          effects.push_back("show " + entry.name);
          co_return;
        },
        .aimViewfinderAt = [this](double azimuth, double altitude) -> QCoro::Task<> {
          effects.push_back("viewfinder");
          aimed = SkyDirection{azimuth, altitude};
          co_return;
        },
        .aimCameraAt = [this](double azimuth, double altitude) -> QCoro::Task<> {
          effects.push_back("camera");
          aimed = SkyDirection{azimuth, altitude};
          co_return;
        },
        .selectMeteorShower = [this](const MeteorShower& shower, int year) {
          effects.push_back("shower " + shower.code + " " + std::to_string(year));
        },
        .requestEphemerisFocus = [this](const EphemerisFocusRequest& request) {
          effects.push_back("ephemeris " + request.payload.shower.code + " in " + request.route);
        },
        .smallBodyPositions = {},
    });
  }
  // The port is cleared first because its callbacks hold a pointer to this fixture, which is about
  // to be destroyed.
  void TearDown() override {
    skyHitSelectionPort.clear();
    common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
    positions.setTime(savedTime_);
    positions.setLocation(savedLatitude_, savedLongitude_);
  }

  // Builds a new finder per call and takes its first hit, so the query must match something:
  // front() on an empty list is undefined. Orion is given the coordinates and the last value of
  // Rigel, which lets the constellation test compare the two.
  static SkyObjectHit firstHit(const std::string& query) {
    SkyObjectFinder finder({}, {{"Rigel", 5.2423, -8.2016, 0.18}, {"Betelgeuse", 5.9195, 7.4071, 0.45}}, std::nullopt, {},
                           {{"Ori", "Orion", 5.2423, -8.2016, 0.18}});
    return finder.findSkyObjects(query, "en").front();
  }
  // Dereferences the optional without a check, so it is only for hits that have a position at this
  // instant.
  static SkyDirection planned(const SkyObjectHit& hit) {
    return *skyHitPosition(hit, base::DateTime::utc(2026, 8, 13, 1, 0), 47.0, 8.0);
  }

  bool shown = true;
  bool sunMoonOff = true;
  std::vector<std::string> effects;
  // Stays empty until one of the two aim callbacks runs, which separates "not aimed" from "aimed
  // at 0, 0".
  std::optional<SkyDirection> aimed;

 private:
  base::DateTime savedTime_;
  double savedLatitude_ = 0;
  double savedLongitude_ = 0;
};

TEST_F(SkyHitSelectionTest, EachKindSwitchesItsOverlayThenTurnsTheViewfinder) {
  const struct {
    std::string query;
    bool sunMoonOff;
    std::vector<std::string> effects;
  } cases[] = {
      {"moon", true, {"toggle sun-moon", "viewfinder"}},
      {"moon", false, {"viewfinder"}},  // an overlay already on keeps its mode
      {"orion", true, {"stars+constellations", "viewfinder"}},
      {"jupiter", true, {"show Jupiter", "viewfinder"}},
      {"rigel", true, {"show Rigel", "viewfinder"}},
  };
  for (const auto& c : cases) {
    // Both results are reset per row, so that a row cannot pass on what the previous one left
    // behind.
    effects.clear();
    aimed.reset();
    sunMoonOff = c.sunMoonOff;
    const SkyObjectHit hit = firstHit(c.query);
    testing::runTask(selectSkyHit(hit));
    EXPECT_EQ(effects, c.effects) << c.query;
    ASSERT_TRUE(aimed) << c.query;
    EXPECT_NEAR(aimed->azimuth, planned(hit).azimuth, 1e-9) << c.query;
    EXPECT_NEAR(aimed->altitude, planned(hit).altitude, 1e-9) << c.query;
  }
}

TEST_F(SkyHitSelectionTest, AConstellationIsAimedAtThroughItsBrightestStar) {
  const SkyDirection orion = planned(firstHit("orion"));
  const SkyDirection rigel = planned(firstHit("rigel"));
  EXPECT_NEAR(orion.azimuth, rigel.azimuth, 1e-9);
  EXPECT_NEAR(orion.altitude, rigel.altitude, 1e-9);
  EXPECT_LT(rigel.altitude, 0) << "Rigel has not risen on an August night, and is aimed at all the same";
}

TEST_F(SkyHitSelectionTest, SmallBodiesAreSelectedAndAimedAtWhenTheirPlaceIsKnown) {
  // Built by hand because firstHit's finder is given no comets or asteroids. Only the id and the
  // matching record are set.
  SkyObjectHit comet;
  comet.id = "comet:1P";
  comet.comet = CometSearchRecord{"1P", "1P/Halley", {}, 8, 10};
  testing::runTask(selectSkyHit(comet));
  EXPECT_EQ(effects, (std::vector<std::string>{"comet 1P"})) << "no orbit service: selected, not aimed at";

  effects.clear();
  SkyObjectHit asteroid;
  asteroid.id = "asteroid:4";
  asteroid.asteroid = SmallBodyElements{.id = "4", .name = "Vesta"};
  // Works on a copy of the filled port and changes one source, so the recording callbacks stay in
  // place when it is filled again.
  SkyHitSelectionPort port = skyHitSelectionPort.get();
  port.smallBodyPositions.asteroid = [](const SmallBodyElements&, const base::DateTime&) {
    // This position takes right ascension in degrees while the star list takes hours: 5.2423 h *
    // 15 = 78.6345 degrees. The asteroid thus stands at Rigel's coordinates, which is why Rigel's
    // azimuth is expected below.
    return std::optional<EquatorialPosition>(EquatorialPosition{5.2423 * 15, -8.2016});
  };
  skyHitSelectionPort.fill(port);
  testing::runTask(selectSkyHit(asteroid));
  EXPECT_EQ(effects, (std::vector<std::string>{"asteroid 4", "viewfinder"}));
  ASSERT_TRUE(aimed);
  EXPECT_NEAR(aimed->azimuth, planned(firstHit("rigel")).azimuth, 0.5);
}

TEST_F(SkyHitSelectionTest, AShowerTurnsTheCameraAndAsksTheEphemerisPage) {
  const SkyObjectHit perseids = firstHit("perseids");
  testing::runTask(selectSkyHit(perseids));
  // The year matches the fixed planning time, and "home" is what the port's homePageRoute returns.
  // The camera turns before the ephemeris request goes out.
  EXPECT_EQ(effects, (std::vector<std::string>{"shower PER 2026", "camera", "ephemeris PER in home"}));
  ASSERT_TRUE(aimed);
  EXPECT_GT(aimed->altitude, 30) << "the Perseid radiant stands high on an August night in Switzerland";
}

TEST_F(SkyHitSelectionTest, NothingHappensWhileTheHomePageIsNotShown) {
  shown = false;
  // The three queries cover a body, a shower and a constellation, which take different paths when
  // the page is shown.
  for (const std::string query : {"moon", "perseids", "orion"}) testing::runTask(selectSkyHit(firstHit(query)));
  EXPECT_TRUE(effects.empty());
}

}  // namespace
}  // namespace orvane::home
