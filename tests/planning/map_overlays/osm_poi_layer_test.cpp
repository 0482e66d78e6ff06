/*
 * Runs the points-of-interest layer against a local HTTP server standing in for Overpass, with the
 * shared map controller, flags and selection reset around each test. A camera position and the
 * layer flag lead to a fetch, the answer goes into a store and onto the map as markers, and a tap
 * on a marker sets the selected location. Work finishes on the event loop, so the tests pump it
 * until a condition holds, or for a fixed time where nothing should happen. A last test checks the
 * marker picture alone.
 */
#include "planning/map_overlays/osm_poi_layer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QUrlQuery>
#include <QWidget>
#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "geodata/points_of_interest/overpass_client.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map_choices.h"
#include "planning/map_overlays/osm_poi_marker_image.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::runLoopFor;
using orvane::testing::runLoopUntil;

// Reads the shared marker map and filters by the layer's prefix, so markers from elsewhere don't
// disturb the counts.
std::vector<std::string> poiMarkerIds() {
  std::vector<std::string> ids;
  for (const auto& [id, marker] : map::homeMapItems().markers()) {
    if (id.starts_with(OsmPoiLayerState::kMarkerPrefix)) ids.push_back(id);
  }
  return ids;
}

// An Overpass answer with `count` viewpoints in a row north of (45, 6), the
// first named and looking north-east, plus a Chinese-named arch.
std::string answerWith(int count) {
  nlohmann::json elements = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    nlohmann::json tags = {{"tourism", "viewpoint"}};
    if (i == 0) {
      tags["name"] = "Belvedere";
      // NE becomes a marker rotation of 45 degrees; the other viewpoints have no direction and
      // must stay unrotated.
      tags["direction"] = "NE";
    }
    elements.push_back({{"type", "node"}, {"id", i + 1}, {"lat", 45 + i * 1e-5}, {"lon", 6.0}, {"tags", tags}});
  }
  // A way has no position of its own and carries a centre instead. It also makes the total one
  // more than `count`: answerWith(3) gives four markers.
  elements.push_back({{"type", "way"}, {"id", 900}, {"center", {{"lat", 45.001}, {"lon", 6.001}}},
                      {"tags", {{"natural", "arch"}, {"name:zh", "石拱"}}}});
  return nlohmann::json{{"elements", elements}}.dump();
}

// Holds the server, the view and the layer for one test. The layer is not created in SetUp, so a
// test can still change the camera or the answer before start().
class OsmPoiLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&view_, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    view_.resize(400, 800);
    map::HomeMapController::instance().resetForTesting();
    map::resetHomeMapLayerFlagsForTesting();
    map::resetHomeSelectionForTesting();
    savedEndpoint_ = geodata::overpassEndpoint();
    // The endpoint is global, so it is saved above and restored in TearDown; otherwise later tests
    // would call a server that is gone.
    geodata::overpassEndpoint() = server_.url("/api/interpreter");
    // The handler reads answer_ when a request arrives, so a test may replace the answer at any
    // time before the fetch. The query comes as the form field "data" and is decoded to compare it
    // as plain text.
    server_.route("POST", "/api/interpreter", [this](const testing::RecordedRequest& request) {
      lastQuery_ = QUrlQuery(QString::fromStdString(request.body)).queryItemValue("data", QUrl::FullyDecoded).toStdString();
      return testing::LocalHttpServer::Response{.headers = {{"Content-Type", "application/json"}}, .body = answer_};
    });
    // Every test starts with a store of its own, in its own caches folder.
    geodata::closeModelGeometryStoreForTesting();
    place({45.0005, 6.0005}, 14);
    map::homeMapLayerFlags().osmPois.setValue(true);
  }
  void TearDown() override {
    // The layer goes first because it was given the controller's items and camera and the view,
    // and the lines below reset that state.
    layer_.reset();
    geodata::closeModelGeometryStoreForTesting();
    geodata::overpassEndpoint() = savedEndpoint_;
    map::HomeMapController::instance().resetForTesting();
    map::resetHomeMapLayerFlagsForTesting();
    map::resetHomeSelectionForTesting();
    map::homeMapTypeChoice().setValue(map::HomeMapType::satellite);
  }

  void place(common::GeoPoint centre, double zoom) {
    auto& camera = map::homeMapCamera();
    camera.setCameraTarget(centre);
    camera.setCameraZoom(zoom);
    // Before start() there is no layer and only the camera moves; afterwards the layer has to be
    // told.
    if (layer_) layer_->update();
  }
  void start() {
    map::HomeMapController& controller = map::HomeMapController::instance();
    // Assignment builds the new layer before it destroys the old one. Tests that start a second
    // layer therefore reset layer_ first, so that two never share the map.
    layer_ = std::make_unique<OsmPoiLayerState>(controller.items(), controller.camera(), &view_);
  }
  std::size_t overpassCalls() const { return server_.requestCount("/api/interpreter"); }

  QWidget view_;
  testing::LocalHttpServer server_;
  std::string savedEndpoint_;
  std::string answer_ = answerWith(3);
  std::string lastQuery_;
  std::unique_ptr<OsmPoiLayerState> layer_;
};

