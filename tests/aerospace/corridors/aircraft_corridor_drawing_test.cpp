/*
 * Tests how the displayed aircraft corridors reach the home map as lines and numbered markers, and
 * when a drawing is skipped, dropped, removed or retried. The controller starts from a cached
 * analysis; a change of layer, bands, selection, pin or zoom then runs through the fake
 * computations to the map's overlay shapes and markers. The fakes put their inputs into ids and
 * positions, so a test can read from the map which request produced a drawing. That work passes
 * through the thread pool, the event loop and the microtask queue, so a test calls settle() before
 * it reads the map. Preferences, map controller and camera state are process-wide, and SetUp
 * resets them for each test.
 */
#include "aerospace/corridors/aircraft_corridor_drawing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "aerospace/corridors/aircraft_corridor_bands.h"
#include "aerospace/corridors/corridor_analysis_client.h"
#include "aerospace/corridors/corridor_test_sites.h"
#include "base/base64_text.h"
#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/widgets/view_test_support.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/http_client.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using common::GeoPoint;
using orvane::testing::runTask;

constexpr double kLatitude = 47.37;
constexpr double kLongitude = 8.54;

// Decodes a marker bitmap so that tests can look at single pixels. Bytes that are not a PNG give a
// null image of size 0 by 0, which the size checks then report.
QImage pngImage(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

// A controller with three displayed corridors (an analysis served from the
// cache while the backend cannot be reached), a staff user, a map view
// attached, and computations that record what they were given: a line per
// drawn corridor (its id names the corridor and the selection) and a label
// at each drawn corridor's first section.
class AircraftCorridorDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences& prefs = platform::Preferences::instance();
    prefs.clear();
    // Nothing listens on this port, so a request to the backend fails and the analysis can only
    // come from the cache entry written next.
    prefs.setString(common::kBackendEndpointKey,
                    "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()));
    // The second number of each pair is an altitude: the third corridor's marker icon is later
    // found under the colour for 36000.
    prefs.setString(kCorridorCacheKey,
                    base::encodeBase64(corridorTestSiteArchive(
                        kLatitude, kLongitude, {{10, 5000}, {25, 26000}, {40, 36000}})));
    // The lambda reads the user member at each call, so a test can demote or sign out the user
    // later without filling the port again.
    account.emplace(common::backendUserDataPort, [this](common::BackendUserDataPort& port) {
      port.signedInUser = [this] { return user; };
    });
    home.resetForTesting();
    home.camera().setCameraTarget(GeoPoint{kLatitude, kLongitude});
    // The pin takes the camera target's place as observer, so one left by an earlier test would
    // move the analysis away from the site.
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    controller = std::make_unique<AircraftCorridorController>(CorridorControllerDependencies{
        .staffToolsEnabled = [] { return common::isStaffUser(); },
        .createAnalysisClient = [] { return std::make_shared<CorridorAnalysisClient>(); },
    });
    // The fakes go in before the first refresh, so that no publish can run without them.
    // Refreshing then has to yield three corridors, on which the tests' indices 0 to 2 rely.
    install(controller->publisher.computations);
    runTask(controller->refreshCorridors());
    ASSERT_EQ(controller->displayedCorridors()->size(), 3u);
  }
  void TearDown() override {
    // The order matters here. Requests and background work end first, then the view is detached
    // and the work this causes ends too. Only then is the controller destroyed, while the mutex
    // and the request list its computations use through the captured fixture still exist.
    orvane::testing::runLoopUntil([] { return platform::httpRequestsInFlight() == 0; }, std::chrono::seconds(5));
    settle();
    // SetUp may have failed before the controller was made, and TearDown runs even then.
    if (controller) controller->detachCorridorMapView(this);
    settle();
    controller.reset();
    account.reset();
    home.resetForTesting();
  }

  // Replaces the four computations of a publish with small predictable ones. Only
  // buildCorridorGeometry touches the fixture; the others depend on their arguments alone.
  void install(CorridorComputations& computations) {
    computations.drawSection = [](const AircraftCorridorController&, const CorridorResultRef&, std::size_t,
                                  std::size_t, const CorridorSection& section) {
      CorridorSection copy = section;
      copy.observations.clear();
      return CorridorDrawSection{copy, true};
    };
    computations.buildCorridorGeometry = [this](const CorridorDrawRequest& request) {
      // The computation may be called from a pool thread while the test reads the list, so both
      // sides take the lock.
      std::lock_guard lock(mutex);
      requests.push_back(request);
      CorridorGeometry geometry{.drawPaths = request.drawPaths};
      for (const CorridorDrawPath& path : request.drawPaths) {
        if (path.polylines.empty()) {
          // A path without polylines still gets an entry, which keeps labels[i] belonging to
          // drawPaths[i]. With corridor 1 selected the list is empty, label, empty, and a single
          // marker follows from it.
          geometry.labels.push_back(std::nullopt);
          continue;
        }
        const CorridorSection& first = path.polylines.front().front().first;
        // The id carries the path's index and the request's selection: corridor 1 drawn with
        // nothing selected becomes "aircraft_corridors_1_0_line_sel-1", and drawn as the selected
        // one it ends in "sel1".
        geometry.polylines.push_back({"aircraft_corridors_" + std::to_string(path.index) + "_0_line_sel" +
                                          std::to_string(request.selectedIndex),
                                      {GeoPoint{first.latitude, first.longitude}},
                                      corridorAltitudeColor(first.median),
                                      2,
                                      0});
        geometry.labels.push_back(first);
      }
      return geometry;
    };
    computations.placeCorridorLabels = [](const std::vector<CorridorDrawPath>& paths, GeoPoint observer) {
      std::vector<std::optional<CorridorSection>> labels;
      for (const CorridorDrawPath& path : paths) {
        if (path.polylines.empty()) {
          labels.push_back(std::nullopt);
          continue;
        }
        // Moves the label onto the observer, so a marker's position shows that the labels were
        // placed again and for which observer.
        CorridorSection label = path.polylines.front().front().first;
        label.latitude = observer.latitude;
        label.longitude = observer.longitude;
        labels.push_back(label);
      }
      return labels;
    };
    computations.declutterCorridorMarkers = [](const CorridorDeclutterRequest& request) {
      std::vector<std::optional<GeoPoint>> points;
      for (const auto& label : request.points) {
        // Adds the zoom to the latitude as plain degrees, which makes the zoom used visible in the
        // marker's position: latitude 47.36 at zoom 9 becomes 56.36. Empty labels stay empty to
        // keep the indices aligned.
        points.push_back(label ? std::optional<GeoPoint>(GeoPoint{label->latitude + request.zoom, label->longitude})
                               : std::nullopt);
      }
      return points;
    };
  }

  // Runs the loop until the publishes in flight and their background work end.
  void settle() {
    // One pass is not enough, because a finished pool job can post an event whose handler queues a
    // microtask, which can start another job. Eight rounds let such chains run out. Each round
    // waits at most two seconds for the pool, so a stuck job cannot hang the test here.
    for (int round = 0; round < 8; ++round) {
      QThreadPool::globalInstance()->waitForDone(2000);
      QCoreApplication::processEvents();
      platform::drainMicrotasks();
    }
  }

  // The fixture's address is the key of the attached view; detaching has to pass the same pointer.
  void showLayer() {
    controller->attachCorridorMapView(this, [](int) {});
    runTask(controller->setCorridorLayerEnabled(true));
    settle();
  }

  std::vector<std::string> lineIds() const {
    std::vector<std::string> ids;
    const auto owner = home.items().overlayShapes().find(kCorridorOverlayOwner);
    // An owner without an entry counts as no lines, so a removed drawing and one never made both
    // read as an empty list.
    if (owner == home.items().overlayShapes().end()) return ids;
    for (const auto& line : owner->second.polylines) ids.push_back(line.id);
    return ids;
  }

  std::vector<std::string> markerIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, marker] : home.items().markers()) ids.push_back(id);
    return ids;
  }

  std::size_t geometryRuns() {
    std::lock_guard lock(mutex);
    return requests.size();
  }

 public:
  // These members are public because the hide cases reach them through a reference to this fixture
  // class. C++ would refuse a derived test class protected access through such a reference.
  map::HomeMapController& home = map::HomeMapController::instance();
  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  std::unique_ptr<AircraftCorridorController> controller;
  std::mutex mutex;
  std::vector<CorridorDrawRequest> requests;
};

