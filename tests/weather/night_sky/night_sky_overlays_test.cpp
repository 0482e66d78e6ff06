/*
 * Drives the aurora and night-sky map overlays from outside: a test flips a layer flag or switch,
 * moves the planning clock, and then reads which overlay ids the map holds. The fixture starts
 * both layers before a test and puts the shared flags, clock and map controller back afterwards.
 * Nearly every check pairs the id that is shown with the overlay count, so an old overlay left
 * beside its successor fails the test. The last test leaves the map alone and compares tile
 * addresses as text.
 */
#include "weather/night_sky/night_sky_overlays.h"

#include <gtest/gtest.h>

#include "common/context/planning_context.h"
#include "weather/night_sky/core/night_sky_tiles.h"
#include "weather/night_sky/aurora_records.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/layers_after_first_frame.h"
#include "map/surface/overlay_switch_actions.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "weather/night_sky/night_sky_map_layers.h"

namespace orvane::weather {
namespace {

using map::homeMapLayerFlags;

class NightSkyOverlaysTest : public ::testing::Test {
 protected:
  // The registered layers of the run, as the first frame starts them.
  void SetUp() override {
    map::startLayerAfterFirstFrame("aurora");
    map::startLayerAfterFirstFrame("light_pollution");
  }

  // The flags, the planning clock and the controller are reached through shared accessors and
  // outlive a single test. Without this reset a pinned year or a switch left on would carry over
  // into whichever test runs next in the same process.
  void TearDown() override {
    map::resetHomeMapLayerFlagsForTesting();
    common::PlanningContext::instance().applyPlanningTime(std::nullopt);
    map::HomeMapController::instance().resetForTesting();
  }

  // Takes milliseconds since the epoch, read as UTC. The queue is drained before returning, so a
  // caller can check the overlays on the very next line.
  static void pinPlanningTime(std::int64_t ms) {
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(ms, true));
    // The clock tells its listeners, the layers' snapshot among them, once drained.
    platform::drainMicrotasks();
  }
  // The first of June is far from both ends of the year, so the year reads the same in whatever
  // time zone the layer looks at it.
  static void pinPlanningYear(int year) { pinPlanningTime(base::DateTime::utc(year, 6, 1).millisecondsSinceEpoch()); }

