/*
 * Exercises the part of the layers sheet that picks the map engine, its style or type, and the
 * engine's extra toggles. A typical test sets the global choices and fills a port, opens the
 * sheet, finds widgets by object name, taps them, and then compares the live choice with its
 * stored key. Provider settings, shell pages and the Google reachability probe are reached through
 * ports, which each test fills for its own scope. The later tests follow the Google engine, where
 * a substitute tile source may be drawn in place of the native map and a separate "native wanted"
 * wish is kept beside it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "layers_fixture.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_controller.h"
#include "map/surface/ports.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_controls.h"
#include "map/surface/ui/map_provider_row.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;

// Provider settings with only the given flags on and keys usable.
void fillAvailability(MapSourceSettingsPort& port, std::set<std::string> flags, std::set<std::string> keys = {}) {
  // The sets are captured by value because the port keeps these lambdas after this function has
  // returned. The id is made a string since a plain set of strings cannot be searched with a
  // string_view.
  port.providerEnabled = [flags](std::string_view id) { return flags.contains(std::string(id)); };
  port.providerKeyUsable = [keys](std::string_view id) { return keys.contains(std::string(id)); };
}

class TileSourceSectionsTest : public testing::LayersWindowTest {
 protected:
  // Settles after showing, so the sheet is built by the time its widgets are looked up. The state
  // a test wants to see is normally set before this call.
  HomeMapLayersSheet* open() {
    showLayersSheet(host);
    settle();
    return sheet();
  }
  HomeMapLayersSheet* sheet() const { return host->findChild<HomeMapLayersSheet*>(); }
  // Null means either that the sheet is closed or that it has no such child, so the tests use it
  // to check absence as well as to fetch a widget.
  template <typename T = QAbstractButton>
  T* find(const char* name) const {
    return sheet() != nullptr ? sheet()->findChild<T*>(name) : nullptr;
  }
  LayerOptionChip* chip(const char* name) const { return find<LayerOptionChip>(name); }
  // A null button is reported as a failure and ends only this helper; the calling test goes on.
  void tap(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  // The names come in the order of the widget tree, and callers compare them as a list, so the
  // order of the chips is checked too. The sheet must be open.
  std::vector<std::string> chipNames(const char* prefix = "") const {
    std::vector<std::string> names;
    for (const LayerOptionChip* found : sheet()->findChildren<LayerOptionChip*>()) {
      const std::string name = found->objectName().toStdString();
      if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
  }
  static void centreMap(double latitude, double longitude) {
    homeMapCamera().moveCamera({.target = common::GeoPoint{latitude, longitude}, .zoom = 8});
  }
  // Only the address matters: it is the owner token under which capabilities are registered and
  // later withdrawn.
  const int capabilitiesOwner = 0;
};

TEST_F(TileSourceSectionsTest, TheProviderRowOffersKakaoOnlyInKorea) {
  struct Case {
    HomeMapProvider current;
    std::optional<std::string> deviceZone;
    std::vector<std::string> preferred;
    bool kakao;
  };
  // Kakao appears if any one ground holds: it is the current engine, the device zone is Korean, or
  // Korean is among the preferred languages, even in second place as in the last case.
  const Case cases[] = {
      {HomeMapProvider::google, std::nullopt, {"en-US"}, false},
      {HomeMapProvider::kakao, std::nullopt, {"en-US"}, true},  // the current engine stays listed
      {HomeMapProvider::raster, "Korea Standard Time", {}, true},
      {HomeMapProvider::raster, std::nullopt, {"de-DE", "ko-KR"}, true},
  };
  for (const Case& c : cases) {
    setDeviceRegionForTesting(c.deviceZone, c.preferred);
    homeMapProviderChoice().setValue(c.current);
    open();
    EXPECT_EQ(find("kakao") != nullptr, c.kakao) << c.deviceZone.value_or("-");
    auto* selected = find<MapProviderSegment>(homeMapProviderName(c.current).data());
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->isSelected());
    // Closed after each case, so the next open() starts without a sheet built from the previous
    // region and engine.
    dismissMapPopupOverlay();
    settle();
  }
}

TEST_F(TileSourceSectionsTest, ProviderSegmentsKeepTheirOrderAndTheWindyNameInEveryLanguage) {
  common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("ja"),
                                     l10n::viviz::makeLocaleMessages("ja"));
  const std::vector<MapProviderOption> options = buildMapProviderOptions(window.get(), HomeMapProvider::kakao, false);
  // Kakao is in the list because it is passed as the current engine, which makes four with raster,
  // Google and Windy.
  ASSERT_EQ(options.size(), 4u);
  EXPECT_EQ(options[0].provider, HomeMapProvider::raster);
  EXPECT_EQ(options[1].provider, HomeMapProvider::google);
  EXPECT_EQ(options[2].provider, HomeMapProvider::kakao);
  EXPECT_EQ(options[3].label, "Windy");
  // Differing from the English label shows that the Japanese messages were in use, so "Windy"
  // above really did stay untranslated.
  EXPECT_NE(options[0].label, "Imagery Map");
}

TEST_F(TileSourceSectionsTest, KeyedStyleChipsNameTheStyleInTheWindowsLanguage) {
  using S = HomeMapStyle;
  struct Case {
    const char* locale;
    HomeMapStyle style;
    const char* label;
  };
  // The provider's name stays as it is and only the style part follows the locale, as in "MapTiler
  // Ozean" for German.
  const Case cases[] = {
      {"en", S::maptilerStreets, "MapTiler Streets"},
      {"en", S::thunderforestTransportDark, "Thunderforest Transport Dark"},
      {"en", S::esriWorldImagery, "Esri World Imagery"},
      {"en", S::maptilerBackdrop, "MapTiler Backdrop"},
      {"de", S::maptilerOcean, "MapTiler Ozean"},
      {"de", S::thunderforestOutdoors, "Thunderforest Im Freien"},
      {"ja", S::maptilerTopo, "MapTiler 地形"},
  };
  for (const Case& c : cases) {
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(c.locale),
                                       l10n::viviz::makeLocaleMessages(c.locale));
    EXPECT_EQ(styleChipLabel(window.get(), c.style), QString::fromUtf8(c.label)) << c.locale << " " << styleId(c.style);
  }
}

TEST_F(TileSourceSectionsTest, ASegmentFadesItsTintAndCutsLongLabels) {
  // Created before the segment, so that the fade is under manual time from its first frame.
  platform::ui::ManualAnimationClock clock;
  MapProviderSegment segment(QStringLiteral("A very long provider label that goes on and on over lines"), true, false,
                             {}, window.get());
  EXPECT_DOUBLE_EQ(segment.tint(), 0);
  // The two steps bracket the fade: at 80 ms it is still under way, at 180 ms in total it has
  // ended.
  clock.advance(std::chrono::milliseconds(80));
  EXPECT_GT(segment.tint(), 0);
  EXPECT_LT(segment.tint(), 1);
  clock.advance(std::chrono::milliseconds(100));
  EXPECT_DOUBLE_EQ(segment.tint(), 1);
  const QStringList lines = segment.drawnLines(100);
  ASSERT_EQ(lines.size(), 2);
  // U+2026 is the ellipsis. At a width of 100 the label needs more than two lines, so the second
  // one is cut and marked.
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines.join("|").toStdString();
}

TEST_F(TileSourceSectionsTest, TappingTheSelectedProviderStoresItAgain) {
  // Sets only the choice; the stored name checked below is meant to come from the tap, although
  // the tap changes nothing on screen.
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  open();
  tap(find("raster"));
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapProvider), "raster");
}

TEST_F(TileSourceSectionsTest, TheRasterStylesFollowTheProviderSettings) {
  struct Case {
    std::set<std::string> flags;
    std::set<std::string> keys;
    std::optional<common::GeoPoint> centre;
    std::vector<std::string> styles;
  };
  // Flags and keys are separate gates: amap and Esri appear through a flag, Tianditu through its
  // key alone. IGN needs its flag and also a map centre in its area.
  const Case cases[] = {
      {{}, {}, std::nullopt, {"osm"}},
      {{"ign"}, {}, std::nullopt, {"osm"}},                             // no map point: no IGN
      {{"ign"}, {}, common::GeoPoint{42, 9}, {"osm", "ignSatellite"}},  // Corsica
      {{}, {}, common::GeoPoint{42, 9}, {"osm"}},                      // IGN needs its flag
      {{"amap_tiles", "esri_world_imagery"}, {"tianditu"}, std::nullopt,
       {"osm", "amapStandard", "amapHybrid", "esriWorldImagery", "tiandituSatellite"}},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so each case starts without the provider settings of the one
    // before.
    const ::orvane::testing::ScopedPortFill fill(mapSourceSettingsPort,
                                                 [&](MapSourceSettingsPort& port) { fillAvailability(port, c.flags, c.keys); });
    // Forgets the camera of the previous case. Otherwise the Corsican centre would still be there
    // for the last case, which expects none.
    HomeMapController::instance().resetForTesting();
    if (c.centre) centreMap(c.centre->latitude, c.centre->longitude);
    homeMapProviderChoice().setValue(HomeMapProvider::raster);
    rasterStyleChoice().setValue(S::osm);
    open();
    std::vector<std::string> shown = chipNames();
    EXPECT_EQ(shown, c.styles);
    dismissMapPopupOverlay();
    settle();
  }
}

TEST_F(TileSourceSectionsTest, ASlowOrUnreachableHostColoursTheChipBorderOnly) {
  const ::orvane::testing::ScopedPortFill fill(mapSourceSettingsPort,
                                               [](MapSourceSettingsPort& port) {
                                                 fillAvailability(port, {"amap_tiles", "esri_world_imagery"});
                                               });
  // Swaps in default hosts and keeps the current ones for the last line of the test. This has to
  // come before the domains are worked out, since they are derived from the current catalogue
  // inputs.
  const TileHostSettings hosts = std::exchange(tileHostSettings(), TileHostSettings{});
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  rasterStyleChoice().setValue(S::osm);
  // The health map is keyed by host domain, so each style is translated to its domain first; "?"
  // marks a style that has none.
  const auto domain = [](S style) { return styleHostDomain(style, currentTileCatalogueInputs()).value_or("?"); };
  tileSourceHostHealth().setValue({{domain(S::osm), HomeMapTileSourceHostHealth::slow},
                                   {domain(S::amapStandard), HomeMapTileSourceHostHealth::unreachable},
                                   {domain(S::esriWorldImagery), HomeMapTileSourceHostHealth::working}});
  open();
  const auto& colors = platform::ui::Theme::of(window.get()).colors();
  ASSERT_NE(chip("osm"), nullptr);
  // Slow gives the caution colour and unreachable the bad one. A working host must show neither,
  // as the Esri chip does.
  EXPECT_EQ(chip("osm")->border(), colors.statusCaution);
  EXPECT_EQ(chip("amapStandard")->border(), colors.statusBad);
  EXPECT_NE(chip("esriWorldImagery")->border(), colors.statusBad);
  EXPECT_NE(chip("esriWorldImagery")->border(), colors.statusCaution);
  tap(chip("amapStandard"));
  EXPECT_EQ(rasterStyleChoice().value(), S::amapStandard) << "an unreachable host stays selectable";
  snapshot(window.get(), "layers_raster_styles_health");
  tileHostSettings() = hosts;
}

TEST_F(TileSourceSectionsTest, EngineTogglesFollowTheSelectedStyleAndTheEngine) {
  const ::orvane::testing::ScopedPortFill fill(mapSourceSettingsPort,
                                               [](MapSourceSettingsPort& port) { fillAvailability(port, {"amap_tiles"}); });
  // Buildings are left out on purpose, so that their toggle stays hidden whatever style is
  // selected.
  registerMapSurfaceCapabilities(&capabilitiesOwner,
                                 {.mapAvailable = true, .indoorLayer = true, .satelliteRoadLabels = true});
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  rasterStyleChoice().setValue(S::amapStandard);
  open();
  // Being able to draw a layer is not enough: the indoor toggle belongs to the standard style and
  // the road labels to the hybrid one, and switching the chip below swaps them.
  EXPECT_NE(find("PREF_MAP_INDOOR"), nullptr);
  EXPECT_EQ(find("PREF_MAP_BUILDINGS"), nullptr) << "the engine draws no buildings";
  EXPECT_EQ(find("PREF_MAP_SATELLITE_ROADS"), nullptr);
  tap(find("PREF_MAP_INDOOR"));
  EXPECT_TRUE(mapPreferences().indoor.value());
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_MAP_INDOOR"), true);
  tap(chip("amapHybrid"));
  EXPECT_NE(find("PREF_MAP_SATELLITE_ROADS"), nullptr);
  EXPECT_EQ(find("PREF_MAP_INDOOR"), nullptr);
  // Withdrawn before the fixture goes away, since the registration is held under the address of
  // one of its members.
  unregisterMapSurfaceCapabilities(&capabilitiesOwner);
  settle();
}

TEST_F(TileSourceSectionsTest, KakaoChipsCountHybridAsSatellite) {
  registerMapSurfaceCapabilities(&capabilitiesOwner, {.mapAvailable = true, .satelliteRoadLabels = true});
  homeMapProviderChoice().setValue(HomeMapProvider::kakao);
  struct Case {
    HomeMapType type;
    bool standard, satellite, roads;
  };
  // Hybrid has no chip of its own: it selects the satellite chip and shows the road toggle.
  // Terrain, which has no chip here, leaves both others unselected.
  const Case cases[] = {{HomeMapType::hybrid, false, true, true},
                        {HomeMapType::standard, true, false, false},
                        {HomeMapType::terrain, false, false, false}};
  for (const Case& c : cases) {
    homeMapTypeChoice().setValue(c.type);
    open();
    ASSERT_NE(chip("standard"), nullptr);
    EXPECT_EQ(chip("standard")->isSelected(), c.standard);
    EXPECT_EQ(chip("satellite")->isSelected(), c.satellite);
    EXPECT_EQ(find("PREF_MAP_SATELLITE_ROADS") != nullptr, c.roads);
    EXPECT_EQ(chip("terrain"), nullptr);
    if (c.type == HomeMapType::hybrid) snapshot(window.get(), "layers_kakao");
    dismissMapPopupOverlay();
    settle();
  }
  // The loop ended on terrain, so tapping satellite is a real change of type.
  open();
  tap(chip("satellite"));
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::satellite);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapStyle), "satellite");
  unregisterMapSurfaceCapabilities(&capabilitiesOwner);
  settle();
}

TEST_F(TileSourceSectionsTest, TheCredentialButtonsCloseTheSheetAndOpenTheProviderPage) {
  std::vector<std::pair<std::optional<std::string>, std::string>> opened;
  const ::orvane::testing::ScopedPortFill fill(mapLayersShellPort, [&](MapLayersShellPort& port) {
    // Records the arguments instead of opening a page. An empty provider means the category as a
    // whole and not one provider's entry.
    port.openProviderCredentialsPage = [&](const QWidget*, std::optional<std::string> provider, std::string category) {
      opened.emplace_back(std::move(provider), std::move(category));
    };
  });
  homeMapProviderChoice().setValue(HomeMapProvider::kakao);
  open();
  tap(find<QAbstractButton>("korea_map_credentials"));
  // The tap has closed the sheet, which is why it is opened again for the raster engine.
  EXPECT_FALSE(mapPopupOverlayShown());
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  open();
  tap(find<QAbstractButton>("tile_sources_settings"));
  EXPECT_FALSE(mapPopupOverlayShown());
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], (std::pair<std::optional<std::string>, std::string>{"kakao_maps", "map"}));
  EXPECT_EQ(opened[1], (std::pair<std::optional<std::string>, std::string>{std::nullopt, "map"}));
}

TEST_F(TileSourceSectionsTest, WithoutTheProviderPageTheSheetStaysAndSaysSo) {
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  open();
  tap(find<QAbstractButton>("tile_sources_settings"));
  // No page opener is filled in here, in contrast to the test above, and the sheet must then stay
  // open instead of closing onto nothing.
  EXPECT_TRUE(mapPopupOverlayShown());
}

TEST_F(TileSourceSectionsTest, TheAppearanceChoiceStoresOnlyAChange) {
  registerMapSurfaceCapabilities(&capabilitiesOwner, {.mapAvailable = true, .standardVariant = true});
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  homeMapTypeChoice().setValue(HomeMapType::standard);
  open();
  ASSERT_NE(find("appearance_light"), nullptr);
  tap(find("appearance_light"));  // already the current one
  // An absent key, not a stored "light", is expected. This differs from the provider row, where
  // tapping the selected entry does store it again.
  EXPECT_FALSE(platform::Preferences::instance().getString(kPrefMapStandardAppearance));
  tap(find("appearance_dark"));
  EXPECT_EQ(mapStandardAppearance().value(), HomeMapAppearance::dark);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefMapStandardAppearance), "dark");
  homeMapTypeChoice().setValue(HomeMapType::satellite);
  // The sheet stays open while the type changes, so the appearance row has to disappear by itself
  // once the change has settled.
  settle();
  EXPECT_EQ(find("appearance_dark"), nullptr) << "only under the standard type";
  unregisterMapSurfaceCapabilities(&capabilitiesOwner);
  settle();
}

TEST_F(TileSourceSectionsTest, OutsideChinaAGoogleTypeChipClearsTheSubstituteForGood) {
  int banners = 0;
  const ::orvane::testing::ScopedPortFill fill(googleSubstitutePort, [&](GoogleSubstitutePort& port) {
    port.postChinaLayerStandInBanner = [&] { ++banners; };
  });
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  // With Google as the engine, this makes the raster style a substitute drawn in place of the
  // native map.
  applyBaseMapSource(S::osm);
  open();
  EXPECT_FALSE(chip("satellite")->isSelected()) << "no type chip while a substitute is drawn";
  ASSERT_NE(chip("osm"), nullptr);
  EXPECT_TRUE(chip("osm")->isSelected());
  EXPECT_NE(find("style_cache_reset"), nullptr);
  tap(chip("terrain"));
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::terrain);
  EXPECT_FALSE(googleEngineTileSource().value());
  // The cleared substitute is stored as the word "none" and not by removing the key, so the store
  // can tell it from a choice never made.
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeGoogleTileSource), "none");
  EXPECT_TRUE(chip("terrain")->isSelected());
  EXPECT_EQ(banners, 0);
  EXPECT_FALSE(googleNativeWanted());
}

TEST_F(TileSourceSectionsTest, PickingASubstituteClearsTheNativeWishFirst) {
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  // Starts with the wish on; otherwise the listener below would read false whatever the order of
  // the steps.
  setGoogleNativeWanted(true);
  std::vector<bool> wishSeen;
  platform::ListenerHandle watch =
      googleEngineTileSource().addListener([&] { wishSeen.push_back(googleNativeWanted()); });
  open();
  tap(chip("osm"));
  EXPECT_EQ(googleEngineTileSource().value(), S::osm);
  EXPECT_EQ(wishSeen, std::vector<bool>{false});
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrefHomeGoogleNativeWanted), false);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeGoogleTileSource), "osm");
}

TEST_F(TileSourceSectionsTest, InChinaTheBannerFollowsOnlyAKnownUnreachableGoogle) {
  setDeviceRegionForTesting(std::optional<std::string>("Asia/Shanghai"), std::vector<std::string>{});
  struct Case {
    const char* name;
    GoogleReachability held;
    // Two levels of optional: the outer one says whether a probe is expected, the inner one is its
    // answer, where an empty value means the probe could not tell.
    std::optional<std::optional<bool>> probed;  // none: no probe expected
    bool substitute;
    bool switchEngineDuringProbe;
    bool banner;
  };
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  // The second number of `held` is the time of that finding. One 60 s old is still used as it is,
  // one 200 s old is probed again, so the age limit lies between the two. The banner needs both a
  // known unreachable Google and a substitute to show: the second case fails for want of a
  // substitute, the fourth because the probe learned nothing.
  const Case cases[] = {
      {"fresh unreachable", {false, now - 60'000}, std::nullopt, true, false, true},
      {"fresh but no substitute", {false, now - 60'000}, std::nullopt, false, false, false},
      {"stale, probe says unreachable", {false, now - 200'000}, std::optional<bool>(false), true, false, true},
      {"probe unknown", {}, std::optional<bool>(std::nullopt), true, false, false},
      {"reachable", {true, now - 1000}, std::nullopt, true, false, false},
      {"engine switched while probing", {}, std::optional<bool>(false), true, true, false},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left behind, before the engine, the source and the
    // reachability are set for this one.
    resetGoogleSubstituteForTesting();
    homeMapProviderChoice().setValue(HomeMapProvider::google);
    googleEngineTileSource().setValue(std::nullopt);
    googleReachability().setValue(c.held);
    int probes = 0;
    int refreshes = 0;
    const ::orvane::testing::ScopedPortFill fill(googleSubstitutePort, [&](GoogleSubstitutePort& port) {
      port.refreshGoogleSubstitute = [&] {
        ++refreshes;
        // Publishes a substitute only where the case has one, so the same fill covers a refresh
        // that finds something and one that finds nothing.
        if (c.substitute) googleEngineTileSource().setValue(S::amapHybrid);
      };
      port.probeGoogleReachability = [&]() -> QCoro::Task<std::optional<bool>> {
        ++probes;
        // Changes the engine while the selection is still waiting for the probe. Google is then
        // reported as unreachable, yet no banner may follow, because the answer belongs to an
        // engine no longer in use.
        if (c.switchEngineDuringProbe) homeMapProviderChoice().setValue(HomeMapProvider::raster);
        // Flattens the two levels: a case that expects no probe would answer "unknown" if it were
        // asked after all.
        co_return c.probed.value_or(std::nullopt);
      };
    });
    const bool banner = ::orvane::testing::runTask(selectHomeMapType(HomeMapType::satellite));
    EXPECT_EQ(banner, c.banner) << c.name;
    EXPECT_EQ(probes, c.probed ? 1 : 0) << c.name;
    // Switching the engine also re-evaluates the substitute.
    EXPECT_EQ(refreshes, c.switchEngineDuringProbe ? 2 : 1) << c.name;
    // Choosing a native type in China records the wish in each case, whether or not a banner
    // follows.
    EXPECT_TRUE(googleNativeWanted()) << c.name;
    EXPECT_EQ(platform::Preferences::instance().getBool(kPrefHomeGoogleNativeWanted), true) << c.name;
  }
}

TEST_F(TileSourceSectionsTest, TheOfficialHostModeKeepsTheChinaRulesAway) {
  setDeviceRegionForTesting(std::optional<std::string>("Asia/Shanghai"), std::vector<std::string>{});
  int probes = 0;
  const ::orvane::testing::ScopedPortFill fill(googleSubstitutePort, [&](GoogleSubstitutePort& port) {
    // The same Chinese region as in the test above; this mode is the difference under test.
    port.googleTileHostModeOfficial = [] { return true; };
    // Would report Google as unreachable, so a probe made by mistake would show in the count.
    port.probeGoogleReachability = [&]() -> QCoro::Task<std::optional<bool>> {
      ++probes;
      co_return false;
    };
  });
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  applyBaseMapSource(S::amapHybrid);
  EXPECT_FALSE(::orvane::testing::runTask(selectHomeMapType(HomeMapType::standard)));
  EXPECT_EQ(probes, 0);
  EXPECT_FALSE(googleEngineTileSource().value());
  // Unlike under the China rules, the substitute is simply cleared and no wish for the native map
  // is kept.
  EXPECT_FALSE(googleNativeWanted());
}

TEST_F(TileSourceSectionsTest, TheAlignmentRowStandsBesideSatelliteInChinaOnly) {
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  struct Case {
    const char* name;
    double latitude, longitude;
    HomeMapType type;
    bool substitute;
    bool shown;
  };
  // The row needs three things at once: a map centre in China, satellite or hybrid imagery, and no
  // substitute. Each of the last three cases breaks one of them.
  const Case cases[] = {
      {"Shanghai satellite", 31.23, 121.47, HomeMapType::satellite, false, true},
      {"Shanghai hybrid", 31.23, 121.47, HomeMapType::hybrid, false, true},
      {"Shanghai standard", 31.23, 121.47, HomeMapType::standard, false, false},
      {"Shanghai substitute", 31.23, 121.47, HomeMapType::satellite, true, false},
      {"Paris satellite", 48.85, 2.35, HomeMapType::satellite, false, false},
  };
  for (const Case& c : cases) {
    // The place comes from the camera and not from the device region, which this test leaves
    // alone.
    centreMap(c.latitude, c.longitude);
    homeMapTypeChoice().setValue(c.type);
    googleEngineTileSource().setValue(c.substitute ? std::optional<S>(S::osm) : std::nullopt);
    open();
    EXPECT_EQ(find<QWidget>("satellite_alignment_row") != nullptr, c.shown) << c.name;
    dismissMapPopupOverlay();
    settle();
  }
  // The loop ended over Paris, so the map is moved back to Shanghai for the part that uses the
  // row.
  centreMap(31.23, 121.47);
  homeMapTypeChoice().setValue(HomeMapType::satellite);
  googleEngineTileSource().setValue(std::nullopt);
  open();
  auto* check = find<CheckRow>("satellite_alignment_check");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isOn()) << "offset roads are the usual case";
  snapshot(window.get(), "layers_google_china_satellite");
  tap(check);
  // The check box is the reverse of the stored flag: it starts checked, the first tap unchecks it
  // and sets the flag to true, the second checks it and stores false.
  EXPECT_TRUE(googleSatelliteGcj().value());
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrefHomeGoogleSatelliteGcj), true);
  // Looked up again because the sheet may have rebuilt the row after the first tap.
  tap(find<CheckRow>("satellite_alignment_check"));
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrefHomeGoogleSatelliteGcj), false);

  platform::ui::ManualAnimationClock clock;
  tap(find<QAbstractButton>("satellite_alignment_info_button"));
  auto* panel = host->findChild<QWidget*>("satellite_alignment_info");
  ASSERT_NE(panel, nullptr);
  auto* card = panel->findChild<QWidget*>("satellite_alignment_card");
  ASSERT_NE(card, nullptr);
  EXPECT_LE(card->width(), 420);
  // The card may take up to 70 % of the panel's height, and the extra pixel allows for rounding: a
  // panel of 701 gives 490.7, cut to 490, so 491 still passes.
  EXPECT_LE(card->height(), static_cast<int>(0.7 * panel->height()) + 1);
  // Halfway through the 200 ms fade, so the opacity must lie strictly between its ends; the next
  // step brings the total to 220 ms, past the end.
  clock.advance(std::chrono::milliseconds(100));
  auto* fade = qobject_cast<QGraphicsOpacityEffect*>(panel->graphicsEffect());
  ASSERT_NE(fade, nullptr);
  EXPECT_GT(fade->opacity(), 0);
  EXPECT_LT(fade->opacity(), 1);
  clock.advance(std::chrono::milliseconds(120));
  EXPECT_DOUBLE_EQ(fade->opacity(), 1) << "open after 200 ms";
  snapshot(window.get(), "layers_satellite_alignment_info");
  // A point near the panel's corner, outside the card, so the click lands on the backdrop and
  // closes the panel.
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(4, 4));  // the backdrop
  settle();
  EXPECT_EQ(host->findChild<QWidget*>("satellite_alignment_info"), nullptr);
}

}  // namespace
}  // namespace orvane::map