TEST_F(AircraftCorridorDrawingTest, TheRedrawKeyNamesTheBandsTheFlagAndTheRevision) {
  EXPECT_EQ(corridorRedrawKey(*controller), "1,2,3,4_false_1");
  // Toggling a band twice takes it out of the set and appends it again, so 3 moves behind 4. The
  // key follows insertion order, and the same bands in another order give another key.
  toggleCorridorBand(*controller, CorridorAltitudeBand::upperAirspace);
  toggleCorridorBand(*controller, CorridorAltitudeBand::upperAirspace);
  EXPECT_EQ(corridorRedrawKey(*controller), "1,2,4,3_false_1") << "set order";
  // Toggling "any" empties the set, which leaves nothing before the first underscore.
  toggleCorridorBand(*controller, CorridorAltitudeBand::any);
  EXPECT_EQ(corridorRedrawKey(*controller), "_false_1");
}

TEST_F(AircraftCorridorDrawingTest, DrawsEveryDisplayedCorridorWithANumberedMarker) {
  showLayer();
  ASSERT_EQ(geometryRuns(), 1u);
  ASSERT_EQ(requests[0].drawPaths.size(), 3u);
  EXPECT_EQ(requests[0].drawPaths[1].index, 1);
  EXPECT_EQ(lineIds(), (std::vector<std::string>{"aircraft_corridors_0_0_line_sel-1",
                                                 "aircraft_corridors_1_0_line_sel-1",
                                                 "aircraft_corridors_2_0_line_sel-1"}));
  ASSERT_EQ(markerIds(), (std::vector<std::string>{"aircraft_corridors_marker_0", "aircraft_corridors_marker_1",
                                                   "aircraft_corridors_marker_2"}));
  const map::MapMarker& second = home.items().markers().at("aircraft_corridors_marker_1");
  const CorridorSection& label = requests[0].drawPaths[1].polylines.front().front().first;
  EXPECT_EQ(second.position, (GeoPoint{label.latitude, label.longitude})) << "without a zoom: at its label";
  // Titles count from one while ids and indices count from zero, so marker_1 shows "2".
  EXPECT_EQ(second.title, "2");
  EXPECT_EQ(second.pixelRatio, 2);
  EXPECT_EQ(second.width, 44);
  EXPECT_EQ(second.height, 44);
  EXPECT_EQ(second.anchorX, 0.5);
  EXPECT_EQ(second.anchorY, 0.5);
  EXPECT_EQ(second.drawingOrder, 5);
  EXPECT_FALSE(second.draggable);
  // The bitmap has two pixels per map unit: 44 units times the pixel ratio 2 gives 88.
  EXPECT_EQ(pngImage(second.bitmap).size(), QSize(88, 88));
}

