/*
 * Drives the whole map legend the way a user does: overlays go on, rows appear, and taps fold the
 * panel, close groups or run a row's action. Most tests set flags, camera state or a filled port
 * first, then build the legend and compare row ids, which also fixes the order of the groups.
 * Changes to flags reach the legend after settle, and its published height after pumpFrame. The
 * last tests cover the cross-fade on a manual clock, the removal of repeated rows and the single
 * row view.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "common/context/planning_context.h"
#include "legend_fixture.h"
#include "map/legend/aerospace_legend_rows.h"
#include "map/legend/legend_panels.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/legend_rows.h"
#include "map/legend/legend_samples.h"
#include "map/legend/ports.h"
#include "map/pins/camera_pin_setters.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ports.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

class MapLegendTest : public testing::LegendWindowTest {};

TEST_F(MapLegendTest, WithoutOverlaysTheLegendTakesNoSpace) {
  // A stale height from an earlier panel, which the empty legend has to take back to 0.
  legendHeight().setValue(40);
  setHomeMapLegendCollapsed(true);
  MapLegend* legend = makeLegend();
  EXPECT_TRUE(legend->rows().empty());
  EXPECT_EQ(legend->switcher()->current(), nullptr);
  // The height is published with a frame, so it has to be pumped before the value is read.
  pumpFrame();
  EXPECT_EQ(legendHeight().value(), 0);
  EXPECT_TRUE(homeMapLayerFlags().legendCollapsed.value()) << "kept for the next rows";
}

TEST_F(MapLegendTest, TapsFoldAndUnfoldThePanelAndStoreIt) {
  MapLegend* legend = makeLegend();
  setRainbowOverlay(true);
  settle();
  ASSERT_NE(find("expanded"), nullptr);
  EXPECT_NE(find("legend-row-rainbow-windows"), nullptr);
  pumpFrame();
  EXPECT_EQ(legendHeight().value(), legend->switcher()->current()->height());
  snapshot(window.get(), "legend_rainbow_expanded");

  // A tap on the panel's padding folds it.
  click(find("expanded"), QPoint(3, 3));
  EXPECT_TRUE(homeMapLayerFlags().legendCollapsed.value());
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_HOME_MAP_LEGEND_COLLAPSED"), true);
  QWidget* button = legend->switcher()->current();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->objectName(), "collapsed");
  EXPECT_EQ(button->size(), QSize(40, 40));
  EXPECT_EQ(button->toolTip(), "Show legend");
  pumpFrame();
  // The map has to learn of the smaller height too: the folded legend is just the 40 pixel button.
  EXPECT_EQ(legendHeight().value(), 40);
  snapshot(window.get(), "legend_collapsed");

  click(button);
  EXPECT_FALSE(homeMapLayerFlags().legendCollapsed.value());
  EXPECT_EQ(legend->switcher()->current()->objectName(), "expanded");
}

TEST_F(MapLegendTest, CloseButtonsSwitchTheirOverlaysOffAndStoreThat) {
  // The sight line needs both pins for its rows, and without rows there would be no close button
  // to click.
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{48.1, 11.5});
  map::homeMapCameraState().scenePinPoint.setValue(common::GeoPoint{48.2, 11.6});
  struct Case {
    void (*turnOn)(bool);
    const char* close;
    // A reference to the live flag, so the check after the click reads the new value and not a
    // copy from before.
    MapPreference& flag;
  };
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  const Case cases[] = {
      {setAuroraOverlay, "legend-aurora-close", flags.aurora},
      {setRainbowOverlay, "legend-rainbow-close", flags.rainbow},
      {setMoonbowOverlay, "legend-moonbow-close", flags.moonbow},
      {setSightLineOverlay, "legend-sight-line-close", flags.sightLine},
      {setDofCirclesOverlay, "legend-dof-close", flags.dofCircles},
      {setLightPollutionLayer, "legend-light-pollution-close", flags.lightPollution},
      {setVisibleInfraredLayer, "legend-visible-infrared-close", flags.visibleInfrared},
  };
  makeLegend();
  // Each overlay is closed again before the next goes on, so every round starts from an empty
  // legend.
  for (const Case& c : cases) {
    c.turnOn(true);
    settle();
    auto* close = find<LegendIconButtonView>(c.close);
    ASSERT_NE(close, nullptr) << c.close;
    EXPECT_EQ(close->toolTip(), "Close") << c.close;
    click(close);
    EXPECT_FALSE(c.flag.value()) << c.close;
    EXPECT_EQ(platform::Preferences::instance().getBool(c.flag.key()), false) << c.close;
    EXPECT_EQ(find(c.close), nullptr) << "the rows went with " << c.close;
  }
}

TEST_F(MapLegendTest, GroupsComeInTheirFixedOrder) {
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{48.1, 11.5});
  map::homeMapCameraState().cameraHeightM.setValue(2.5);
  // The overlays are switched on in the reverse of the order expected below, so the sequence of
  // the groups cannot come from the order of switching. The height of 2.5 m lies above the usual 2
  // m and adds the first row.
  setVisibleInfraredLayer(true);
  setDofCirclesOverlay(true);
  setMoonbowOverlay(true);
  setAuroraOverlay(true);
  setSightLineOverlay(true);  // no scene pin: no sight-line rows
  MapLegend* legend = makeLegend();
  EXPECT_EQ(ids(legend->rows()),
            (std::vector<std::string>{"camera-height-unusual", "aurora-altitude", "aurora-prob-90", "aurora-prob-70",
                                      "aurora-prob-50", "aurora-prob-30", "aurora-prob-10", "moonbow-windows",
                                      "dof-focus", "dof-near", "dof-far", "dof-hyperfocal", "visible-infrared-title",
                                      "visible-infrared-radiance"}));
  snapshot(window.get(), "legend_groups");
}

TEST_F(MapLegendTest, AnUnusualCameraHeightOffersTheUsualOne) {
  map::homeMapCameraState().cameraHeightM.setValue(2.01);
  MapLegend* legend = makeLegend();
  // No overlay is on, so an unusual height is enough to make the legend appear.
  ASSERT_EQ(legend->rows().size(), 1u);
  EXPECT_EQ(legend->rows()[0].label, "Camera height: 2.01 m");
  auto* reset = find<LegendIconButtonView>("legend-camera-height-reset");
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->toolTip(), "Reset to 1.50 m");
  int restarted = 0;
  // The port is filled after the legend was built, so the button has to look the service up when
  // it is clicked.
  orvane::testing::ScopedPortFill<MapLegendFeaturesPort> port(
      mapLegendFeaturesPort, [&](auto& services) { services.restartAlignmentSearch = [&restarted] { ++restarted; }; });
  click(reset);
  EXPECT_DOUBLE_EQ(map::homeMapCameraState().cameraHeightM.value(), 1.5);
  // Resetting the height moves the camera, so a search based on the old height must start again,
  // and just once.
  EXPECT_EQ(restarted, 1);
  EXPECT_TRUE(legend->rows().empty()) << "the usual height needs no row";
}

TEST_F(MapLegendTest, AHeightThatBecomesUnusualUnfoldsTheLegend) {
  setRainbowOverlay(true);
  setHomeMapLegendCollapsed(true);
  // The setter itself unfolds the legend, as no legend widget exists in this test. A height of 1.8
  // m is within 0 to 2 m and leaves the fold alone, while 2.2 m is not and has to be seen.
  setCameraHeight(1.8, 0);
  EXPECT_TRUE(homeMapLayerFlags().legendCollapsed.value()) << "still usual";
  setCameraHeight(2.2, 0);
  EXPECT_FALSE(homeMapLayerFlags().legendCollapsed.value());
  setHomeMapLegendCollapsed(true);
  // Setting the same height again must not undo the user's fold, or the panel could not be kept
  // closed while the height stays unusual.
  setCameraHeight(2.2, 0);
  EXPECT_TRUE(homeMapLayerFlags().legendCollapsed.value()) << "the tripod height did not change";
}

TEST_F(MapLegendTest, AuroraAltitudeFollowsTheLoadedGrid) {
  // No value means that the grid is not loaded yet, which differs from a loaded grid without a
  // usable point. The port reads this variable by reference, so each step below changes it and
  // then rebuilds, as a plain variable cannot notify the legend.
  std::optional<std::vector<common::AuroraGridPoint>> grid;
  int loads = 0;
  orvane::testing::ScopedPortFill<MapLegendAuroraPort> port(mapLegendAuroraPort, [&](auto& services) {
    services.auroraGrid = [&grid] { return grid; };
    services.loadAuroraData = [&loads] { ++loads; };
  });
  setAuroraOverlay(true);
  MapLegend* legend = makeLegend();
  EXPECT_EQ(legend->rows()[0].label, "Aurora altitude") << "no place: no value";
  EXPECT_EQ(loads, 0) << "no place: no load";
  EXPECT_EQ(legend->rows()[1].label, "Aurora probability · 90%");
  EXPECT_EQ(legend->rows()[2].label, "70%");

  common::PlanningContext::instance().place().setValue(common::GeoPoint{64.8, -147.7});
  legend->rebuild();
  EXPECT_EQ(legend->rows()[0].label, "Aurora altitude …");
  // At least one, because the legend may ask for the data again on a further rebuild.
  EXPECT_GE(loads, 1);
  // The point lies exactly on the place, so the elevation is 90 degrees and the row shows a word
  // instead of a number.
  grid = std::vector<common::AuroraGridPoint>{{-147.7, 64.8, 40}};
  legend->rebuild();
  EXPECT_EQ(legend->rows()[0].label, "Aurora altitude Overhead");
  // 4 % is below the 5 % a point needs to count, so even one overhead gives no altitude.
  grid = std::vector<common::AuroraGridPoint>{{-147.7, 64.8, 4}};
  legend->rebuild();
  EXPECT_EQ(legend->rows()[0].label, "No aurora in range");
  // Six degrees of latitude are about 667 km, which puts the aurora some 27 degrees above the
  // horizon.
  grid = std::vector<common::AuroraGridPoint>{{-147.7, 70.8, 40}};
  legend->rebuild();
  EXPECT_TRUE(legend->rows()[0].label.startsWith("Aurora altitude +")) << legend->rows()[0].label.toStdString();
  // The planning context is shared by the process and not part of the fixture's reset, so the
  // place is cleared by hand.
  common::PlanningContext::instance().place().setValue(std::nullopt);
}

TEST_F(MapLegendTest, DuplicateZoneRowsOfSatellitesAndAircraftAreShownOnce) {
  LegendAerospaceState aerospace{.satelliteLayerActive = true,
                                 .aircraftLayerShown = true,
                                 .aircraftSunZoneShown = true,
                                 .aircraftMoonZoneShown = true};
  orvane::testing::ScopedPortFill<MapLegendAerospacePort> port(
      mapLegendAerospacePort, [&](auto& services) { services.aerospace = [&aerospace] { return aerospace; }; });
  MapLegend* legend = makeLegend();
  // Both layers ask for the Sun and Moon zone rows. The first of each is kept, so they stay in the
  // satellite group and the aircraft group goes on without them.
  EXPECT_EQ(ids(legend->rows()),
            (std::vector<std::string>{"satellite-ground-track", "satellite-bright-pass", "sun-transit-zone",
                                      "moon-transit-zone", "aircraft-title", "aircraft-altitude", "aircraft-path"}));
  snapshot(window.get(), "legend_aerospace");
}

TEST_F(MapLegendTest, StationTransitRowsDependOnTheirCountAndTheSatelliteLayer) {
  struct Case {
    const char* name;
    std::vector<LegendStationTransit> transits;
    bool satellites;
    std::vector<std::string> ids;
  };
  // A single transit gets a centre line row when satellites are off, while two get a source row
  // each to tell them apart. With satellites on the band row goes away, and a single transit keeps
  // just its title.
  const Case cases[] = {
      {"one transit", {{"ISS", false}}, false, {"station-transit-title", "station-transit-band", "(Center line)"}},
      {"two transits",
       {{"ISS", false}, {"Tiangong", true}},
       false,
       {"station-transit-title", "station-transit-band", "station-source-ISS", "station-source-Tiangong"}},
      {"two with satellites on",
       {{"ISS", true}, {"Tiangong", true}},
       true,
       {"satellite-ground-track", "satellite-bright-pass", "sun-transit-zone", "moon-transit-zone",
        "station-transit-title", "station-source-ISS", "station-source-Tiangong"}},
      {"one with satellites on",
       {{"ISS", true}},
       true,
       {"satellite-ground-track", "satellite-bright-pass", "sun-transit-zone", "moon-transit-zone",
        "station-transit-title"}},
  };
  for (const Case& c : cases) {
    std::vector<LegendRow> rows;
    // Called directly and not through a legend, so the ids are those of the builder before
    // repeated rows are removed.
    aerospaceLegendRows(rows, window.get(),
                               {.satelliteLayerActive = c.satellites, .stationTransits = c.transits}, false);
    EXPECT_EQ(ids(rows), c.ids) << c.name;
  }
}

TEST_F(MapLegendTest, CorridorCheckBoxesRunTheirActionOnce) {
  std::vector<CorridorBand> toggled;
  LegendAerospaceState aerospace{.corridorsEnabled = true,
                                 .corridorAnalysis = true,
                                 .corridorCount = 3,
                                 .visibleBands = {CorridorBand::nearGround},
                                 .aircraftLayerShown = true};
  orvane::testing::ScopedPortFill<MapLegendAerospacePort> port(mapLegendAerospacePort, [&](auto& services) {
    services.aerospace = [&aerospace] { return aerospace; };
    services.toggleCorridorBand = [&toggled](CorridorBand band) { toggled.push_back(band); };
  });
  MapLegend* legend = makeLegend();
  const std::vector<std::string> shown = ids(legend->rows());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "aircraft-altitude"), 0) << "corridors leave the altitude strip out";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "aircraft-path"), 1);
  auto* all = find<LegendCheckBox>("legend-checkbox-corridor-all");
  ASSERT_NE(all, nullptr);
  EXPECT_FALSE(all->isChecked());
  EXPECT_TRUE(find<LegendCheckBox>("legend-checkbox-corridor-height-nearGround")->isChecked());
  click(all);
  // Exactly one entry: if the row reacted to the same click as its box, the band would be toggled
  // twice and end up unchanged.
  EXPECT_EQ(toggled, std::vector<CorridorBand>{CorridorBand::any});
  EXPECT_EQ(find("legend-row-tap-corridor-all"), nullptr) << "a row with a check box is not tappable itself";
}

TEST_F(MapLegendTest, ANarrowWindowKeepsThePanel120Wide) {
  window->resize(100, 400);
  setRainbowOverlay(true);
  MapLegend* legend = makeLegend();
  legend->setAvailableWidth(60);
  settle();
  ASSERT_NE(find("legend-row-rainbow-windows"), nullptr);
  // The row view is 100 wide because 20 of the panel's 120 go to the panel itself. The available
  // width of 60 is below that minimum and has no effect.
  EXPECT_EQ(find("legend-row-rainbow-windows")->findChild<LegendRowView*>()->width(), 100);
}

TEST_F(MapLegendTest, TheOfflineLegendFoldsByItsOwnTaps) {
  auto* legend = new OfflineAreaLegend(window.get());
  legend->show();
  settle();
  EXPECT_NE(find("offline-expanded"), nullptr);
  snapshot(window.get(), "offline_area_legend");
  click(find("offline-expanded"), QPoint(3, 3));
  EXPECT_TRUE(legend->folded());
  // Two separate fold states, so folding one legend must leave the other as the user left it.
  EXPECT_FALSE(homeMapLayerFlags().legendCollapsed.value()) << "not the map legend's flag";
  EXPECT_NE(find("offline-collapsed"), nullptr);
  click(find("offline-collapsed"));
  EXPECT_FALSE(legend->folded());
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// Holds animation time still until a test advances it. The clock is a member, so it exists before
// SetUp makes the window and outlives the window that TearDown destroys.
class LegendFadeTest : public testing::LegendWindowTest {
 protected:
  platform::ui::ManualAnimationClock clock;
};

TEST_F(LegendFadeTest, FoldingCrossFadesOver180Milliseconds) {
  setRainbowOverlay(true);
  MapLegend* legend = makeLegend();
  ASSERT_EQ(legend->switcher()->current()->objectName(), "expanded");
  click(find("expanded"), QPoint(3, 3));
  // During the fade the switcher holds two views: current is already the button, while leaving is
  // the old panel, drawn until the time is up.
  LegendViewSwitcher* switcher = legend->switcher();
  ASSERT_EQ(switcher->current()->objectName(), "collapsed");
  ASSERT_NE(switcher->leaving(), nullptr);
  EXPECT_EQ(switcher->leaving()->objectName(), "expanded");
  EXPECT_EQ(switcher->leaving()->pos(), QPoint(0, 0));
  EXPECT_TRUE(switcher->leaving()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the leaving view takes no taps";
  // 90 of 180 milliseconds have passed, so both views still exist. The next step brings the total
  // to 190, just past the end.
  clock.advance(std::chrono::milliseconds(90));
  EXPECT_NE(switcher->leaving(), nullptr);
  clock.advance(std::chrono::milliseconds(100));
  // The old view may go through a deferred deletion, so pending work has to run before the size is
  // read.
  settle();
  EXPECT_EQ(switcher->leaving(), nullptr);
  EXPECT_EQ(switcher->size(), QSize(40, 40)) << "the legend shrinks to the button once the panel is gone";
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// The id is the key where there is one, and otherwise the label. "Sun again" therefore goes
// despite its different label, while the second "Selected area" goes because of its equal one.
TEST(LegendRowDedupeTest, RowsKeepTheFirstOfEachIdOrLabel) {
  std::vector<LegendRow> rows{{.label = "Sun", .id = "sun-transit-zone"},
                              {.label = "Selected area"},
                              {.label = "Sun again", .id = "sun-transit-zone"},
                              {.label = "Selected area"},
                              {.label = "Detail maps"}};
  std::vector<QString> kept;
  for (const LegendRow& row : dedupeLegendRows(std::move(rows))) kept.push_back(row.label);
  EXPECT_EQ(kept, (std::vector<QString>{"Sun", "Selected area", "Detail maps"}));
}

class LegendRowViewTest : public testing::LegendWindowTest {};

TEST_F(LegendRowViewTest, LongLabelsStopAtTheirLineLimitWithAnEllipsis) {
  // Six repeats make 246 characters, far more than three lines of a 200 wide row can hold, so both
  // limits have to cut the text.
  const QString text = QString("Solar/Lunar Transit Lines (Camera Spots) ").repeated(6);
  for (int lines : {2, 3}) {
    auto* view = new LegendRowView({.sample = legendBoxSample(Qt::red), .label = text, .maxLines = lines}, 200, window.get());
    const auto* label = view->findChild<QLabel*>("legend-label");
    ASSERT_NE(label, nullptr);
    // Line breaks are part of the label's text, so two lines contain one separator and three
    // contain two.
    EXPECT_EQ(label->text().count(QChar::LineSeparator), lines - 1) << lines;
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    // The tooltip keeps the whole text, since the label has lost its end.
    EXPECT_EQ(label->toolTip(), text);
    delete view;
  }
}

TEST_F(LegendRowViewTest, ARowWithAnActionIsTappableAsAWhole) {
  int taps = 0;
  auto* view = new LegendRowView(
      {.sample = legendBoxSample(Qt::red), .label = "NOTAM hazard area", .id = "rocket-notam-zone", .onTap = [&taps] { ++taps; }},
      200, window.get());
  view->show();
  // An action changes the object name to one with "tap" in it, which is how tests tell a tappable
  // row from a plain one.
  EXPECT_EQ(view->objectName(), "legend-row-tap-rocket-notam-zone");
  click(view);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace orvane::map
