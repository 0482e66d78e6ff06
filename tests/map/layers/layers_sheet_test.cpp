/*
 * Drives the layers sheet as a user would, with clicks and drags in a shown window, and checks
 * three places: the shared flags and choices, the stored preferences, and the widgets on screen.
 * Most tests open the sheet through the helper, tap a row found by its object name, and let the
 * queues settle before looking. A change can rebuild the sheet's rows, so widgets are looked up
 * again after a tap instead of being kept. Features that live outside the sheet are reached
 * through ports, which some tests fill with small fakes that record the calls.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "common/widgets/sheets/grip_bar.h"
#include "home/banners/map_source_banners.h"
#include "home/rail/home_control_rail.h"
#include "home/rail/ports.h"
#include "home/tour/feature_anchor_registry.h"
#include "layers_fixture.h"
#include "map/layer_settings_registration.h"
#include "map/surface/ports.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_controls.h"
#include "map/surface/layer_toggle_row.h"
#include "map/surface/windy_layer_choices.h"
#include "root/startup/map_to_home.h"
#include "support/scoped_port_fill.h"
#include "user_data/plans/ports.h"

namespace orvane::map {
namespace {

class LayersSheetTest : public testing::LayersWindowTest {
 protected:
  void TearDown() override {
    home::FeatureAnchorRegistry::instance().clearForTesting();
    // The base teardown closes a sheet that is still open, so the session size can be put back
    // only after it; the other way round, closing would overwrite the default.
    LayersWindowTest::TearDown();
    // A closed sheet leaves its size for the next one.
    layerSheetSessionSize() = kDefaultLayerSheetSize;
  }
  HomeMapLayersSheet* open() {
    showLayersSheet(host);
    settle();
    return sheet();
  }
  HomeMapLayersSheet* sheet() const { return host->findChild<HomeMapLayersSheet*>(); }
  // Null means either that no sheet is open or that the open sheet has no such row; tests use the
  // second meaning to check that a row is absent.
  LayerToggleRow* row(const char* anchor) const {
    return sheet() != nullptr ? sheet()->findChild<LayerToggleRow*>(anchor) : nullptr;
  }
  void tap(QAbstractButton* button) {
    // A fatal assertion returns from this helper only, so the calling test carries on after a
    // missing button.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  // Needs an open sheet, since the result of the lookup is used without a null check.
  bool hasSection(const char* name) const { return sheet()->findChild<QWidget*>(name) != nullptr; }
};

TEST_F(LayersSheetTest, OpensAsTheFloatingPanelAtTheBottomCentre) {
  resize({1000, 800});
  HomeMapLayersSheet* opened = open();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(mapPopupOverlayShown());
  EXPECT_EQ(opened->width(), kLayerSheetMaxWidth);
  // QRect::bottom() is top + height - 1, so a sheet touching the lower edge of the 800 pixel host
  // reports 799.
  EXPECT_EQ(opened->geometry().bottom(), host->height() - 1);
  EXPECT_NEAR(opened->geometry().center().x(), host->width() / 2, 1);
  // The size is an upper bound, because short content may make the sheet lower; the extra pixel
  // allows for rounding.
  EXPECT_LE(opened->height(), static_cast<int>(kDefaultLayerSheetSize * host->height()) + 1);
  for (const char* section : {"map_layers.providers", "map_layers.tile_sources", "map_layers.overlays",
                              "map_layers.aerospace"}) {
    EXPECT_TRUE(hasSection(section)) << section;
  }
  // The handle starts with the shared grip bar, centred 10 below the top edge.
  auto* grip = dynamic_cast<common::GripBar*>(opened->handle()->findChild<QWidget*>("gripBar"));
  ASSERT_NE(grip, nullptr);
  const QPoint gripAt = grip->mapTo(opened, QPoint(0, 0));
  EXPECT_EQ(gripAt.y(), 10);
  EXPECT_NEAR(gripAt.x() + grip->width() / 2, opened->width() / 2, 1);
  snapshot(window.get(), "layers_sheet_wide");
}

TEST_F(LayersSheetTest, SwitchesFlipTheirFlagsAndStoreThem) {
  open();
  struct Case {
    const char* anchor;
    // A reference, so the value read after the tap is that of the live shared flag and not of a
    // copy.
    MapPreference& flag;
  };
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  const Case cases[] = {{"map_layers.overlays.sight_line", flags.sightLine},
                        {"map_layers.overlays.dof", flags.dofCircles},
                        {"map_layers.overlays.osm_pois", flags.osmPois},
                        {"map_layers.overlays.day_night", flags.dayNight},
                        {"map_layers.overlays.visible_clouds", flags.cameraClouds},
                        {"map_layers.overlays.fov", flags.cameraFan},
                        {"map_layers.overlays.online_markers", flags.serverMarkers},
                        {"map_layers.overlays.sun", flags.sun},
                        {"map_layers.overlays.milky_way", flags.milkyWay},
                        {"map_layers.overlays.light_pollution", flags.lightPollution},
                        {"map_layers.overlays.aurora", flags.aurora}};
  for (const Case& c : cases) {
    // The old value is read instead of assumed, so the loop works for flags that start on as well
    // as for those that start off.
    const bool before = c.flag.value();
    tap(row(c.anchor));
    EXPECT_EQ(c.flag.value(), !before) << c.anchor;
    EXPECT_EQ(platform::Preferences::instance().getBool(c.flag.key()), !before) << c.anchor;
    ASSERT_NE(row(c.anchor), nullptr) << "rebuilt " << c.anchor;
    EXPECT_EQ(row(c.anchor)->isOn(), !before) << "the rebuilt row shows " << c.anchor;
  }
  // This switch is kept apart from the layer flags. The fixture sets it to true, so one tap must
  // leave it false.
  tap(row("map_layers.overlays.my_markers"));
  EXPECT_FALSE(common::localMarkersVisible().value());
}

TEST_F(LayersSheetTest, TurningTheFanOnFlattensATiltedMapOnly) {
  // Declared before the port fill, whose lambdas hold references to both variables, so they
  // outlive it.
  double tilt = 0.5;
  int flattened = 0;
  orvane::testing::ScopedPortFill<MapLayerFeaturesPort> features(mapLayerFeaturesPort, [&](auto& port) {
    port.isMapTilted = [&tilt] { return tilt >= 1; };
    port.flattenMapForCameraFan = [&flattened] { ++flattened; };
  });
  // Starting from off fixes the meaning of the four taps: on, off, on, off. The tilt is 0.5 at the
  // first and 1 from the third, so only the third may flatten the map.
  homeMapLayerFlags().cameraFan.setValue(false);
  open();
  tap(row("map_layers.overlays.fov"));
  EXPECT_EQ(flattened, 0) << "half a degree is not tilted";
  tap(row("map_layers.overlays.fov"));
  tilt = 1;
  tap(row("map_layers.overlays.fov"));
  EXPECT_EQ(flattened, 1);
  tap(row("map_layers.overlays.fov"));
  EXPECT_EQ(flattened, 1) << "turning the fan off leaves the camera";
}

TEST_F(LayersSheetTest, ThePlanChoicesWaitForThePlansAndAreStored) {
  open();
  auto* range = sheet()->findChild<QToolButton*>("plans_range");
  ASSERT_NE(range, nullptr);
  EXPECT_FALSE(range->isEnabled()) << "plans are hidden: the menu is inert";
  EXPECT_FALSE(sheet()->findChild<QToolButton*>("plans_scope")->isEnabled());
  tap(row("map_layers.overlays.plans"));
  // The tap has changed a flag and the rows may have been rebuilt, so the earlier pointer must not
  // be used again.
  range = sheet()->findChild<QToolButton*>("plans_range");
  ASSERT_TRUE(range->isEnabled());
  ASSERT_EQ(range->menu()->actions().size(), 6);
  // The menu is addressed by position: the fifth of six entries is the next year. Reordering the
  // entries breaks this test even if each of them still works.
  range->menu()->actions()[4]->trigger();
  settle();
  EXPECT_EQ(homeMapLayerFlags().plansRange.value(), HomeMapPlansRange::nextYear);
  // The choice is stored as a name and not as an index, so the stored value does not depend on the
  // menu order.
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapPlansRange), "nextYear");
  range = sheet()->findChild<QToolButton*>("plans_range");
  EXPECT_TRUE(range->text().startsWith("Next year"));
  EXPECT_TRUE(range->menu()->actions()[4]->isChecked());
  sheet()->findChild<QToolButton*>("plans_scope")->menu()->actions()[1]->trigger();
  settle();
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapPlansScope), "all");
}

TEST_F(LayersSheetTest, LightPollutionAndNightLightsShowOneAtATime) {
  open();
  // The first tap turns the night lights on. The second must both turn light pollution on and
  // clear the first flag, and the row has to follow although it was not the one tapped.
  tap(sheet()->findChild<LayerToggleRow*>("visible_infrared"));
  tap(row("map_layers.overlays.light_pollution"));
  EXPECT_TRUE(homeMapLayerFlags().lightPollution.value());
  EXPECT_FALSE(homeMapLayerFlags().visibleInfrared.value());
  EXPECT_FALSE(sheet()->findChild<LayerToggleRow*>("visible_infrared")->isOn());
}

TEST_F(LayersSheetTest, RowsThatDependOnOthersAreDimmedButStillSwitch) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  open();
  EXPECT_TRUE(row("map_layers.overlays.my_published_markers")->isDimmed()) << "online markers are on";
  // Flags are set directly here, without a tap, so the open sheet has to notice the change by
  // itself.
  flags.serverMarkers.setValue(false);
  settle();
  EXPECT_FALSE(row("map_layers.overlays.my_published_markers")->isDimmed());
  // With online markers still off, hiding the local markers is enough to dim the row again. Of the
  // three states tried, it is undimmed only with online markers off and local ones on.
  common::localMarkersVisible().setValue(false);
  settle();
  EXPECT_TRUE(row("map_layers.overlays.my_published_markers")->isDimmed()) << "my markers are off";

  // Both bodies are turned off, which leaves the rise and set names and the elevation circles with
  // nothing to belong to.
  flags.sun.setValue(false);
  flags.moon.setValue(false);
  settle();
  EXPECT_TRUE(row("map_layers.overlays.rise_set_names")->isDimmed());
  EXPECT_TRUE(row("map_layers.overlays.elevation_circles")->isDimmed());
  // Dimming is only a hint on this row: the tap still changes the choice and stores it.
  tap(row("map_layers.overlays.rise_set_names"));
  EXPECT_EQ(flags.riseSetIndicator.value(), HomeMapRiseSetIndicator::linesOnly);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapRiseSetIndicator), "linesOnly");
}

TEST_F(LayersSheetTest, ModelRowsNeedATiltingEngineAndShadowsNeedModels) {
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  open();
  EXPECT_EQ(row("map_layers.overlays.models"), nullptr) << "no engine tilts yet";
  // Only the address matters: it identifies who registered the capabilities, and the same address
  // must be passed to take them back.
  const int owner = 0;
  registerMapSurfaceCapabilities(&owner, {.mapAvailable = true, .tiltGesture = true});
  // The sheet is already open, so the row must appear without reopening it.
  settle();
  ASSERT_NE(row("map_layers.overlays.models"), nullptr);
  tap(row("map_layers.overlays.models"));
  EXPECT_FALSE(mapPreferences().models.value());
  EXPECT_TRUE(row("map_layers.overlays.model_shadows")->isDimmed());
  // Unlike the dimmed rows of the previous test, this one refuses the tap, so the shadows setting
  // keeps its true value while models are off.
  tap(row("map_layers.overlays.model_shadows"));
  EXPECT_TRUE(mapPreferences().modelShadows.value()) << "blocked while models are off";
  // Taken back before the local variable goes out of scope, so that no registration is left under
  // an address that may be reused.
  unregisterMapSurfaceCapabilities(&owner);
  settle();
}

TEST_F(LayersSheetTest, MapTypeRowsSetTheTypeAndShowTheirOptions) {
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  homeMapTypeChoice().setValue(HomeMapType::hybrid);
  const int owner = 0;
  // Registered before the sheet opens, because the roads row checked below depends on the engine
  // offering road labels.
  registerMapSurfaceCapabilities(&owner, {.mapAvailable = true, .satelliteRoadLabels = true});
  open();
  auto* satellite = sheet()->findChild<LayerOptionChip*>("satellite");
  ASSERT_NE(satellite, nullptr);
  EXPECT_TRUE(satellite->isSelected()) << "hybrid counts as satellite";
  EXPECT_NE(sheet()->findChild<CheckRow*>("PREF_MAP_SATELLITE_ROADS"), nullptr) << "roads follow the satellite chip";
  // The type is chosen from hybrid, so the tap is a real change and the stored name must follow
  // it.
  tap(sheet()->findChild<LayerOptionChip*>("terrain"));
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::terrain);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapStyle), "terrain");
  unregisterMapSurfaceCapabilities(&owner);
  settle();
}

TEST_F(LayersSheetTest, TheImageryMapListsItsStylesAndSwitchesThem) {
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  // Starts from a style other than the one tapped, so the checks below cannot pass without a
  // switch.
  rasterStyleChoice().setValue(HomeMapStyle::amapStandard);
  open();
  auto* osm = sheet()->findChild<QPushButton*>("osm");
  ASSERT_NE(osm, nullptr);
  snapshot(window.get(), "layers_sheet_imagery_map");
  tap(osm);
  EXPECT_EQ(rasterStyleChoice().value(), HomeMapStyle::osm);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeAmapTileSource), "osm");
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::standard);
  // Looked up afresh, since the button tapped above may have been replaced when the style changed.
  ASSERT_NE(sheet()->findChild<QPushButton*>("osm"), nullptr);
  EXPECT_TRUE(sheet()->findChild<QPushButton*>("osm")->isChecked());
}

TEST_F(LayersSheetTest, TheProviderRowSwitchesEnginesAndTheWeatherMapHasNoOverlays) {
  open();
  // The sheet stays open across the switch, and its sections are exchanged in place: the provider
  // row remains, while the tile sources and overlays give way to the weather section.
  tap(sheet()->findChild<QAbstractButton*>("windy"));
  EXPECT_EQ(homeMapProviderChoice().value(), HomeMapProvider::windy);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapProvider), "windy");
  EXPECT_TRUE(hasSection("map_layers.providers"));
  EXPECT_TRUE(hasSection("map_layers.windy"));
  EXPECT_FALSE(hasSection("map_layers.tile_sources"));
  EXPECT_FALSE(hasSection("map_layers.overlays"));
  pumpFrame();
  snapshot(window.get(), "layers_sheet_weather_map");
}

TEST_F(LayersSheetTest, ShortContentShrinksTheSheetAndStopsItsDrag) {
  // A tall window makes the content short by comparison: the plain maximum of 0.92 would be 1288
  // of the 1400 pixels.
  resize({480, 1400});
  homeMapProviderChoice().setValue(HomeMapProvider::windy);
  setWindyOverlay("satellite");
  HomeMapLayersSheet* weather = open();
  // The content is measured only after a layout, so without this frame there would be no fitted
  // maximum to read.
  pumpFrame();
  ASSERT_TRUE(weather->sheetGeometry().fittedMaxSize.has_value()) << "measured after the first layout";
  const double fitted = weather->sheetGeometry().maxSize();
  EXPECT_LT(fitted, LayerSheetGeometry::kMaxSize) << "the short content shrinks the sheet";
  // The distance exceeds the window height, so the drag is bound to meet the limit whatever size
  // the sheet opened at.
  weather->dragHandle(-2000);
  EXPECT_DOUBLE_EQ(weather->sheetGeometry().size, fitted) << "dragging up stops at the short content";
}

TEST_F(LayersSheetTest, AerospaceRowsUseTheirFeatureOrSayItIsNotThere) {
  open();
  // No port is filled yet, so the tap finds no feature behind the row and must leave the flag
  // alone.
  tap(row("map_layers.aerospace.satellites"));
  EXPECT_FALSE(homeMapLayerFlags().liveSatellites.value()) << "no satellite layer in this build";

  std::vector<bool> rockets;
  bool asked = false;
  orvane::testing::ScopedPortFill<MapLayerFeaturesPort> features(mapLayerFeaturesPort, [&](auto& port) {
    port.setLiveRocketsEnabled = [&rockets](bool on) { rockets.push_back(on); };
    // This fake would really raise the flag, so the flag staying false at the end shows that a
    // declined prompt stops the switch.
    port.setLiveAircraftLayerEnabled = [](bool on) { setLayerFlag(homeMapLayerFlags().liveAirplanes, on); };
    port.promptAirplaneLiveFirstUse = [&asked](QWidget*, std::function<void()> close) -> QCoro::Task<bool> {
      asked = true;
      // Closes the sheet before answering, so the row's handler resumes after its sheet has been
      // dismissed.
      close();
      co_return false;
    };
  });
  // The port was filled under an open sheet and no value has changed, so listeners are notified by
  // hand to make the sheet look again.
  homeMapLayerFlags().liveRockets.notifyListeners();
  settle();
  tap(row("map_layers.aerospace.rockets"));
  EXPECT_EQ(rockets, std::vector<bool>{true});
  tap(row("map_layers.aerospace.airplanes"));
  EXPECT_TRUE(asked);
  EXPECT_FALSE(homeMapLayerFlags().liveAirplanes.value()) << "the first-use prompt was declined";
  EXPECT_FALSE(mapPopupOverlayShown()) << "the prompt closed the sheet";
  // The anchors go with the sheet; one left behind would point at a deleted row.
  EXPECT_EQ(home::featureAnchorContext("map_layers.aerospace.rockets"), nullptr);
}

TEST_F(LayersSheetTest, TheSizeIsKeptForTheNextSheetAndStored) {
  HomeMapLayersSheet* first = open();
  // A negative distance drags up. On the 800 pixel host, 80 pixels are 0.1 of the height, so the
  // sheet grows by that much unless its content stops it earlier.
  first->dragHandle(-80);
  const double size = first->sheetGeometry().size;
  EXPECT_GT(size, kDefaultLayerSheetSize);
  EXPECT_TRUE(dismissMapPopupOverlay());
  settle();
  // Read after the sheet is gone: the session value serves the next sheet, and the preference
  // carries the size into a later run.
  EXPECT_DOUBLE_EQ(layerSheetSessionSize(), size);
  EXPECT_EQ(platform::Preferences::instance().getDouble(kPrefHomeMapLayerSheetSize), size);
  EXPECT_DOUBLE_EQ(open()->sheetGeometry().size, size);
}

TEST_F(LayersSheetTest, PullingTheHandleDownFarClosesTheSheet) {
  HomeMapLayersSheet* opened = open();
  QWidget* handle = opened->handle();
  const QPoint start(handle->width() / 2, 20);
  QTest::mousePress(handle, Qt::LeftButton, {}, start);
  QTest::mouseMove(handle, start + QPoint(0, 300));
  QTest::mouseMove(handle, start + QPoint(0, 500));
  // The last argument is a wait of 500 milliseconds before the button is released.
  QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, 500), 500);
  settle();
  EXPECT_FALSE(mapPopupOverlayShown());
  EXPECT_EQ(sheet(), nullptr);
}

TEST_F(LayersSheetTest, AChangeOfLanguageRewritesTheSheet) {
  open();
  // Providing messages again for the same window replaces the English ones, and the open sheet
  // must follow without being reopened.
  common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("de"),
                                     l10n::viviz::makeLocaleMessages("de"));
  settle();
  QStringList texts;
  for (const QLabel* label : sheet()->handle()->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Kartenanbieter")) << texts.join(", ").toStdString();
  EXPECT_EQ(row("map_layers.overlays.sun")->title(), "Sonne");
}

TEST_F(LayersSheetTest, InANarrowWindowTheSheetTakesTheWidth) {
  resize({340, 640});
  HomeMapLayersSheet* opened = open();
  EXPECT_EQ(opened->width(), 340);
  snapshot(window.get(), "layers_sheet_narrow");
}

TEST_F(LayersSheetTest, TheRailsLayersButtonOpensTheSheetAndClosesAnOpenOne) {
  // The fills themselves do nothing; they put a scope around both ports, within which the three
  // calls below do the real wiring between rail, home and sheet.
  orvane::testing::ScopedPortFill<home::HomeRailPort> rail(home::homeRailPort, [](auto&) {});
  orvane::testing::ScopedPortFill<MapLayersShellPort> shell(mapLayersShellPort, [](auto&) {});
  home::fillMapLayersShell();
  root::connectLayersSheetToHome();
  registerLayerSettingsPorts();
  auto* controls = new home::HomeControlRail({}, host);
  controls->place(host->rect(), host->height(), 0);
  controls->show();
  settle();
  QAbstractButton* layers = controls->button(home::kRailLayersAnchor);
  tap(layers);
  ASSERT_NE(sheet(), nullptr);
  EXPECT_NE(home::featureAnchorContext("map_layers.overlays.sun"), nullptr) << "rows are findable";
  // The same button works as a toggle: with the sheet open, a second click closes it and does not
  // open another.
  tap(layers);
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_FALSE(mapPopupOverlayShown());
  // Deleted by hand while both port fills are still in scope; as a child of the host it would
  // otherwise live on until the fixture's teardown.
  delete controls;
}

}  // namespace
}  // namespace orvane::map