TEST_F(AircraftCorridorDrawingTest, WithASelectionOnlyTheSelectedCorridorIsDrawn) {
  // Starts at -2 because -1 stands for no selection, so a callback with either -1 or an index
  // would be noticed.
  int told = -2;
  controller->attachCorridorMapView(this, [&told](int index) { told = index; });
  runTask(controller->setCorridorLayerEnabled(true));
  settle();

  // A tap on the second marker selects its corridor and tells the map view.
  home.items().markers().at("aircraft_corridors_marker_1").onTap();
  settle();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(controller->selectedIndex(), 1);
  ASSERT_EQ(geometryRuns(), 2u);
  // Corridors that are not selected stay in the request with empty polylines instead of being left
  // out, so the selected one keeps index 1 and its marker id.
  EXPECT_TRUE(requests[1].drawPaths[0].polylines.empty());
  EXPECT_FALSE(requests[1].drawPaths[1].polylines.empty());
  EXPECT_TRUE(requests[1].drawPaths[2].polylines.empty());
  EXPECT_EQ(requests[1].selectedIndex, 1);
  EXPECT_EQ(lineIds(), (std::vector<std::string>{"aircraft_corridors_1_0_line_sel1"}));
  EXPECT_EQ(markerIds(), (std::vector<std::string>{"aircraft_corridors_marker_1"}));

  // Back to no selection: the cached geometry is drawn without computing again.
  controller->clearCorridorSelection();
  settle();
  EXPECT_EQ(geometryRuns(), 2u);
  EXPECT_EQ(lineIds().size(), 3u);
  EXPECT_EQ(markerIds().size(), 3u);
}