  static const auto& overlays() {
    return map::homeMapItems().tileOverlays();
  }
  // The id of the map's overlay whose id starts with one of `prefixes`, or none.
  static std::optional<std::string> shownOverlay(std::initializer_list<std::string_view> prefixes) {
    // Returns the first match in the container's own order and says nothing of a second one, which
    // is why the tests check the overlay count as well.
    for (const auto& [id, overlay] : overlays()) {
      for (std::string_view prefix : prefixes) {
        if (id.starts_with(prefix)) return id;
      }
    }
    return std::nullopt;
  }
  static std::optional<std::string> installedAuroraOverlayId() { return shownOverlay({"aurora_"}); }
  static std::optional<std::string> installedNightSkyOverlayId() {
    return shownOverlay({"light_pollution_", "visible_infrared_"});
  }
};

TEST_F(NightSkyOverlaysTest, TheAuroraSwitchPutsItsOverlayOnTheMapAndTakesItOff) {
  map::setAuroraOverlay(true);
  ASSERT_TRUE(installedAuroraOverlayId());
  EXPECT_TRUE(installedAuroraOverlayId()->starts_with("aurora_live_"));
  ASSERT_EQ(overlays().size(), 1u);
  // This refers to an entry inside the container, so it is read only before the switch goes off
  // below and the container is emptied.
  const map::TileOverlay& aurora = overlays().begin()->second;
  EXPECT_EQ(aurora.tileSize, 256);
  EXPECT_DOUBLE_EQ(aurora.opacity, 0.5);
  EXPECT_EQ(aurora.zIndex, -8);
  // The aurora has no address template and draws its tiles through a provider object instead.
  EXPECT_FALSE(aurora.urlTemplate);
  EXPECT_TRUE(aurora.provider);

  map::setAuroraOverlay(false);
  EXPECT_FALSE(installedAuroraOverlayId());
  EXPECT_TRUE(overlays().empty());
}

TEST_F(NightSkyOverlaysTest, TheAuroraOverlayFollowsThePlanningTimeByHalfHours) {
  map::setAuroraOverlay(true);
  const std::int64_t slot = 30 * 60'000;
  // Dividing and multiplying by the slot length rounds the present down to a half-hour boundary,
  // and 48 slots move it 24 hours ahead. Starting exactly on a boundary makes the offsets below
  // exact: 20 minutes stay inside the slot, 40 minutes reach the next one.
  const std::int64_t later = (base::DateTime::now().millisecondsSinceEpoch() / slot + 48) * slot;
  pinPlanningTime(later);
  const std::string arc = "aurora_arc_" + std::to_string(later / slot);
  EXPECT_EQ(installedAuroraOverlayId(), arc);
  EXPECT_EQ(overlays().size(), 1u);
  EXPECT_TRUE(overlays().contains(arc));

  pinPlanningTime(later + 20 * 60'000);  // the same half hour
  EXPECT_EQ(installedAuroraOverlayId(), arc);
  pinPlanningTime(later + 40 * 60'000);
  EXPECT_EQ(installedAuroraOverlayId(), "aurora_arc_" + std::to_string(later / slot + 1));
  EXPECT_EQ(overlays().size(), 1u);
}

TEST_F(NightSkyOverlaysTest, TheNightSkySwitchesAndYearChooseOneOverlay) {
  struct Case {
    bool lightPollution;
    bool nightLights;
    std::optional<int> chosenYear;
    int planningYear;
    std::optional<std::string> shown;
  };
  // Without a chosen year the planning year decides, held to the data at hand: 2030 falls back to
  // 2025 and 2009 rises to 2012. A chosen year that has data beats the planning year, also for the
  // night lights.
  const Case cases[] = {
      {false, false, std::nullopt, 2020, std::nullopt},
      {true, false, std::nullopt, 2020, "light_pollution_2020"},
      {true, false, std::nullopt, 2030, "light_pollution_2025"},
      {true, false, std::nullopt, 2009, "light_pollution_2012"},
      {true, false, 2015, 2030, "light_pollution_2015"},
      {true, false, 2011, 2019, "light_pollution_2019"},  // a year without data follows the planning year
      {false, true, std::nullopt, 2021, "visible_infrared_2021"},
      {true, true, 2014, 2021, "visible_infrared_2014"},  // night lights win
  };
  for (const Case& c : cases) {
    // Clock and chosen year are set while both switches are still off, so the overlay is first
    // built with the right year.
    pinPlanningYear(c.planningYear);
    map::setLightPollutionYear(c.chosenYear);
    // Set directly: both switches on is a state the exclusive setters avoid.
    homeMapLayerFlags().lightPollution.setValue(c.lightPollution);
    homeMapLayerFlags().visibleInfrared.setValue(c.nightLights);
    EXPECT_EQ(installedNightSkyOverlayId(), c.shown) << c.planningYear;
    EXPECT_EQ(overlays().size(), c.shown ? 1u : 0u) << c.planningYear;
    if (c.shown) {
      ASSERT_TRUE(overlays().contains(*c.shown));
      const map::TileOverlay& overlay = overlays().at(*c.shown);
      EXPECT_DOUBLE_EQ(overlay.opacity, 0.55);
      EXPECT_EQ(overlay.zIndex, -9);
      EXPECT_EQ(overlay.maxNativeZoom, 8);
    }
    // Each round has to begin with both switches off, or the overlay of the previous case would
    // still count.
    map::resetHomeMapLayerFlagsForTesting();
  }
}

TEST_F(NightSkyOverlaysTest, TurningNightLightsOnTakesTheLightPollutionOff) {
  pinPlanningYear(2020);
  map::setLightPollutionLayer(true);
  map::setVisibleInfraredLayer(true);
  EXPECT_FALSE(homeMapLayerFlags().lightPollution.value());
  EXPECT_EQ(installedNightSkyOverlayId(), "visible_infrared_2020");
  EXPECT_EQ(overlays().size(), 1u);
  // The exclusive setter also writes the switch it turned off to the preferences, so the light
  // pollution does not come back from the store.
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_HOME_MAP_LIGHT_POLLUTION"), false);
}

TEST_F(NightSkyOverlaysTest, ThePlanningTimeMovesTheAtlasIntoAnotherYear) {
  pinPlanningYear(2018);
  map::setLightPollutionLayer(true);
  EXPECT_EQ(installedNightSkyOverlayId(), "light_pollution_2018");
  // Pinning the same year a second time must neither remove the overlay nor add another.
  pinPlanningYear(2018);
  EXPECT_EQ(installedNightSkyOverlayId(), "light_pollution_2018");
  pinPlanningYear(2022);
  EXPECT_EQ(installedNightSkyOverlayId(), "light_pollution_2022");
  EXPECT_EQ(overlays().size(), 1u);
  // A chosen year stays put.
  map::setLightPollutionYear(2016);
  pinPlanningYear(2024);
  EXPECT_EQ(installedNightSkyOverlayId(), "light_pollution_2016");
  EXPECT_EQ(platform::Preferences::instance().getInt("PREF_HOME_MAP_LIGHT_POLLUTION_YEAR"), 2016);
}

// A map view that only records which tile sources it was asked to reload.
class ReloadRecordingView : public map::MapEngineView {
 public:
  std::optional<common::GeoPoint> cameraTarget() const override { return std::nullopt; }
  std::optional<double> cameraZoom() const override { return std::nullopt; }
  void moveCamera(const map::HomeMapCamera::CameraMove&) override {}
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override {
    co_return std::nullopt;
  }
  void resetCameraOrientation() override {}
  // Keeps each request in order, repeats included, so the test can tell one reload from two.
  void refreshTileSource(const std::string& sourceId) override { reloaded.push_back(sourceId); }

  std::vector<std::string> reloaded;
};

TEST_F(NightSkyOverlaysTest, ANewAuroraGridReloadsTheShownOverlaysTilesOnly) {
  ReloadRecordingView view;
  map::homeMapCamera().attachMapView(view);
  // The revision only signals that there is a new grid; adding one is enough to make the value
  // differ and notify its listeners.
  const auto newGrid = [] { auroraGridRevision().setValue(auroraGridRevision().value() + 1); };

  newGrid();
  EXPECT_TRUE(view.reloaded.empty()) << "switch off: nothing to reload";

  homeMapLayerFlags().aurora.setValue(true);
  ASSERT_TRUE(installedAuroraOverlayId());
  const std::string id = *installedAuroraOverlayId();
  newGrid();
  EXPECT_EQ(view.reloaded, std::vector<std::string>{id});
  EXPECT_EQ(installedAuroraOverlayId(), id) << "the overlay itself stays";

  // Once the switch is off a further grid must add no request, so the count stays at the one from
  // before.
  homeMapLayerFlags().aurora.setValue(false);
  newGrid();
  EXPECT_EQ(view.reloaded.size(), 1u);
  map::homeMapCamera().detachMapView(view);
}

TEST_F(NightSkyOverlaysTest, StartUpPutsRestoredSwitchesOnTheMapAndFollowsThePlanningClock) {
  pinPlanningYear(2019);
  homeMapLayerFlags().lightPollution.setValue(true);  // as restored from the store
  // The flag is already on when the controller is reset and the layer started again. The layer
  // therefore has to read the current value at its start, as no change of the flag will follow.
  map::HomeMapController::instance().resetForTesting();
  map::startLayerAfterFirstFrame("light_pollution");
  EXPECT_EQ(installedNightSkyOverlayId(), "light_pollution_2019");
  EXPECT_TRUE(overlays().contains("light_pollution_2019"));
  pinPlanningYear(2023);
  EXPECT_EQ(installedNightSkyOverlayId(), "light_pollution_2023");
}

TEST_F(NightSkyOverlaysTest, YearlyAtlasAddresses) {
  // The host is stored with a trailing slash, yet the expected addresses have a single slash
  // before the path, so joining must not double it.
  platform::Preferences::instance().setString(kLightPollutionHostKey, "https://tiles.example/");
  platform::Preferences::instance().setString(kLightPollutionAccessKeyKey, "ABCDEFGH12345678");
  const map::TileOverlay lights = nightLightsOverlay(2019, 2024);
  EXPECT_EQ(lights.id, "visible_infrared_2019");
  EXPECT_EQ(lights.urlTemplate,
            "https://tiles.example/tiles/tms/1.0.0/PostGIS:VIIRS_2019@EPSG:900913@png/{z}/{x}/{y}.png"
            "?flipY=true&key=ABCDEFGH12345678");
  // The arguments run x, y, zoom while the path puts the zoom first: 3, 4, 5 becomes 5/3/4.
  EXPECT_EQ(lightPollutionTileUrl("SB_2022", 3, 4, 5),
            "https://tiles.example/tiles/tms/1.0.0/PostGIS:SB_2022@EPSG:900913@png/5/3/4.png"
            "?flipY=true&key=ABCDEFGH12345678");
}

}  // namespace
}  // namespace orvane::weather
