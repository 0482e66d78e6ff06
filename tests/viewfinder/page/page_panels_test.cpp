// The viewfinder page's panels on a real page: the embedded home map opened
// by "Adjust Camera Position", the depth-of-field panel with its drag, and
// the focus target of the bokeh switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/internet_probe.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/beep_player.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/local_http_server.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/page/core/viewfinder_body_layout.h"
#include "viewfinder/page/ui/embedded_map_panel.h"
#include "viewfinder/page/ui/focus_target_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_body.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// A tile with a mountain north-east of (46.5, 8.45).
void rememberMountainTile() {
  // The heights below form a single round peak on flat ground, so the direction in which a view
  // meets rising terrain can be worked out by hand. The fixture's constructor clears the tile
  // caches, so a test has to call this from its own body.
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  // 240 intervals have 241 samples to a side, because both edges of the tile are sampled. That is
  // why the loops run up to and including 240.
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Rows run from north to south and columns from west to east: row 0 is latitude 47, row 240
      // latitude 46, and column 120 longitude 8.5.
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // Distance from the peak in kilometres, taking 111 km to a degree of latitude and 76 km to a
      // degree of longitude, which holds near 46.5 degrees north. From (46.5, 8.45) the peak is
      // 8.9 km north and 7.6 km east, so about 11.7 km away at a bearing near 40.6 degrees.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      // The peak reaches 900 + 2200 = 3100. At 4 km the factor is exp(-2), about 0.135, which
      // gives 1197, and at the 11.7 km of the camera pin nothing of the mountain is left, so the
      // eye stands on ground at 900.
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

// Makes no sound and notes the path of each clip it is asked to play, so that a test can count the
// clips and read their file names.
class RecordingAudioPlayer : public platform::services::AudioPlayer {
 public:
  void stop() override {}
  void play(const QString& path, double) override { paths.push_back(path); }
  std::vector<QString> paths;
};

// Puts a real page into a real window while tiles, connection probes and the drag clock are under
// the test's control. The camera pin, the planning place, the home map and the tile hosts are
// shared by the whole process, so the constructor clears or replaces them and the destructor puts
// them back; a test that changes further shared state has to undo that too.
class PagePanelsTest : public ::testing::Test {
 protected:
  PagePanelsTest() {
    window.resize(960, 600);
    // The tests compare labels such as "Terrain" and "Sky" with the English text, so the window
    // carries the English messages before a page is put into it.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // A layout built with the window as its parent becomes the window's layout, which open()
    // fetches again by window.layout(). Without margins the page fills the 960 x 600 window, and
    // the height checks count on that.
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::HomeMapController::instance().resetForTesting();
    geodata::clearHgtMemoryCaches();
    // The raster map, every tile from the local server (which has none).
    map::resetHomeMapChoicesForTesting();
    map::homeMapProviderChoice().setValue(map::HomeMapProvider::raster);
    // Copies, taken before the loop below writes into the shared settings in place. The destructor
    // assigns them back.
    savedHosts = map::tileHostSettings();
    savedChecks = map::connectivityChecks();
    const std::string none = server.baseUrl() + "/none";
    for (std::string* host :
         {&map::tileHostSettings().amapRoad, &map::tileHostSettings().amapSatellite,
          &map::tileHostSettings().tencentRoad, &map::tileHostSettings().tencentSatellite,
          &map::tileHostSettings().baidu, &map::tileHostSettings().googleOfficial, &map::tileHostSettings().ign,
          &map::tileHostSettings().esri, &map::tileHostSettings().maptiler, &map::tileHostSettings().osm,
          &map::tileHostSettings().thunderforest, &map::tileHostSettings().tianditu, &map::tileHostSettings().geovis}) {
      *host = none + "{s}";
    }
    // Both connectivity checks ask this local page, whose body contains the word they look for, so
    // the probes are answered without leaving the machine.
    server.route("GET", "/hotspot", {.body = "<html>Success</html>"});
    map::connectivityChecks() = {{{server.url("/hotspot"), "Success"}, {server.url("/hotspot"), "Success"}}};
    // Panel drags read their time from the fixture's clock, which moves just when a test adds to
    // it. Speeds are therefore exact, whatever the speed of the machine.
    setPanelDragClock([this] { return clock; });
  }
  ~PagePanelsTest() override {
    // The page goes first, while the window, the clock and the server are still there. Deleting a
    // null pointer does nothing, so a test that has deleted the page itself must have set this to
    // null.
    delete page;
    // The map's tile requests and connection probes end before the server goes.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return map::RasterTileFetcher::instance().inFlight() == 0 && map::internetProbesInFlight() == 0; },
        20000));
    // The clock function captures this fixture, so it must not stay installed once the fixture is
    // gone.
    setPanelDragClock({});
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::clearBeepClipCache();
    // Put back after the wait above, so that no request of this test is still under way when the
    // hosts change.
    map::tileHostSettings() = savedHosts;
    map::connectivityChecks() = savedChecks;
    map::resetHomeMapChoicesForTesting();
    map::HomeMapController::instance().resetForTesting();
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    // The constructor leaves direction and pitch alone, so the values a test has set must be
    // cleared here or the next page would start with them.
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
  }

  // The window owns the page as its child. A test that passes callbacks capturing its own locals
  // must see to it that the page does not call them after those locals are gone, because the
  // fixture deletes the page after the test body has ended.
  ViewfinderPage* open(ViewfinderConfiguration params = {}) {
    page = new ViewfinderPage(std::move(params), &window);
    window.layout()->addWidget(page);
    window.show();
    waitForScene();
    return page;
  }
  // Waits for the scene data first and for its drawing afterwards. It returns void because gtest's
  // ASSERT macros leave the function with a plain return, and such a return ends this helper, not
  // the test that called it.
  void waitForScene() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    // Queued tasks and events can queue more of each other, hence several rounds. They run before
    // the canvas is asked, so that a drawing the loaded scene has just requested has the chance to
    // count as pending.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  }
  // Saves the whole window as a picture to look at. Nothing in these tests compares it.
  void snapshot(const char* name) {
    window.grab().toImage().save(common::testing::snapshotDir() + "/" + name + ".png");
  }
  // The bottom panel's drag strip as the body reports it.
  void drag(std::initializer_list<double> moves) {
    // Starts a drag and moves it without letting go, so that a test can let time pass before
    // release(). Positive steps go down and shrink the panel, negative ones make it taller; an
    // empty list just starts the drag.
    const ViewfinderPageBodyState& body = page->body()->state();
    body.onPanelDragStart();
    for (const double dy : moves) {
      // The clock moves before the step is reported, so a step of -100 px is seen as 100 px in 100
      // ms, or 1000 px/s.
      clock += 100ms;
      page->body()->state().onPanelDragUpdate(dy);
    }
  }
  void release() { page->body()->state().onPanelDragEnd(); }

  // Members are destroyed in reverse order, so the server, declared before the window, outlives it
  // and everything in it.
  testing::LocalHttpServer server;
  map::TileHostSettings savedHosts;
  std::array<map::ConnectivityCheck, 2> savedChecks;
  // Starts at zero. Just the differences between readings matter.
  std::chrono::steady_clock::time_point clock{};
  QWidget window;
  // Null until a page is opened, and set back to null by the tests that delete the page
  // themselves.
  ViewfinderPage* page = nullptr;
};