TEST_F(AircraftCorridorDrawingTest, AnUnchangedControllerIsNotRedrawn) {
  showLayer();
  // The generation grows with each publish that really starts, so an equal value proves that the
  // call returned early on an unchanged redraw key.
  const std::int64_t generation = controller->publishGeneration();
  runTask(publishCorridorOverlays(*controller));
  EXPECT_EQ(controller->publishGeneration(), generation);

  // A band change is a new redraw key.
  toggleCorridorBand(*controller, CorridorAltitudeBand::cruise);
  settle();
  EXPECT_GT(controller->publishGeneration(), generation);
  EXPECT_EQ(geometryRuns(), 2u);
}

TEST_F(AircraftCorridorDrawingTest, TheCameraPinAndTheZoomPlaceTheMarkers) {
  showLayer();
  // The pin is the observer now: the corridors are recomputed for it, once.
  const GeoPoint pin{kLatitude - 0.01, kLongitude + 0.01};
  map::homeMapCameraState().cameraPinPoint.setValue(pin);
  // The analysis for the new observer finishes asynchronously. Waiting for analysedObserver()
  // first ensures that settle() drains the drawing of the new result and not of the old one.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return controller->analysedObserver() == pin; },
                                            std::chrono::seconds(5)));
  settle();
  ASSERT_EQ(markerIds().size(), 3u);
  EXPECT_EQ(home.items().markers().at("aircraft_corridors_marker_2").position, pin);
  // Taken after the pin's recomputation, so that any further run could only come from the zoom.
  const std::size_t runs = geometryRuns();

  home.camera().setCameraZoom(9);
  settle();
  EXPECT_EQ(home.items().markers().at("aircraft_corridors_marker_2").position,
            (GeoPoint{pin.latitude + 9, pin.longitude}));
  EXPECT_EQ(geometryRuns(), runs) << "the geometry does not depend on the zoom";
}

