/*
 * Checks when a ground height sampled from 3D tiles is accepted, published and given to the camera
 * pin, and how the places already prompted for are remembered. The fixture swaps in services whose
 * answers come from its own members, so a test changes a member and calls threeDTilesGroundAt or
 * applyThreeDTilesGround. Results are read back from the published elevation, the
 * CameraPinGroundState singleton and the recorded samples and offers. That state is shared between
 * tests and between cases, so reset() has to run before each scenario.
 */
#include "common/terrain/three_d_tiles_ground.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/geo/geodesy.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "common/terrain/ground_prompt_places.h"
#include "common/terrain/ports.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;

class ShownPage : public HomePageContext {
 public:
  bool isShown() const override { return shown; }
  bool shown = true;
};

const GeoPoint kPin{46.02, 7.75};

// A 3D-tiles provider whose probe answers the report the test sets.
class ThreeDTilesGroundTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The exchange hands back whatever the port held, and TearDown puts exactly that back.
    previous = threeDTilesGroundServicesPort.exchange(services());
    reset();
  }
  void TearDown() override { threeDTilesGroundServicesPort.exchange(std::move(previous)); }

  // Puts the provider, the pin and the published values back to their start.
  void reset() {
    // A new page is made each time because a case may have set the pointer to null or hidden the
    // page.
    page = std::make_shared<ShownPage>();
    available = true;
    terrain = 1600.0;
    // The ring around the pin agrees with the terrain of 1600 m.
    report = ThreeDTilesSurfaceReport{.pinSurfaces = {1620.5}, .ringGround = 1605.0, .ground = 1620.0};
    sampledWithTerrain.clear();
    offers.clear();
    // Refilled here as well, since a test may have cleared the port.
    threeDTilesGroundServicesPort.fill(services());
    threeDTilesAutoGroundSetting().setValue(true);
    threeDTilesGroundElevation().setValue(std::nullopt);
    // The pin state is a singleton, so an override, flag or marker left by one case would decide
    // the next one.
    auto& ground = CameraPinGroundState::instance();
    ground.cameraGroundElevationOverride.setValue(std::nullopt);
    ground.explicitGroundElevationSet = false;
    ground.appliedCameraElevation.setValue(std::nullopt);
    ground.cameraMarkerLink.setValue(std::nullopt);
  }

  ThreeDTilesGroundServices services() {
    ThreeDTilesGroundServices services;
    // These lambdas read the fixture's members when called, so a test can change page, available,
    // terrain or report without filling the port again.
    services.homePageContext = [this] { return page; };
    services.isThreeDTilesAvailable = [this] { return available; };
    services.lookupElevation = [this](GeoPoint) -> QCoro::Task<std::optional<double>> {
      co_return std::optional<double>(terrain);
    };
    services.sampleThreeDTilesGround = [this](std::shared_ptr<const HomePageContext>, double terrainElevation,
                                              GeoPoint, bool force) -> QCoro::Task<std::optional<ThreeDTilesSurfaceReport>> {
      sampledWithTerrain.push_back(terrainElevation);
      // No lookup in these tests may ask for a forced sample; the expectation runs on every call.
      EXPECT_FALSE(force);
      co_return report;
    };
    services.offerThreeDTilesDeckHeight = [this](GeoPoint, ThreeDTilesGround, double elevation) -> QCoro::Task<> {
      // Recording the height is all the fake does, which lets a test see both that an offer was
      // made and for which elevation.
      offers.push_back(elevation);
      co_return;
    };
    return services;
  }

  std::shared_ptr<ShownPage> page = std::make_shared<ShownPage>();
  bool available = true;
  std::optional<double> terrain = 1600.0;
  std::optional<ThreeDTilesSurfaceReport> report;
  std::vector<double> sampledWithTerrain;
  std::vector<double> offers;
  std::optional<ThreeDTilesGroundServices> previous;
};

TEST_F(ThreeDTilesGroundTest, AnAgreeingSampleGivesAndPublishesTheGround) {
  EXPECT_EQ(runTask(threeDTilesGroundAt(kPin)), 1620.0);
  EXPECT_EQ(threeDTilesGroundElevation().value(), 1620.0);
  EXPECT_EQ(sampledWithTerrain, std::vector<double>{1600.0});

  terrain.reset();
  runTask(threeDTilesGroundAt(kPin));
  EXPECT_EQ(sampledWithTerrain.back(), 0.0) << "without a terrain elevation the sampler is given 0";
}

TEST_F(ThreeDTilesGroundTest, NothingIsSampledWhenTheCheckCannotRun) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the changes capture nothing and get the fixture
    // as an argument.
    void (*change)(ThreeDTilesGroundTest&);
  };
  const std::vector<Case> cases = {
      {"setting off", [](ThreeDTilesGroundTest&) { threeDTilesAutoGroundSetting().setValue(false); }},
      {"no provider", [](ThreeDTilesGroundTest& t) { t.available = false; }},
      {"no home page", [](ThreeDTilesGroundTest& t) { t.page = nullptr; }},
      {"page gone", [](ThreeDTilesGroundTest& t) { t.page->shown = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*this);
    EXPECT_EQ(runTask(threeDTilesGroundAt(kPin)), std::nullopt);
    EXPECT_TRUE(sampledWithTerrain.empty());
    // Undoes this case's change, so that each case, and the cleared port after the loop, has one
    // single reason to give no ground.
    reset();
  }
  threeDTilesGroundServicesPort.clear();
  EXPECT_EQ(runTask(threeDTilesGroundAt(kPin)), std::nullopt);
}