// Follows the panel through its whole life: mounted, expanded, recentred on the pin, nudged and
// closed. The home map gets a camera of its own beforehand, and the end of the test checks that
// exactly this camera comes back.
TEST_F(PagePanelsTest, TheMapPanelShowsTheHomeMapWithTheCameraPinBelowItsMiddle) {
  rememberMountainTile();
  const common::GeoPoint pin{46.5, 8.45};
  map::cameraPinLocation().setValue(pin);
  map::homeMapCameraState().cameraDirectionDeg.setValue(-30);
  // Collects every report in order, so that a missing, repeated or swapped one shows.
  std::vector<bool> shown;
  ViewfinderConfiguration params{.key = "vr"};
  params.callbacks.mapPanelShown = [&](bool value) { shown.push_back(value); };
  open(std::move(params));
  map::HomeMapCamera& camera = map::homeMapCamera();
  // A place more than ten degrees of latitude from the pin, so that the waits below cannot pass on
  // the old camera, and the restored camera cannot be mistaken for the panel's.
  camera.setPendingCameraExactly({35.6, 139.7}, 0, 0, 9);

  openEmbeddedMap(*page);
  // Mounted collapsed first: the body leaves its controls out for the map.
  EXPECT_TRUE(page->state().panels.mapPanel.mounted);
  EXPECT_FALSE(page->state().panels.mapPanel.expanded);
  EXPECT_FALSE(page->body()->shownLayers().modeBar);
  EXPECT_FALSE(page->body()->shownLayers().backButton);
  EXPECT_EQ(camera.viewfinderPages().value(), 1);
  EXPECT_EQ(shown, std::vector<bool>{true});
  // The closing action exists from the moment the panel opens, before it has expanded, and is gone
  // as soon as closing starts, as the check after closeEmbeddedMap() shows.
  ASSERT_TRUE(closeEmbeddedMapAction());
  EmbeddedMapPanelView* panel = embeddedMapPanelOf(*page);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().panels.mapPanel.expanded; }, 5000));
  // With no height chosen by the user the panel takes the default for this page height. Widgets
  // have whole pixels, hence the cast.
  EXPECT_EQ(panel->height(), static_cast<int>(miniMapHeight(std::nullopt, page->height(), 0)));
  // QRect::bottom() is the last row inside the rectangle, so in a page 600 px tall a panel flush
  // with the bottom edge ends at 599.
  EXPECT_EQ(panel->geometry().bottom(), page->height() - 1);

  // The panel's map attaches to the home map, which is then moved to put the
  // pin a quarter of the panel's height below its middle, facing the camera.
  const double zoom = *page->state().embeddedMapZoom;
  // A coarse wait first: from latitude 35.6 the map can come within half a degree of 46.5 just by
  // moving to the pin. The wait after it then asks for the exact centre.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const auto target = camera.currentCameraTarget();
        return target && std::abs(target->latitude - pin.latitude) < 0.5;
      },
      20000));
  const common::GeoPoint centre = mapCentreForCamera(pin, zoom, panel->params().height);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const auto target = camera.currentCameraTarget();
        return target && std::abs(target->latitude - centre.latitude) < 1e-6 &&
               std::abs(target->longitude - centre.longitude) < 1e-6;
      },
      10000));
  // The centre is worked out from the pin, the zoom and the height, without the camera direction,
  // so it lies due north of the pin.
  EXPECT_GT(centre.latitude, pin.latitude);
  EXPECT_NEAR(camera.cameraOrientation().value().bearing, 330, 0.5);
  EXPECT_EQ(page->state().embeddedMapZoom, zoom);
  // The expected point is the pin's offset to the south, turned with the map. On a map with 330
  // degrees at the top, south points down and to the left, so with a panel 400 px tall the quarter
  // is 100 px and the pin is found 50 px left of the middle and 86.6 px below it.
  QWidget* map = panel->mapView();
  const auto pinOnMap = camera.projectLatLngOnCamera(pin, map->width(), map->height());
  ASSERT_TRUE(pinOnMap);
  // The map turns with the camera direction (330): the pin lies a quarter of
  // the panel's height from the middle, towards the map's south.
  const double away = panel->params().height / 4;
  EXPECT_EQ(map->height(), static_cast<int>(panel->params().height));
  EXPECT_NEAR(pinOnMap->x, map->width() / 2.0 - away * std::sin(30 * std::numbers::pi / 180), 2);
  EXPECT_NEAR(pinOnMap->y, map->height() / 2.0 + away * std::cos(30 * std::numbers::pi / 180), 2);
  snapshot("viewfinder_embedded_map_expanded");

  // The pad moves the pin by the step, on the diagonals by step / sqrt(2) per axis.
  const double step = panel->params().nudgeStep;
  EXPECT_DOUBLE_EQ(step, miniMapGroundScale(pin.latitude, zoom));
  struct Case {
    const char* button;
    double east;
    double north;
  };
  for (const Case& c : {Case{"embeddedMapNudge_n", 0, 1},
                        Case{"embeddedMapNudge_se", 1 / std::numbers::sqrt2, -1 / std::numbers::sqrt2}}) {
    // Read again for each button, because the press before has already moved the pin.
    const common::GeoPoint before = *map::cameraPinLocation().value();
    auto* button = panel->findChild<QWidget*>(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    const common::GeoPoint expected = common::offsetByMetres(before, c.east * step, c.north * step);
    const common::GeoPoint after = *map::cameraPinLocation().value();
    EXPECT_NEAR(after.latitude, expected.latitude, 1e-9) << c.button;
    EXPECT_NEAR(after.longitude, expected.longitude, 1e-9) << c.button;
  }

  // Closing collapses the panel; 220 ms later it goes, the home map gets its
  // camera back and the creator hears of it.
  closeEmbeddedMap(*page);
  // Closing has two stages. The panel collapses at once but stays mounted while it slides away,
  // and the report to the creator and the return of the camera wait for the removal.
  EXPECT_FALSE(page->state().panels.mapPanel.expanded);
  EXPECT_TRUE(page->state().panels.mapPanel.mounted);
  EXPECT_FALSE(closeEmbeddedMapAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 5000));
  EXPECT_EQ(shown.back(), false);
  EXPECT_FALSE(page->state().panels.mapPanel.mounted);
  EXPECT_EQ(embeddedMapPanelOf(*page), nullptr);
  EXPECT_EQ(camera.viewfinderPages().value(), 0);
  EXPECT_FALSE(page->state().panels.savedHomeMapCamera);
  // The camera comes back as a move waiting to be made, without animation, so the home map will
  // stand at its old place rather than fly there.
  const auto restored = camera.pendingCameraMove();
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->target, (common::GeoPoint{35.6, 139.7}));
  EXPECT_EQ(restored->zoom, 9);
  EXPECT_FALSE(restored->animate);
  EXPECT_TRUE(page->body()->shownLayers().backButton);
}