TEST_F(AircraftCorridorDrawingTest, SwitchingOffLosingTheViewOrStaffToolsRemovesTheDrawing) {
  struct Case {
    const char* name;
    std::function<void(AircraftCorridorDrawingTest&)> hide;
  };
  const Case cases[] = {
      {"switched off", [](auto& t) { runTask(t.controller->setCorridorLayerEnabled(false)); }},
      {"last view gone", [](auto& t) { t.controller->detachCorridorMapView(&t); }},
      {"not staff at the next change",
       [](auto& t) {
         // Level 30 counts as staff and 20 does not. Changing the user notifies nobody, so the
         // case also toggles a band to start the publish that finds the tools gone.
         t.user->level = 20;
         toggleCorridorBand(*t.controller, CorridorAltitudeBand::cruise);
       }},
      {"signed out at the next change",
       [](auto& t) {
         t.user.reset();
         t.controller->selectCorridor(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last two cases alter the user, so each round signs the staff user in again before it
    // shows the layer.
    user = common::SignedInUser{"u1", "r:token", 30};
    showLayer();
    ASSERT_EQ(markerIds().size(), 3u);
    c.hide(*this);
    settle();
    EXPECT_TRUE(home.items().overlayShapes().empty());
    EXPECT_TRUE(markerIds().empty());
    // With no list remembered, the next showLayer() cannot be taken for an unchanged state and
    // draws again, which the following round needs.
    EXPECT_EQ(controller->publisher.lastDrawn.list, nullptr);
  }
}

// There is no settle() between switching on and selecting, so the second publish starts while the
// first is still under way. The listener records the lines at each map notification, which would
// reveal the three-line drawing even if it were replaced at once.
TEST_F(AircraftCorridorDrawingTest, OfTwoQuickPublishesOnlyTheLaterIsDrawn) {
  controller->attachCorridorMapView(this, [](int) {});
  std::vector<std::vector<std::string>> published;
  const auto listening = home.addListener([&] { published.push_back(lineIds()); });
  runTask(controller->setCorridorLayerEnabled(true));
  controller->selectCorridor(2);
  settle();
  EXPECT_EQ(geometryRuns(), 2u) << "both were computed";
  ASSERT_FALSE(published.empty());
  EXPECT_EQ(published.back(), (std::vector<std::string>{"aircraft_corridors_2_0_line_sel2"}));
  for (const auto& ids : published) EXPECT_NE(ids.size(), 3u) << "the earlier geometry never reached the map";
  EXPECT_EQ(markerIds(), (std::vector<std::string>{"aircraft_corridors_marker_2"}));
}

TEST_F(AircraftCorridorDrawingTest, AFailedDrawingIsLoggedKeepsTheShapesAndIsRetried) {
  showLayer();
  orvane::testing::LogCapture log;
  // An empty function makes the drawing fail at the label step. The pin change then forces a
  // publish that needs this step, and the log must name the drawing's own error type.
  controller->publisher.computations.placeCorridorLabels = {};
  map::homeMapCameraState().cameraPinPoint.setValue(GeoPoint{kLatitude - 0.01, kLongitude});
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return log.contains("[aircraft corridors] Drawing failed: "); }, std::chrono::seconds(5)));
  settle();
  EXPECT_TRUE(log.contains("[aircraft corridors] Drawing failed: orvane::aerospace::CorridorDrawingUnavailable"));
  EXPECT_EQ(lineIds().size(), 3u) << "the shapes already drawn stay";
  EXPECT_EQ(controller->publisher.lastDrawn.list, nullptr) << "the next run draws again";

  // Nothing has changed since the failure, so the generation can only grow because the failed
  // drawing was not remembered as done.
  const std::int64_t generation = controller->publishGeneration();
  runTask(publishCorridorOverlays(*controller));
  EXPECT_GT(controller->publishGeneration(), generation);
}

