/*
 * Drives the switch and close actions of the home map's layers against the real preference store
 * and the live layer flags, then through the widgets of the layers sheet. Most tests look at both
 * sides of an action: the in-memory flag that the map reads and the key that a later restore
 * reads. Writing one side directly, past the action, is how the tests set up states that the
 * actions themselves refuse to produce. Calls that leave for other features are caught by filling
 * their port with recording lambdas.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "layers_fixture.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ports.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_toggle_row.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

class OverlaySwitchActionsTest : public testing::LayersWindowTest {
 protected:
  // The same instance that the actions write to, so a test can seed a key before an action and
  // read it back afterwards.
  platform::Preferences& store = platform::Preferences::instance();
};

TEST_F(OverlaySwitchActionsTest, NightSkyLayersAreExclusiveAndRefreshTheOverlay) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  // Years not offered, on either side of 2012..2025, are dropped; offered ones stay.
  for (const int year : {2011, 2026, 2012, 2025}) {
    const bool offered = year != 2011 && year != 2026;
    // Flag and key are written directly because setLightPollutionYear would turn 2011 into
    // "automatic" before the infrared switch ever saw it.
    flags.lightPollutionYear.setValue(year);
    store.setInt(kPrefHomeMapLightPollutionYear, year);
    setVisibleInfraredLayer(true);
    EXPECT_EQ(flags.lightPollutionYear.value(), offered ? std::optional<int>(year) : std::nullopt) << year;
    EXPECT_EQ(store.getInt(kPrefHomeMapLightPollutionYear).has_value(), offered) << year;
    // Switched off again so that the next year also meets a real change from off to on.
    setVisibleInfraredLayer(false);
  }
  // The last pass leaves 2025 behind, an offered year that is kept, so it is cleared by hand
  // before the exclusivity part.
  flags.lightPollutionYear.setValue(std::nullopt);
  store.remove(kPrefHomeMapLightPollutionYear);
  // Infrared goes on first, so that there is something for the light-pollution switch to turn off.
  setVisibleInfraredLayer(true);
  setLightPollutionLayer(true);
  EXPECT_TRUE(flags.lightPollution.value());
  EXPECT_FALSE(flags.visibleInfrared.value());
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_LIGHT_POLLUTION"), true);
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_VISIBLE_INFRARED"), false);
  setLightPollutionLayer(false);
  // The fallback is true so that a missing key fails too: switching off has to write false, not
  // remove the key.
  EXPECT_FALSE(store.getBool("PREF_HOME_MAP_LIGHT_POLLUTION").value_or(true));
}

TEST_F(OverlaySwitchActionsTest, StoringTheLightPollutionSwitchTurnsTheInfraredOffOnlyWhenOn) {
  // Seeded as on, so that the untouched value after the first call can be told from one that was
  // rewritten as false.
  store.setBool("PREF_HOME_MAP_VISIBLE_INFRARED", true);
  persistLightPollutionLayer(false);
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_LIGHT_POLLUTION"), false);
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_VISIBLE_INFRARED"), true) << "switching off stores only its own key";
  persistLightPollutionLayer(true);
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_LIGHT_POLLUTION"), true);
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_VISIBLE_INFRARED"), false);
}

TEST_F(OverlaySwitchActionsTest, VisibleInfraredTurnsLightPollutionOffAndDropsOnlyYearsNotOffered) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  struct Case {
    int year;
    std::optional<int> kept;
  };
  // 2011 lies just below the first offered year and 2012 is that first year, so the pair pins the
  // lower edge of the range.
  for (const Case& c : {Case{2011, std::nullopt}, Case{2012, 2012}}) {
    SCOPED_TRACE(c.year);
    setLightPollutionLayer(true);
    // For 2011 this leaves no year at all, which is why the next two lines put the raw value back
    // into flag and key.
    setLightPollutionYear(c.year);
    flags.lightPollutionYear.setValue(c.year);  // as restored by an older version
    store.setInt(kPrefHomeMapLightPollutionYear, c.year);
    setVisibleInfraredLayer(true);
    EXPECT_TRUE(flags.visibleInfrared.value());
    EXPECT_FALSE(flags.lightPollution.value());
    EXPECT_EQ(store.getBool("PREF_HOME_MAP_VISIBLE_INFRARED"), true);
    EXPECT_EQ(store.getBool("PREF_HOME_MAP_LIGHT_POLLUTION"), false);
    EXPECT_EQ(flags.lightPollutionYear.value(), c.kept);
    // The store hands back 64-bit integers, so the expected int is widened before the two
    // optionals are compared.
    EXPECT_EQ(store.getInt(kPrefHomeMapLightPollutionYear), c.kept ? std::optional<std::int64_t>(*c.kept) : std::nullopt);
  }
  // Turning it off leaves the light-pollution preference as it was.
  store.setBool("PREF_HOME_MAP_LIGHT_POLLUTION", true);
  // At this point the light-pollution flag is off while its key says on. If switching infrared off
  // also wrote the other key, the key would fall back to false.
  setVisibleInfraredLayer(false);
  EXPECT_FALSE(flags.visibleInfrared.value());
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_VISIBLE_INFRARED"), false);
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_LIGHT_POLLUTION"), true);
}

TEST_F(OverlaySwitchActionsTest, TheYearIsStoredOrRemovedAndRestoredOnlyWhenOffered) {
  setLightPollutionYear(2019);
  EXPECT_EQ(store.getInt(kPrefHomeMapLightPollutionYear), 2019);
  setLightPollutionYear(2011);
  EXPECT_EQ(homeMapLayerFlags().lightPollutionYear.value(), std::nullopt);
  EXPECT_FALSE(store.getInt(kPrefHomeMapLightPollutionYear)) << "automatic removes the key";
  struct Case {
    std::int64_t stored;
    std::optional<int> restored;
  };
  // Both edges are tested from inside and outside. The last value is 2^32 + 2012: cut down to 32
  // bits it would read as 2012 and look offered, so the range has to be checked on the full 64-bit
  // number.
  const Case cases[] = {{2011, std::nullopt}, {2012, 2012}, {2025, 2025}, {2026, std::nullopt}, {4294969308, std::nullopt}};
  for (const Case& c : cases) {
    store.setInt(kPrefHomeMapLightPollutionYear, c.stored);
    // The flag still holds the previous case's result, for example 2025 before the 2026 case, so a
    // refused year must clear the flag and not merely leave it alone.
    restoreHomeMapLayerFlags();
    EXPECT_EQ(homeMapLayerFlags().lightPollutionYear.value(), c.restored) << c.stored;
  }
}

TEST_F(OverlaySwitchActionsTest, TheCloudsSwitchAndTheFoldedLegendComeBackFromTheirKeys) {
  setCameraCloudsEnabled(true);
  setHomeMapLegendCollapsed(true);
  // Only the flags are reset here. The keys still say true, so a true flag after the restore can
  // only have come from the store.
  homeMapLayerFlags().cameraClouds.setValue(false);
  homeMapLayerFlags().legendCollapsed.setValue(false);
  restoreHomeMapLayerFlags();
  EXPECT_TRUE(homeMapLayerFlags().cameraClouds.value());
  EXPECT_TRUE(homeMapLayerFlags().legendCollapsed.value());
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_CAMERA_CLOUD_ON"), true);
  EXPECT_EQ(store.getBool("PREF_HOME_MAP_LEGEND_COLLAPSED"), true);
}

TEST_F(OverlaySwitchActionsTest, CloseActionsReachEveryFeatureTheyEnd) {
  // Declared before the port fill because the lambdas hold a reference to it and it has to outlive
  // them.
  std::vector<std::string> calls;
  orvane::testing::ScopedPortFill<MapLayerFeaturesPort> features(mapLayerFeaturesPort, [&](auto& port) {
    // The two arguments are independent: an empty one is logged as "-", apart from "off", so the
    // test can tell "leave this alone" from "switch this off".
    port.configureLiveSatelliteLayer = [&calls](std::optional<bool> focus, std::optional<bool> overlay) {
      calls.push_back(std::string("satellites focus=") + (focus ? (*focus ? "on" : "off") : "-") +
                      " overlay=" + (overlay ? (*overlay ? "on" : "off") : "-"));
    };
    port.clearHomeFocus = [&calls](HomeFocusKind kind) {
      calls.push_back(kind == HomeFocusKind::satellites ? "focus satellites" : "focus rockets");
    };
    port.clearStationResults = [&calls] { calls.push_back("station results"); };
    port.clearRocketTransitResult = [&calls] { calls.push_back("rocket result"); };
    port.setLiveRocketsEnabled = [&calls](bool on) { calls.push_back(on ? "rockets on" : "rockets off"); };
    port.setLiveAircraftLayerEnabled = [&calls](bool on) { calls.push_back(on ? "aircraft on" : "aircraft off"); };
    port.dismissAircraftLayer = [&calls] { calls.push_back("aircraft dismissed"); };
    // Reports the panel as open, the state for which closeDofRows is expected to run the refresh
    // callbacks and then clear the panel flag.
    port.dofPanelOpen = [] { return true; };
    port.runHomeRefreshCallbacks = [&calls] { calls.push_back("home refresh"); };
    port.clearDofPanelFlag = [&calls] { calls.push_back("dof panel flag"); };
  });
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  struct Case {
    void (*close)();
    // Held by reference so that the case checks the live preference and can ask it for its own
    // key.
    MapPreference& flag;
    std::vector<std::string> calls;
  };
  // The call lists are compared as whole vectors, so order counts as well as content. Closing the
  // satellites, for instance, must switch the overlay off before it clears the focus, and drop the
  // station results last.
  const Case cases[] = {
      {closeSatelliteRows,
       flags.liveSatellites,
       {"satellites focus=- overlay=off", "focus satellites", "satellites focus=off overlay=-", "station results"}},
      {closeRocketRows, flags.liveRockets, {"rockets off", "focus rockets", "rocket result"}},
      {closeAircraftRows, flags.liveAirplanes, {"aircraft off", "aircraft dismissed"}},
      {closeDofRows, flags.dofCircles, {"home refresh", "dof panel flag"}},
  };
  for (const Case& c : cases) {
    c.flag.setValue(true);
    // Emptied after the flag is raised, so that neither the previous case nor a listener reacting
    // to the raise can add to the list.
    calls.clear();
    c.close();
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(c.flag.value());
    EXPECT_EQ(store.getBool(c.flag.key()), false);
  }
}

class LightPollutionRowsTest : public testing::LayersWindowTest {
 protected:
  // Searches the host anew on each call, so a rebuilt row is found again. The result is null while
  // no sheet with this button is present.
  QToolButton* yearMenu() const { return host->findChild<QToolButton*>("light_pollution_year"); }
};

TEST_F(LightPollutionRowsTest, TheYearMenuWaitsForALayerAndNamesTheAutomaticYear) {
  showLayersSheet(host);
  settle();
  ASSERT_NE(yearMenu(), nullptr);
  EXPECT_FALSE(yearMenu()->isEnabled()) << "both layers off";
  QTest::mouseClick(host->findChild<LayerToggleRow*>("visible_infrared"), Qt::LeftButton);
  settle();
  ASSERT_TRUE(yearMenu()->isEnabled());
  const QList<QAction*> entries = yearMenu()->menu()->actions();
  // One automatic entry plus the years 2025 down to 2012, which are 14.
  ASSERT_EQ(entries.size(), 15);
  // Only the start is compared because the year that "Auto" resolves to is not fixed by this test.
  EXPECT_TRUE(entries[0]->text().startsWith("Auto · 20")) << entries[0]->text().toStdString();
  EXPECT_EQ(entries[1]->text(), "2025");
  EXPECT_EQ(entries[14]->text(), "2012");
  EXPECT_TRUE(entries[0]->isChecked());
  // Entry 0 is the automatic one and entry 1 is 2025, so entry 3 is 2023.
  entries[3]->trigger();
  settle();
  EXPECT_EQ(homeMapLayerFlags().lightPollutionYear.value(), 2023);
  EXPECT_EQ(platform::Preferences::instance().getInt(kPrefHomeMapLightPollutionYear), 2023);
  EXPECT_TRUE(yearMenu()->text().startsWith("2023"));
  // The actions are fetched again, so the test does not rely on the earlier pointers surviving the
  // change of year.
  yearMenu()->menu()->actions()[0]->trigger();
  settle();
  EXPECT_FALSE(platform::Preferences::instance().getInt(kPrefHomeMapLightPollutionYear));
  snapshot(yearMenu()->parentWidget(), "layers_light_pollution_year");
}

}  // namespace
}  // namespace orvane::map