// Neither a pin nor a starting place is given here, so the panel has nothing to centre on. It must
// open all the same and must not make up a pin.
TEST_F(PagePanelsTest, WithoutACameraPositionTheMapPanelOpensButIsNotRecentred) {
  open({.key = "vr"});
  openEmbeddedMap(*page);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().panels.mapPanel.expanded; }, 5000));
  EXPECT_FALSE(map::cameraPinLocation().value());
  // The generation goes up by one with each recentring that is carried out, so zero means that the
  // map was not moved.
  EXPECT_EQ(page->state().panels.mapRecentreGeneration, 0);
  // Asked without force (as the page's other controls ask), nothing either.
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  recentreEmbeddedMap(*page, false);
  EXPECT_EQ(page->state().panels.mapRecentreGeneration, 0);
  // The last argument is the force. With the same pin as in the call before, it alone makes the
  // difference between no recentring and one.
  recentreEmbeddedMap(*page, false, 8, true);
  EXPECT_EQ(page->state().panels.mapRecentreGeneration, 1);
}

// Covers the page's own location standing in for a missing pin, closing and reopening within the
// slide, and the two ways of changing the panel's height.
TEST_F(PagePanelsTest, ThePageStartingPlacePlacesAMissingCameraPinAndAReopenKeepsThePanel) {
  open({.location = common::GeoPoint{46.5, 8.45}, .key = "plan-preview-1"});
  toggleEmbeddedMap(*page);
  ASSERT_TRUE(map::cameraPinLocation().value());
  EXPECT_EQ(*map::cameraPinLocation().value(), (common::GeoPoint{46.5, 8.45}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().panels.mapPanel.expanded; }, 5000));
  // Opened again before the removal is due: the panel stays, the home map's
  // count is raised once per page.
  toggleEmbeddedMap(*page);
  // Collapsed but still mounted at this point. The next toggle comes before any event has run, so
  // the pending removal has to be dropped for the panel to survive.
  EXPECT_FALSE(page->state().panels.mapPanel.expanded);
  toggleEmbeddedMap(*page);
  EmbeddedMapPanelView* panel = embeddedMapPanelOf(*page);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().panels.mapPanel.expanded; }, 5000));
  EXPECT_EQ(map::homeMapCamera().viewfinderPages().value(), 1);
  // Its edge dragged up by 100 px makes it that much taller.
  const int before = panel->height();
  auto* edge = panel->findChild<QWidget*>("embeddedMapEdge");
  ASSERT_NE(edge, nullptr);
  // From y = 10 to y = -90 in the edge's own coordinates is 100 px up. The panel stands on the
  // bottom of the page, so an edge moved up makes it taller.
  QTest::mousePress(edge, Qt::LeftButton, {}, QPoint(100, 10));
  QTest::mouseMove(edge, QPoint(100, -90));
  QTest::mouseRelease(edge, Qt::LeftButton, {}, QPoint(100, -90));
  EXPECT_EQ(page->state().panels.userMapPanelHeight, before + 100);
  EXPECT_EQ(panel->height(), before + 100);
  // The full-size button makes it as tall as the page allows; the panel is the same one.
  auto* full = panel->findChild<QWidget*>("embeddedMapFullSize");
  QTest::mouseClick(full, Qt::LeftButton, {}, full->rect().center());
  EXPECT_EQ(panel->params().height, miniMapHeight(page->height(), page->height(), 0));
  EXPECT_EQ(embeddedMapPanelOf(*page), panel);
  EXPECT_TRUE(page->state().panels.mapPanel.mounted);
  // The page closed with its panel open lets the home map's count go.
  delete page;
  // The destructor deletes the page as well, so the old address must not stay here.
  page = nullptr;
  EXPECT_EQ(map::homeMapCamera().viewfinderPages().value(), 0);
}