TEST_F(OsmPoiLayerTest, ShowsTheFetchedPoisAsMarkersAndSelectsATappedOne) {
  start();
  ASSERT_TRUE(runLoopUntil([&] { return poiMarkerIds().size() == 4; }, std::chrono::milliseconds(20000)));
  EXPECT_EQ(overpassCalls(), 1u);
  EXPECT_TRUE(lastQuery_.starts_with("[out:json][timeout:25];(nwr[\"tourism\"=\"viewpoint\"]("));
  EXPECT_TRUE(lastQuery_.ends_with(";);out tags center 600;"));
  const auto& markers = map::homeMapItems().markers();
  const map::MapMarker& belvedere = markers.at("osm_poi:node/1");
  EXPECT_EQ(belvedere.title, std::nullopt);
  EXPECT_TRUE(belvedere.flat);
  EXPECT_EQ(belvedere.rotationDeg, 45);
  EXPECT_EQ(belvedere.width, 30);
  EXPECT_FALSE(belvedere.draggable);
  EXPECT_FALSE(markers.at("osm_poi:node/2").flat);
  EXPECT_EQ(markers.at("osm_poi:node/2").rotationDeg, 0);

  // The tap's result is awaited on the event loop instead of being read straight after the call.
  belvedere.onTap();
  ASSERT_TRUE(runLoopUntil([] { return map::selectedMapLocation().value().has_value(); }, std::chrono::milliseconds(5000)));
  const auto& selected = *map::selectedMapLocation().value();
  EXPECT_EQ(selected.title, "Belvedere");
  ASSERT_TRUE(selected.place);
  EXPECT_EQ(selected.place->id, "node/1");
  // Without a name (and without Chinese), the kind's label.
  map::resetHomeSelectionForTesting();
  markers.at("osm_poi:way/900").onTap();
  ASSERT_TRUE(runLoopUntil([] { return map::selectedMapLocation().value().has_value(); }, std::chrono::milliseconds(5000)));
  EXPECT_EQ(map::selectedMapLocation().value()->title, "Rock arch");
}

TEST_F(OsmPoiLayerTest, SmallPansReuseTheFetchAndTheCacheAnswersALaterLayer) {
  start();
  ASSERT_TRUE(runLoopUntil([&] { return poiMarkerIds().size() == 4; }, std::chrono::milliseconds(20000)));
  // The move is 0.0001 degree, about 11 m, which stays within the area already fetched.
  place({45.0006, 6.0006}, 14);
  runLoopFor(std::chrono::milliseconds(400));
  EXPECT_EQ(layer_->fetchCount(), 1);
  // The answer was stored: a new layer over the same area asks no one.
  ASSERT_TRUE(runLoopUntil([&] {
    auto store = testing::runTask(geodata::openModelGeometryStore());
    return store && store->read(osmPoiCacheKey(snapOsmPoiBox(*layer_->lastFetchedBox())));
  }, std::chrono::milliseconds(10000)));
  layer_.reset();
  EXPECT_TRUE(poiMarkerIds().empty());
  start();
  ASSERT_TRUE(runLoopUntil([&] { return poiMarkerIds().size() == 4; }, std::chrono::milliseconds(20000)));
  // Still one request in total, so the second layer's markers came from the store.
  EXPECT_EQ(overpassCalls(), 1u);
}

TEST_F(OsmPoiLayerTest, ZoomTenIsTheThresholdAndTheSwitchClearsAndRestores) {
  place({45.0005, 6.0005}, 9.99);
  start();
  // Nothing happening can't be awaited as a condition, so the loop runs for a fixed time that a
  // fetch would have needed to start.
  runLoopFor(std::chrono::milliseconds(600));
  EXPECT_TRUE(poiMarkerIds().empty());
  EXPECT_EQ(overpassCalls(), 0u);
  place({45.0005, 6.0005}, 10);
  ASSERT_TRUE(runLoopUntil([&] { return poiMarkerIds().size() == 4; }, std::chrono::milliseconds(20000)));

  map::homeMapLayerFlags().osmPois.setValue(false);
  ASSERT_TRUE(runLoopUntil([&] { return poiMarkerIds().empty(); }, std::chrono::milliseconds(5000)));
  // Switching off removes the markers but keeps the loaded points, so switching on again draws
  // them without another request.
  EXPECT_EQ(layer_->loadedPois().size(), 4u);
  map::homeMapLayerFlags().osmPois.setValue(true);
  ASSERT_TRUE(runLoopUntil([&] { return poiMarkerIds().size() == 4; }, std::chrono::milliseconds(5000)));
  EXPECT_EQ(overpassCalls(), 1u);
}

