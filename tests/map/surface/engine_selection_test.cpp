/*
 * Checks how a picked engine or style spreads through process-wide state: the observable choices,
 * the stored preferences and the overlays laid over the Google map. Picking writes the choices,
 * and refreshing the overlays reads them together with the roads toggle and the keys. A change of
 * credentials goes through both, since it may replace a style as well as rebuild its overlays.
 * Because all of this is shared, the fixture resets it around each test and sends the tile hosts
 * it overrides to a port that refuses connections.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "map/engines/ports.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_preferences.h"
#include "map/surface/google_tile_overlays.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"
#include "map/surface/tile_source_host_probe.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;
using P = HomeMapProvider;

// Gives each test fresh choices and a fresh controller, with the three tile hosts used here
// pointing at a refusing loopback port.
class EngineSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeMapChoicesForTesting();
    HomeMapController::instance().resetForTesting();
    savedHosts = tileHostSettings();
    tileHostSettings().osm = refusingHost + "/osm";
    tileHostSettings().googleOfficial = refusingHost + "/mt{s}";
    tileHostSettings().thunderforest = refusingHost + "/tf";
    // A short limit keeps a probe that gets no answer from holding up the wait in TearDown.
    tileSourceProbeTiming().limit = std::chrono::milliseconds(300);
    mapPreferences().satelliteRoads.setValue(true);
  }
  void TearDown() override {
    // Choosing a style probes its host, which refuses here.
    EXPECT_TRUE(QTest::qWaitFor([] { return tileSourceProbesInFlight() == 0; }, 10000));
    // Timing and hosts go back only after the probes have ended, since a probe still running could
    // otherwise report into the next test.
    tileSourceProbeTiming() = {};
    tileHostSettings() = savedHosts;
    resetHomeMapChoicesForTesting();
    HomeMapController::instance().resetForTesting();
    mapPreferences().satelliteRoads.setValue(true);
  }

  // Returns the ids of the overlays on the map itself, while googleTileOverlayState lists just
  // those the refresh put there. The tests compare the two.
  static std::vector<std::string> overlayIds() {
    std::vector<std::string> ids;
    for (const auto& [id, overlay] : homeMapItems().tileOverlays()) ids.push_back(id);
    // The controller keeps insertion order; the cases name the ids sorted.
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  TileHostSettings savedHosts;
  // A loopback port nobody listens on: a probe is refused at once and no
  // host name is looked up.
  const std::string refusingHost = "http://127.0.0.1:" + std::to_string(testing::LocalHttpServer::unusedPort());
  platform::Preferences& store = platform::Preferences::instance();
};

// Follows one pick through its effects: the mark, the stored names, the escape note, the choice
// and the callback.
TEST_F(EngineSelectionTest, PickingAnEngineClearsItsUnsafeMarkAndTellsTheHomePage) {
  store.setString(kPrefHomeMapProviderBeforeEscape, "google");
  store.setStringList(kPrefHomeMapProviderUnsafe, {"google", "windy"});
  // The observable set is filled by hand from the same names as the store, because writing a
  // preference here does not by itself show that the set follows.
  homeMapUnsafeEngines().setValue(parseUnsafeEngines({"google", "windy", "mystery"}));
  EXPECT_EQ(homeMapUnsafeEngines().value(), (std::set<P>{P::google, P::windy})) << "unknown names are dropped";
  std::vector<P> changes;
  setHomeMapEngineChangedCallback([&](P engine) { changes.push_back(engine); });

  // Google was the current engine, so the mark and the escape note are cleared, yet the callback
  // stays silent.
  selectBaseMapSource(P::google);
  EXPECT_TRUE(engineChosenByUser());
  EXPECT_FALSE(store.getString(kPrefHomeMapProviderBeforeEscape));
  EXPECT_EQ(homeMapUnsafeEngines().value(), std::set<P>{P::windy});
  EXPECT_EQ(store.getStringList(kPrefHomeMapProviderUnsafe), std::vector<std::string>{"windy"});
  EXPECT_EQ(homeMapProviderChoice().value(), P::google);
  EXPECT_EQ(store.getString(kPrefHomeMapProvider), "google");
  EXPECT_TRUE(changes.empty()) << "google was already the engine";

  selectBaseMapSource(P::windy);
  EXPECT_EQ(homeMapProviderChoice().value(), P::windy) << "a picked engine is no longer unsafe";
  // amap is a source drawn by the raster engine, so raster is what gets stored as the choice and
  // reported to the callback.
  selectBaseMapSource(P::amap);
  EXPECT_EQ(homeMapProviderChoice().value(), P::raster);
  EXPECT_EQ(changes, (std::vector<P>{P::windy, P::raster}));
}

// Each case starts with one overlay left behind by the refresh and one of foreign origin, so
// removal and preservation are checked together.
TEST_F(EngineSelectionTest, SubstituteOverlaysFollowTheStyleTheEngineAndTheRoadsToggle) {
  struct Case {
    P engine;
    // Empty means that the Google engine shows its own tiles.
    std::optional<S> substitute;
    bool roads;
    std::vector<std::string> ids;  // in the order added
  };
  const Case cases[] = {
      {P::google, S::googleSatellite, true, {"google_satellite_imagery", "google_labels"}},
      {P::google, S::googleOfficialSatellite, false, {"google_satellite_imagery"}},
      {P::google, S::osm, true, {"url_source_osm"}},
      {P::google, S::googleTerrain, true, {"url_source_googleTerrain"}},
      {P::google, S::tencentStandard, true, {}},
      {P::google, S::thunderforestCycle, true, {}},  // no key, no source
      {P::google, std::nullopt, true, {}},
      {P::raster, S::osm, true, {}},
  };
  for (const Case& c : cases) {
    // Left over from the case before: removed by the refresh.
    homeMapItems().addTileOverlay({.id = "url_source_osm"});
    // Listing the id here marks the overlay as the refresh's own. aurora is left out of the list,
    // which is why it has to survive.
    googleTileOverlayState().ids.push_back("url_source_osm");
    homeMapItems().addTileOverlay({.id = "aurora"});
    homeMapProviderChoice().setValue(c.engine);
    googleEngineTileSource().setValue(c.substitute);
    mapPreferences().satelliteRoads.setValue(c.roads);
    refreshGoogleTileOverlays();
    const std::string label = c.substitute ? std::string(styleId(*c.substitute)) : "none";
    // This compares the order of adding, imagery before labels; the check on the map further down
    // compares sorted ids.
    EXPECT_EQ(googleTileOverlayState().ids, c.ids) << label;
    std::vector<std::string> expected = c.ids;
    expected.push_back("aurora");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(overlayIds(), expected) << label << ": others' overlays stay";
    // Removed by hand, as the refresh leaves it alone, so that the next case can add it anew.
    homeMapItems().removeTileOverlay("aurora");
  }
  homeMapProviderChoice().setValue(P::google);
  // The last case left the roads toggle on, so this refresh adds the labels as well as the
  // imagery.
  googleEngineTileSource().setValue(S::googleSatellite);
  refreshGoogleTileOverlays();
  const TileOverlay& imagery = homeMapItems().tileOverlays().at("google_satellite_imagery");
  EXPECT_EQ(imagery.urlTemplate,
            refusingHost + "/mt0/vt/lyrs=s&hl=" + mapLabelLanguage() + "&gl=CN&x={x}&y={y}&z={z}&s=Galile&scale=2");
  // The address asks for scale=2, which doubles the usual 256 px tile to 512.
  EXPECT_EQ(imagery.tileSize, 512);
  EXPECT_EQ(imagery.zIndex, -10);
  // Labels at -8 lie above the imagery at -10, and both stay below overlays at 0 or higher.
  EXPECT_EQ(homeMapItems().tileOverlays().at("google_labels").zIndex, -8);
  // The signature holds what the addresses are built from, with {s} still unexpanded.
  EXPECT_EQ(googleTileOverlayState().signature, "official|" + refusingHost + "/mt{s}|" + mapLabelLanguage());
}

TEST_F(EngineSelectionTest, ALostKeyReplacesTheStyleAndClearsTheSubstitute) {
  // Both ports below read this set by reference, so clearing it later takes the key away from the
  // usability check and from the credential lookup at once.
  std::set<std::string> keys{"thunderforest"};
  testing::ScopedPortFill settings(mapSourceSettingsPort, [&](MapSourceSettingsPort& port) {
    port.providerKeyUsable = [&](std::string_view id) { return keys.contains(std::string(id)); };
  });
  testing::ScopedPortFill credentials(mapEnginesCredentialsPort, [&](MapEnginesCredentialsPort& port) {
    port.credentialFor = [&](std::string_view id) { return keys.contains(std::string(id)) ? "k1" : ""; };
  });
  homeMapProviderChoice().setValue(P::google);
  selectMapStyle(S::thunderforestCycle);
  ASSERT_EQ(rasterStyleChoice().value(), S::thunderforestCycle);
  // Set directly and without a refresh, so the substitute has no overlays yet when the credentials
  // call comes.
  googleEngineTileSource().setValue(S::thunderforestCycle);
  store.setString("PREF_HOME_GOOGLE_TILE_SOURCE", "thunderforestCycle");
  onProviderCredentialsChanged();
  EXPECT_EQ(googleTileOverlayState().ids, std::vector<std::string>{"url_source_thunderforestCycle"})
      << "a substitute without overlays gets them";
  // For this keyed source the signature is the key itself, so a different key gives a different
  // signature.
  EXPECT_EQ(googleTileOverlayState().signature, "k1");

  // With the key gone, the raster style falls back to amapStandard in memory and in the store. The
  // substitute has no such replacement: its value, its preference and its overlays are removed.
  keys.clear();
  onProviderCredentialsChanged();
  EXPECT_EQ(rasterStyleChoice().value(), S::amapStandard);
  EXPECT_EQ(store.getString(kPrefHomeAmapTileSource), "amapStandard");
  EXPECT_EQ(googleEngineTileSource().value(), std::nullopt);
  EXPECT_FALSE(store.getString("PREF_HOME_GOOGLE_TILE_SOURCE"));
  EXPECT_TRUE(googleTileOverlayState().ids.empty());
  EXPECT_TRUE(homeMapItems().tileOverlays().empty());
}

// The style stays the same and usable throughout, so the key's text is the only thing that can
// tell that the overlay is out of date.
TEST_F(EngineSelectionTest, ANewKeyRebuildsTheOverlaysOfAKeyedSubstitute) {
  std::string key = "old";
  testing::ScopedPortFill settings(mapSourceSettingsPort, [](MapSourceSettingsPort& port) {
    port.providerKeyUsable = [](std::string_view) { return true; };
  });
  testing::ScopedPortFill credentials(mapEnginesCredentialsPort, [&](MapEnginesCredentialsPort& port) {
    // Returns the variable's value at the time of the call, so the assignment below is enough to
    // change the credential.
    port.credentialFor = [&](std::string_view) { return key; };
  });
  homeMapProviderChoice().setValue(P::google);
  googleEngineTileSource().setValue(S::thunderforestAtlas);
  refreshGoogleTileOverlays();
  key = "new";
  onProviderCredentialsChanged();
  EXPECT_EQ(homeMapItems().tileOverlays().at("url_source_thunderforestAtlas").urlTemplate,
            refusingHost + "/tf/atlas/{z}/{x}/{y}.png?apikey=new");
}

}  // namespace
}  // namespace orvane::map