// Opens the panel over terrain and over sky and closes it in three ways: let go while low, flung
// down, and by the switch. The list of reports at the end must show one opening and one closing
// for each.
TEST_F(PagePanelsTest, TheBokehSwitchFocusesOnTerrainOrSkyAndItsPanelIsDragged) {
  rememberMountainTile();
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  // 40 degrees points at the mountain, which lies at about 40.6 degrees. Its top stands some 10
  // degrees above the horizon from here, so a view raised by 2 degrees meets the slope.
  map::homeMapCameraState().cameraDirectionDeg.setValue(40);
  map::homeMapCameraState().cameraPitchDeg.setValue(2);
  std::vector<bool> bottom;
  ViewfinderConfiguration params{.key = "vr"};
  params.callbacks.bottomPanelOpen = [&](bool value) { bottom.push_back(value); };
  open(std::move(params));

  toggleDofBokeh(*page);
  // A reference to the page's own state, so the checks further down see what later calls have
  // changed.
  const ViewfinderPageState& state = page->state();
  EXPECT_TRUE(state.dofBokehOn);
  EXPECT_TRUE(state.focusPanelOpen);
  EXPECT_EQ(bottom, std::vector<bool>{true});
  ASSERT_TRUE(state.focusTarget);
  EXPECT_EQ(state.focusTarget->label, "Terrain");
  EXPECT_TRUE(state.focusTarget->atViewCentre);
  EXPECT_FALSE(state.focusTarget->isInfinity);
  EXPECT_GT(state.focusTarget->distance, 0.5);
  // A generous upper bound in metres. The peak is about 11.7 km away, so a hit on the mountain
  // lies well inside it.
  EXPECT_LT(state.focusTarget->distance, 20000);
  EXPECT_EQ(state.focusDistance, state.focusTarget->distance);
  EXPECT_EQ(state.focusMode, DofFocusMode::subject);
  ASSERT_TRUE(state.focusTarget->azimuth);
  EXPECT_NEAR(*state.focusTarget->azimuth, 40, 1);
  ASSERT_NE(page->body()->bottomPanel(), nullptr);
  auto* shownLabel = page->body()->bottomPanel()->findChild<QLabel*>("viewfinderDofTarget");
  ASSERT_NE(shownLabel, nullptr);
  EXPECT_EQ(shownLabel->text(), "Terrain");
  snapshot("viewfinder_focus_terrain");

  // Dragged up by 250 px in slow moves and let go at rest: it stays that tall.
  const int rendered = page->body()->bottomPanel()->height();
  drag({-100, -100, -50});
  // The last step was 50 px in 100 ms. The pause makes the release count as one at rest, so that
  // the height and not the speed decides.
  clock += 200ms;
  release();
  // A drag starts from at least 120 px and ends at no more than 70 % of the page. In a page of 600
  // px a panel of 150 px would come to 400, and one of 200 px to 420 instead of 450.
  const double tall = std::max(120.0, rendered * 1.0) + 250;
  ASSERT_TRUE(state.panels.bottomPanelHeight);
  EXPECT_NEAR(*state.panels.bottomPanelHeight, std::min(tall, 0.7 * page->height()), 1);
  EXPECT_EQ(page->body()->bottomPanel()->height(), static_cast<int>(*state.panels.bottomPanelHeight));
  snapshot("viewfinder_dof_panel_dragged_tall");

  // Down towards 60 while held, released slowly at 150: it closes.
  drag({*state.panels.bottomPanelHeight - 150});
  EXPECT_EQ(*state.panels.bottomPanelHeight, 150);
  clock += 200ms;
  release();
  EXPECT_FALSE(state.focusPanelOpen);
  EXPECT_FALSE(state.dofBokehOn);
  EXPECT_FALSE(state.focusTarget);
  EXPECT_EQ(state.focusMode, DofFocusMode::infinity);
  // The dragged height is forgotten on closing, so the next opening starts from the content's
  // height again.
  EXPECT_FALSE(state.panels.bottomPanelHeight);
  EXPECT_EQ(page->body()->bottomPanel(), nullptr);
  EXPECT_EQ(bottom, (std::vector<bool>{true, false}));

  // Looking up into the sky: the focus is at infinity.
  page->update([](ViewfinderPageState& s) { s.pose.pitch = 60 * std::numbers::pi / 180; });
  // The pitch is in radians. At 60 degrees up the view centre is far above the mountain, and the
  // scene is awaited again before the switch asks what lies there.
  waitForScene();
  toggleDofBokeh(*page);
  ASSERT_TRUE(state.focusTarget);
  EXPECT_EQ(state.focusTarget->label, "Sky");
  EXPECT_TRUE(state.focusTarget->isInfinity);
  EXPECT_EQ(state.focusDistance, std::numeric_limits<double>::infinity());
  EXPECT_EQ(state.focusMode, DofFocusMode::infinity);
  EXPECT_EQ(page->body()->bottomPanel()->findChild<QLabel*>("viewfinderDofTarget")->text(), "Sky");
  snapshot("viewfinder_focus_sky");

  // A fling down closes it at any height; the switch again closes it too.
  drag({});
  // The 6 px hardly change the height, and there is no pause before the release, so here the speed
  // alone closes the panel.
  clock += 10ms;
  page->body()->state().onPanelDragUpdate(6);  // 600 px/s
  release();
  EXPECT_FALSE(state.focusPanelOpen);
  toggleDofBokeh(*page);
  toggleDofBokeh(*page);
  EXPECT_FALSE(state.focusPanelOpen);
  // Three pairs: closed by the low release, by the fling and by the second press of the switch.
  EXPECT_EQ(bottom, (std::vector<bool>{true, false, true, false, true, false}));

  // Closing tells the opener once more that no panel is open.
  delete page;
  page = nullptr;
  // The page reports to a list that is local to this test, and it does so while being deleted. It
  // therefore has to go here, before the list does, and not in the fixture's destructor.
  EXPECT_EQ(bottom.size(), 7u);
  EXPECT_FALSE(bottom.back());
}

