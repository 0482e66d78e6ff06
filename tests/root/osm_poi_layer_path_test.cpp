// The started application's viewpoints layer: the layers sheet's switch shows
// the OpenStreetMap points of interest around the map (served by a local
// Overpass stand-in), and a tap on one selects its place with its kind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/widgets/view_test_support.h"
#include "geodata/points_of_interest/overpass_client.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/location/location_sheet.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

// Five elements, each expected to become one marker, so the tests' count of 5 changes with this
// list. They cover the differing shapes of an answer: nodes with their own position, a way that
// has only a center, and directions given as a compass point, a range, ALL or not at all.
constexpr const char* kAnswer = R"({"elements":[
  {"type":"node","id":11,"lat":46.5402,"lon":7.9801,"tags":{"tourism":"viewpoint","name":"Belvedere","direction":"NE"}},
  {"type":"node","id":12,"lat":46.5355,"lon":7.9702,"tags":{"waterway":"waterfall","name":"Falls"}},
  {"type":"way","id":13,"center":{"lat":46.5448,"lon":7.9655},"tags":{"man_made":"tower","tower:type":"observation","direction":"180-300"}},
  {"type":"node","id":14,"lat":46.5301,"lon":7.9899,"tags":{"man_made":"lighthouse"}},
  {"type":"node","id":15,"lat":46.5466,"lon":7.9912,"tags":{"natural":"arch","direction":"ALL"}}]})";

// Runs the whole application against a local server in place of the Overpass service. The
// endpoint, the layer flag and the map items are shared by the process, so SetUp redirects the
// endpoint before the view is shown and TearDown undoes what the tests have switched.
class OsmPoiLayerPathTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    orvane::testing::StartedAppTest::SetUp();
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    // overpassEndpoint() gives a reference to the address in use; the old value is kept so that
    // TearDown can write it back.
    saved = geodata::overpassEndpoint();
    geodata::overpassEndpoint() = server.url("/api/interpreter");
    server.route("POST", "/api/interpreter", {.headers = {{"Content-Type", "application/json"}}, .body = kAnswer});
    view.resize(480, 900);
    view.show();
  }
  void TearDown() override {
    map::dismissMapPopupOverlay();
    map::setOsmPoiLayerEnabled(false);
    // Comes after the layer is switched off, so that the layer is no longer on when the real
    // address returns.
    geodata::overpassEndpoint() = saved;
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::StartedAppTest::TearDown();
  }
  // Repeats five rounds because each kind of work can queue more of another: a timer may post a
  // microtask, which may in turn rebuild widgets. Deferred deletions are sent explicitly, so that
  // replaced widgets are gone before a test searches the view.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Does more than look up the page: it also accepts the privacy terms if they are asked for and
  // moves the clock past the splash. It therefore belongs at the start of a test. Null when the
  // current page is not the split or its map is not the privacy gate.
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    // The splash's running time and both finish delays are added up and passed in one step of the
    // test clock, with no real waiting.
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  // Counts only ids with the layer's prefix, so markers of other layers do not matter. The rest of
  // an id is the element type and number: node 12 of the answer becomes osm_poi:node/12.
  static std::size_t poiMarkers() {
    std::size_t n = 0;
    for (const auto& [id, marker] : map::homeMapItems().markers()) {
      n += id.starts_with("osm_poi:") ? 1 : 0;
    }
    return n;
  }
  // Moves without animation, so the camera is at its target at once. The centre lies among the
  // five points of the answer, whose latitudes run from 46.5301 to 46.5466 and longitudes from
  // 7.9655 to 7.9912.
  void moveTo(double zoom) {
    map::homeMapCamera().moveCamera(
        {.target = common::GeoPoint{46.5385, 7.9790}, .zoom = zoom, .animate = false});
    settle();
  }
  void look(const char* name) { EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/" + name + ".png")); }

  testing::LocalHttpServer server;
  std::string saved;
  AppRoot* root = nullptr;
};

TEST_F(OsmPoiLayerPathTest, TheLayersSwitchShowsViewpointsAndATapSelectsOne) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  moveTo(9);

  // Home map, layers sheet, the viewpoints switch.
  map::showLayersSheet(page);
  settle();
  ASSERT_TRUE(map::mapPopupOverlayShown());
  auto* row = view.findChild<map::LayerToggleRow*>("map_layers.overlays.osm_pois");
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  settle();
  EXPECT_TRUE(map::homeMapLayerFlags().osmPois.value());
  map::dismissMapPopupOverlay();
  settle();

  // Below zoom 10 the layer stays empty and asks no one.
  EXPECT_FALSE(QTest::qWaitFor([] { return poiMarkers() > 0; }, 700));
  // An empty map alone could also mean an answer still on its way; the request count shows that
  // none was asked for.
  EXPECT_EQ(server.requestCount("/api/interpreter"), 0u);
  look("osm_poi_layer_empty");

  moveTo(14);
  // The server answers in real time and not by the test clock, so this waits on the wall clock, up
  // to 20 seconds, until every element has its marker.
  ASSERT_TRUE(QTest::qWaitFor([] { return poiMarkers() == 5; }, 20000));
  settle();
  look("osm_poi_layer_normal");

  // The waterfall lies far enough from the map centre for the tap to select it at once.
  map::homeMapItems().markers().at("osm_poi:node/12").onTap();
  settle();
  const auto selected = map::selectedMapLocation().value();
  ASSERT_TRUE(selected && selected->place);
  EXPECT_EQ(selected->title, "Falls");
  map::LocationActions* actions = nullptr;
  // Searches by C++ type through all widgets of the view; with several matches the last one is
  // kept.
  for (QWidget* child : view.findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<map::LocationActions*>(child)) actions = found;
  }
  ASSERT_NE(actions, nullptr);
  // The layout id shows that the sheet chose the actions for a point of interest of this layer.
  EXPECT_EQ(actions->layoutId(), "osmPoi");
  look("osm_poi_selected");

  // Switched off, every viewpoint marker goes.
  map::setOsmPoiLayerEnabled(false);
  // Markers may go a moment after the switch, so their removal is awaited and not checked at once.
  ASSERT_TRUE(QTest::qWaitFor([] { return poiMarkers() == 0; }, 5000));
}

TEST_F(OsmPoiLayerPathTest, AFailedOverpassAnswerLeavesTheMapClear) {
  // Replaces the answer set in SetUp before the layer is switched on, so the first request already
  // meets the 504.
  server.route("POST", "/api/interpreter", {.status = 504, .body = "timeout"});
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  moveTo(14);
  // The camera already stands at zoom 14, so here the switch itself has to start the load; in the
  // test above it was the zoom.
  map::setOsmPoiLayerEnabled(true);
  // Without this wait the check for no markers would also pass before anything had been asked. A
  // count of exactly 1 is expected, and the settle() that follows gives the failed answer time to
  // reach the layer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("/api/interpreter") == 1; }, 20000));
  settle();
  EXPECT_EQ(poiMarkers(), 0u);
  look("osm_poi_layer_error");
}

}  // namespace
}  // namespace orvane::root