TEST_F(OsmPoiLayerTest, AtMost250MarkersAndAFailedFetchShowsNothing) {
  // 260 viewpoints and the arch make 261 points, 11 more than may be shown.
  answer_ = answerWith(260);
  start();
  ASSERT_TRUE(runLoopUntil([&] { return poiMarkerIds().size() == 250; }, std::chrono::milliseconds(20000)));
  layer_.reset();
  server_.route("POST", "/api/interpreter", {.status = 504, .body = "busy"});
  // A different area, so the answer stored for the first one can't hide the failure.
  place({46.5, 7.5}, 14);
  start();
  // An empty marker list is true from the start and would prove nothing; the box is set even when
  // the fetch fails, so it is the thing to wait for.
  ASSERT_TRUE(runLoopUntil([&] { return layer_->lastFetchedBox().has_value(); }, std::chrono::milliseconds(20000)));
  EXPECT_TRUE(layer_->loadedPois().empty());
  EXPECT_TRUE(poiMarkerIds().empty());
}

TEST_F(OsmPoiLayerTest, WaitsForTheCameraBeforeItRefreshes) {
  map::homeMapCamera().setCameraTarget(std::nullopt);
  start();
  // Longer than one 400 ms retry, so a retry without a camera target has also passed without a
  // request.
  runLoopFor(std::chrono::milliseconds(700));
  EXPECT_EQ(overpassCalls(), 0u);
  // Set directly and not through place(), which would call update() and hide whether the retry
  // works.
  map::homeMapCamera().setCameraTarget(common::GeoPoint{45.0005, 6.0005});
  // The 400 ms retry picks the camera up without any further change.
  ASSERT_TRUE(runLoopUntil([&] { return poiMarkerIds().size() == 4; }, std::chrono::milliseconds(20000)));
}

TEST(OsmPoiMarkerImage, HalosWedgesAndReuse) {
  const OsmPoi plain{.id = "node/1", .kind = OsmPoiKind::waterfall};
  OsmPoi looking = plain;
  looking.kind = OsmPoiKind::viewpoint;
  // Equal ends mean one viewing direction, not an empty sector.
  looking.viewFrom = 45;
  looking.viewTo = 45;
  const std::string lightBytes = renderOsmPoiMarkerImage(plain, false, 2);
  EXPECT_EQ(renderOsmPoiMarkerImage(plain, false, 2), lightBytes);
  const QImage light = QImage::fromData(QByteArray::fromStdString(lightBytes), "PNG");
  const QImage dark = QImage::fromData(QByteArray::fromStdString(renderOsmPoiMarkerImage(plain, true, 2)), "PNG");
  const QImage wedge = QImage::fromData(QByteArray::fromStdString(renderOsmPoiMarkerImage(looking, true, 3)), "PNG");
  // The marker is 30 units wide, so scale 2 gives 60 pixels and scale 3 gives 90.
  ASSERT_EQ(light.size(), QSize(60, 60));
  ASSERT_EQ(wedge.size(), QSize(90, 90));
  // The halo ring at 6.25 px from the centre: dark on light maps, white on dark ones.
  EXPECT_LT(qRed(light.pixel(30, 30 - 12)), 60);
  EXPECT_GT(qRed(dark.pixel(30, 30 - 12)), 230);
  EXPECT_EQ(QColor(light.pixel(30, 30)), QColor(0x2E, 0x86, 0xDE));
  // The viewpoint's white centre, and its wedge above the dot but not below it.
  EXPECT_EQ(QColor(wedge.pixel(45, 45)), QColor(Qt::white));
  // The wedge points straight up in the picture although the view direction is 45; the marker's
  // own rotation turns it on the map. Drawing the angle here as well would apply it twice.
  EXPECT_GT(qAlpha(wedge.pixel(45, 45 - 36)), 60);
  EXPECT_EQ(qAlpha(wedge.pixel(45, 45 + 36)), 0);
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  // QImage::save does not create folders, so the path must exist before the pictures are written.
  QDir().mkpath(folder);
  EXPECT_TRUE(wedge.save(folder + "/osm_poi_marker_viewpoint.png"));
  EXPECT_TRUE(light.save(folder + "/osm_poi_marker_waterfall_light.png"));
}

}  // namespace
}  // namespace orvane::planning