// Places a building of known distance in front of the view and checks that it is chosen as the
// focus while at least one of the two model switches is on.
TEST_F(PagePanelsTest, ABuildingUnderTheViewCentreIsTheFocusUnlessItsSwitchIsOff) {
  rememberMountainTile();
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(0);
  open({.key = "vr"});
  // A 40 m box 300 m north of the eye, standing on the ground there, named by the scene.
  auto scene = std::make_shared<ScenePreview>(*page->state().scene);
  // The test works on a copy of the page's scene, so the one in use stays unchanged until the
  // update below swaps it for the new one.
  const ViewCameraPose eye = scene->inputs.cameraPose;
  ModelInstance box;
  // In metres, with y to the north and z up. The box is 2 x 20 m wide and reaches from 50 m below
  // the eye to 80 m above it, so a level view to the north meets its front at 300 m.
  const double w = 20, near = eye.y + 300, far = near + 40, low = eye.z - 50, high = eye.z + 80;
  const auto quad = [&](ScenePoint a, ScenePoint b, ScenePoint c, ScenePoint d) {
    // Two triangles, a-b-c and a-c-d, written as plain numbers in the order east, north, up. A
    // quad adds 6 corners and so 18 numbers.
    for (const ScenePoint& p : {a, b, c, a, c, d}) box.vertices.insert(box.vertices.end(), {p.east, p.north, p.up});
  };
  // The front and the back are enough for a view from the south. Both are listed counter-clockwise
  // as seen from outside the box.
  quad({eye.x - w, near, low}, {eye.x + w, near, low}, {eye.x + w, near, high}, {eye.x - w, near, high});
  quad({eye.x - w, far, low}, {eye.x - w, far, high}, {eye.x + w, far, high}, {eye.x + w, far, low});
  // One colour for each corner. The two quads hold 36 numbers, which makes 12 colours.
  box.colours.assign(box.vertices.size() / 3, 0xFF8899AAu);
  scene->inputs.models.push_back(finishModel(std::move(box)));
  // The label hangs over the middle of the roof. The focus takes its name from here, since the
  // model itself is given none.
  scene->inputs.modelLabels.push_back({.anchor = {eye.x, near + 20, high}, .direction = std::nullopt, .text = "Tower"});
  page->update([&](ViewfinderPageState& s) {
    s.scene = scene;
    s.pose.pitch = 0;
  });
  waitForScene();
  struct Case {
    bool onlineModels;
    bool myModels;
    std::string label;
  };
  // The second case shows that one switch is enough to keep the building. With both off the view
  // centre goes past it to the ground behind, although the box is still in the scene.
  for (const Case& c : {Case{true, true, "Tower"}, Case{false, true, "Tower"}, Case{false, false, "Terrain"}}) {
    page->update([&](ViewfinderPageState& s) {
      s.showOnlineBuildingModels = c.onlineModels;
      s.showMyBuildingModels = c.myModels;
      s.showOsmBuildings = false;
    });
    waitForScene();
    toggleDofBokeh(*page);
    ASSERT_TRUE(page->state().focusTarget);
    EXPECT_EQ(page->state().focusTarget->label, c.label) << c.onlineModels << c.myModels;
    if (c.label == "Tower") {
      EXPECT_NEAR(page->state().focusTarget->distance, 300, 1);
      EXPECT_EQ(page->state().focusMode, DofFocusMode::subject);
    }
    if (c.onlineModels) snapshot("viewfinder_focus_building");
    // Switches the blur off again, so that the next case picks its target anew under its own
    // settings.
    toggleDofBokeh(*page);
  }
}