TEST_F(AircraftCorridorDrawingTest, TheIconShowsTheNumberInTheCorridorsColour) {
  const std::uint32_t colour = corridorAltitudeColor(27000);
  const QImage plain = pngImage(runTask(drawCorridorMarkerIcon(colour, false, 7)));
  const QImage selected = pngImage(runTask(drawCorridorMarkerIcon(colour, true, 7)));
  ASSERT_EQ(plain.size(), QSize(88, 88));
  // The ring at radius 16 (32 pixels right of the centre) in the colour; 4
  // wide (8 pixels) when selected it covers 34 to 35 pixels out, 2.5 wide not.
  EXPECT_EQ(plain.pixelColor(76, 44).rgb(), QColor::fromRgba(colour).rgb());
  EXPECT_NE(plain.pixelColor(79, 44).rgb(), QColor::fromRgba(colour).rgb());
  EXPECT_EQ(selected.pixelColor(78, 44).rgb(), QColor::fromRgba(colour).rgb());
  // This pixel lies 24 pixels above the centre: inside the ring, whose inner edge is 29.5 pixels
  // out, and clear of the number's glyphs.
  EXPECT_EQ(plain.pixelColor(44, 20).rgb(), QColor(0x17, 0x21, 0x2B).rgb()) << "the inner disc";
  EXPECT_EQ(plain.pixelColor(1, 1).alpha(), 0);

  // The number's height: from 100 on the text is smaller.
  const auto textHeight = [](const QImage& image) {
    // The start values make an image without light pixels return -1 - 88 = -89, which the check
    // for more than 10 rejects. The threshold of 200 in all three channels finds the near-white
    // digits and passes over the dark disc.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 20; x < 68; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    return bottom - top;
  };
  const QImage hundred = pngImage(runTask(drawCorridorMarkerIcon(colour, false, 100)));
  const int small = textHeight(hundred);
  const int large = textHeight(pngImage(runTask(drawCorridorMarkerIcon(colour, false, 99))));
  EXPECT_GT(small, 10);
  // Integer form of "less than 80 percent": with a large height of 20, 15 passes (150 < 160) and
  // 16 does not.
  EXPECT_LT(small * 10, large * 8) << small << " vs " << large;

  // The three side by side on the map's dark ground, to look at.
  QImage sheet(3 * 88, 88, QImage::Format_ARGB32);
  // A QImage made from a size alone has undefined pixels, so it is filled before the transparent
  // icons are drawn over it.
  sheet.fill(QColor(0x2B, 0x33, 0x50));
  QPainter painter(&sheet);
  painter.drawImage(0, 0, plain);
  painter.drawImage(88, 0, selected);
  painter.drawImage(176, 0, hundred);
  painter.end();
  EXPECT_TRUE(sheet.save(common::testing::snapshotDir() + "/aircraft_corridor_marker_icons.png"));
}

TEST_F(AircraftCorridorDrawingTest, IconsAreSharedAndTheCacheIsClearedWhenFull) {
  showLayer();
  auto& icons = controller->publisher.iconCache;
  EXPECT_EQ(icons.size(), 3u);
  // The key joins colour, selected flag and shown number; corridor index 2 shows the number 3.
  const std::string key = std::to_string(corridorAltitudeColor(36000)) + "_false_3";
  ASSERT_TRUE(icons.contains(key));
  const auto shared = icons.at(key);
  CorridorSection label;
  label.median = 36000;
  const std::int64_t generation = controller->publishGeneration();
  auto again = runTask(buildCorridorMarker(*controller, 2, label, generation, {3, 4}));
  ASSERT_TRUE(again.has_value());
  // Compares the shared pointers and not the pictures, so an equal icon drawn a second time would
  // fail.
  EXPECT_EQ(icons.at(key), shared) << "an icon once drawn is reused";

  // The three real icons and 125 fillers bring the cache to its limit of 128.
  for (int i = 0; i < 125; ++i) icons["filler" + std::to_string(i)] = std::make_shared<SharedCorridorIcon>();
  ASSERT_EQ(icons.size(), 128u);
  runTask(buildCorridorMarker(*controller, 2, label, generation, {3, 4}));
  EXPECT_EQ(icons.size(), 128u) << "a cached key does not clear";
  // Index 5 needs number 6, a key not yet cached. Adding it to the full cache clears everything
  // first, so the new icon is the single entry left.
  runTask(buildCorridorMarker(*controller, 5, label, generation, {3, 4}));
  EXPECT_EQ(icons.size(), 1u);

  // A marker of an outdated publish is not built.
  EXPECT_EQ(runTask(buildCorridorMarker(*controller, 0, label, generation - 1, {3, 4})), std::nullopt);
}

}  // namespace
}  // namespace orvane::aerospace