TEST_F(ThreeDTilesGroundTest, DisagreeingTilesGiveNoGroundButADeckIsOffered) {
  // The tiles put the ground at 1700 m, 100 m above the terrain's 1600 m, and there is no ring
  // height to compare.
  report = ThreeDTilesSurfaceReport{.pinSurfaces = {1700.0}, .ground = 1700.0};
  EXPECT_EQ(runTask(threeDTilesGroundAt(kPin)), std::nullopt);
  EXPECT_EQ(threeDTilesGroundElevation().value(), std::nullopt);
  EXPECT_TRUE(offers.empty());

  // Two surfaces now lie at the pin, 1625 m and 1620 m. The ring is back at 1605 m, near the
  // terrain, so the ground of 1620 m is accepted.
  report = ThreeDTilesSurfaceReport{.pinSurfaces = {1625.0, 1620.0}, .ringGround = 1605.0, .ground = 1620.0};
  EXPECT_EQ(runTask(threeDTilesGroundAt(kPin)), 1620.0);
  // The offer may arrive after the lookup has returned its result, so the event loop runs until it
  // is recorded.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !offers.empty(); }));
  EXPECT_EQ(offers, std::vector<double>{1620.0});
}

TEST_F(ThreeDTilesGroundTest, ThePinTakesTheGroundOnlyWhenNothingElseDecided) {
  auto& ground = CameraPinGroundState::instance();
  struct Case {
    const char* what;
    void (*change)(CameraPinGroundState&);
    bool applied;
  };
  const std::vector<Case> cases = {
      {"nothing else", [](CameraPinGroundState&) {}, true},
      {"pin moved", [](CameraPinGroundState& g) { g.startGroundCheck(); }, false},
      {"explicit ground", [](CameraPinGroundState& g) { g.explicitGroundElevationSet = true; }, false},
      {"saved override", [](CameraPinGroundState& g) { g.appliedCameraElevation.setValue(CameraElevationMatch{.elevation = 1500, .radius = 5}); }, false},
      {"roof above sea level",
       [](CameraPinGroundState& g) { g.cameraMarkerLink.setValue(CameraMarkerHit{"Hall", 1630, true, 2}); },
       false},
      {"roof above ground",
       [](CameraPinGroundState& g) { g.cameraMarkerLink.setValue(CameraMarkerHit{"Hall", 12, false, 2}); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    // The generation must be taken after reset() and before the change: the "pin moved" case
    // starts another check, which makes this number outdated and the result is dropped.
    const int generation = ground.startGroundCheck();
    c.change(ground);
    runTask(applyThreeDTilesGround(generation, kPin));
    EXPECT_EQ(ground.cameraGroundElevationOverride.value(), c.applied ? std::optional<double>(1620.0) : std::nullopt);
  }
}

TEST(GroundPromptPlacesTest, KeepsTheNewestThreeHundredPlaces) {
  GroundPromptPlaces places;
  // The latitudes run from 0 to 0.300, so 301 places go in and the one at 0 has to leave.
  // Neighbours are about 111 m apart, far beyond the five metres that count as the same place.
  for (int i = 0; i < 301; ++i) places.remember({i * 0.001, 7});
  ASSERT_EQ(places.places().size(), 300u);
  EXPECT_EQ(places.places().front().latitude, 0.001) << "the first place was dropped";

  GroundPromptPlaces reread;
  EXPECT_EQ(reread.places(), places.places()) << "the list is stored";
}

TEST(GroundPromptPlacesTest, AskedMeansWithinFiveMetres) {
  GroundPromptPlaces places;
  places.remember(kPin);
  EXPECT_TRUE(places.wasPromptedNear(destinationPoint(kPin, 4, 30)));
  EXPECT_FALSE(places.wasPromptedNear(destinationPoint(kPin, 6, 30)));
}

TEST(GroundPromptPlacesTest, OnlyPairsOfNumbersAreRead) {
  auto& prefs = platform::Preferences::instance();
  // One entry is a pair of numbers and survives; the others are a triple, a string and a pair
  // whose second element is a string. A bad entry does not spoil the good one.
  prefs.setString("g3d_auto_ground_asked", R"([[46.5,7.25],[1,2,3],"46,7",[1,"2"]])");
  EXPECT_EQ(loadGroundPromptPlaces(), (std::vector<GeoPoint>{GeoPoint{46.5, 7.25}}));
  prefs.setString("g3d_auto_ground_asked", "{not json");
  EXPECT_TRUE(loadGroundPromptPlaces().empty());
  // A missing key reads as an empty list, and removing it also leaves nothing behind for other
  // tests.
  prefs.remove("g3d_auto_ground_asked");
  EXPECT_TRUE(loadGroundPromptPlaces().empty());
}

}  // namespace
}  // namespace orvane::common