// Checks both flags of applyFocusTarget(): whether the focus mode is kept and whether a sound is
// made.
TEST_F(PagePanelsTest, AFocusTargetAppliedWithFeedbackBeepsTwiceAtTheFocusTone) {
  // A clip cached by an earlier test would be used without asking the synthesizer, so the cache is
  // emptied before the new one is installed.
  platform::services::clearBeepClipCache();
  platform::services::setBeepSynthesizer([](int, std::optional<double>, int) { return QByteArray("RIFF....WAVE"); });
  auto player = std::make_shared<RecordingAudioPlayer>();
  platform::services::setAudioPlayer(player);
  open({.key = "vr"});
  const FocusTarget target{.anchor = {10, 10}, .point = {10, 10}, .distance = 42, .label = "Tower", .valid = true};
  struct Case {
    bool keepMode;
    bool feedback;
    DofFocusMode mode;
    std::size_t beeps;
  };
  // Starts from a mode that is neither of the two a target leads to, so that keeping it can be
  // told from setting it.
  page->update([](ViewfinderPageState& s) { s.focusMode = DofFocusMode::hyperfocal; });
  // The player keeps its list through both cases, so the counts add up: none after the silent
  // call, one after the call with feedback.
  for (const Case& c : {Case{true, false, DofFocusMode::hyperfocal, 0}, Case{false, true, DofFocusMode::subject, 1}}) {
    applyFocusTarget(*page, target, c.keepMode, c.feedback);
    EXPECT_EQ(page->state().focusMode, c.mode);
    EXPECT_EQ(page->state().focusDistance, 42);
    EXPECT_EQ(player->paths.size(), c.beeps);
  }
  // The double beep is one clip, which is why a single path is expected, and its tone is part of
  // the file name.
  EXPECT_EQ(QFileInfo(player->paths.front()).fileName(), "apt_beep_double_2700hz.wav");
}

TEST_F(PagePanelsTest, TheDofDetailsSheetShowsTheReadout) {
  // The page inside the app's navigator, which shows the sheets.
  auto* navigator = new platform::ui::Navigator(&window);
  // The page is not made by open() here, because it has to be the content of a route for the sheet
  // to open above it.
  window.layout()->addWidget(navigator);
  auto* host = new QWidget;
  new QVBoxLayout(host);
  host->layout()->setContentsMargins(0, 0, 0, 0);
  page = new ViewfinderPage({.key = "vr"}, host);
  host->layout()->addWidget(page);
  navigator->push(std::make_unique<platform::ui::PageRoute>(host, platform::ui::RouteSettings{.name = "vr"}));
  window.show();
  waitForScene();
  applyFocusTarget(*page, {.point = {480, 300}, .distance = 300, .label = "Tower", .valid = true}, false, false);
  openDofDetails(*page);
  QWidget* readout = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The sheet need not be in the test's own window, so every top-level widget is searched. A
        // readout that exists but is not visible yet does not count.
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (auto* found = top->findChild<QWidget*>("viewfinderDofReadout"); found != nullptr && found->isVisible()) {
            readout = found;
          }
        }
        return readout != nullptr;
      },
      5000));
  EXPECT_EQ(readout->findChild<QLabel*>("viewfinderDofTarget")->text(), "Tower");
  EXPECT_EQ(readout->findChild<QLabel*>("viewfinderDofTitle")->text(), "Focus");
  EXPECT_NE(readout->findChild<QLabel*>("viewfinderDofDistance")->text(), "");
  // At 40 % of the screen once it has slid in.
  auto* sheet = window.findChild<QWidget*>("viewfinderToolsSheet");
  ASSERT_NE(sheet, nullptr);
  // 40 % of 600 px is 240, so the top edge of the sheet comes to rest at y = 360. One pixel is
  // allowed for rounding, and the wait covers the slide.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->mapTo(&window, QPoint(0, 0)).y() <= 600 - 240 + 1; }, 5000));
  snapshot("viewfinder_dof_details_sheet");
  // The sheet shows the page's state, so it is taken down before the page is deleted.
  navigator->pop();
  delete page;
  page = nullptr;
}

}  // namespace
}  // namespace orvane::viewfinder
