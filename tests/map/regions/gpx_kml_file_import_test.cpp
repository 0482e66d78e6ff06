/*
 * Runs whole imports of GPX and KML files over a live home page and checks what the user ends up
 * with: stored tracks and markers, the message shown, the camera move and the drawn layers. A test
 * hands file text to import() or openFile(); both go through run(), which starts the import's
 * coroutine, turns the event loop and clicks the sheets as the test's Answers say. Results are
 * then read back from the store as JSON. The store, the map controller and the ports belong to the
 * process, so each test depends on SetUp clearing the store and the controller first.
 */
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/toast_card.h"
#include "common/markers/local_marker_visibility.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/map_view_fixture.h"
#include "map/regions/ui/gpx_kml_file_import.h"
#include "map/regions/ui/path_marker_import.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/track_index.h"
#include "map/regions/ui/kml_split_confirm_sheet.h"
#include "map/regions/ui/action_text_button.h"
#include "map/regions/ui/region_destination_sheet.h"
#include "map/state/home_map_controller.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"
#include "map/selection/user_data_registration.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using user_data::OrvaneUserDataKind;

// Reads in binary mode, so the parser gets the bytes as they are stored. A file that cannot be
// opened gives an empty string.
std::string fixture(const std::string& name) {
  std::ifstream file(std::string(ORVANE_REGION_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// How the user answers the sheets an import shows.
struct Answers {
  std::optional<KmlRegionImportDestination> destination{};  // none: dismisses the choice
  bool confirmSplit = true;                                  // "Import" or "Cancel"
};

// Holds the helpers that play the user. They rely on `home` and `window` from the base fixture, so
// they work only between SetUp and TearDown.
class KmlRegionImportTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    // The store is the process's: earlier tests' tracks and markers go first.
    for (const auto kind : {OrvaneUserDataKind::track, OrvaneUserDataKind::marker}) {
      user_data::UserDataStore* store = orvane::testing::runTask(user_data::userDataSyncService().getUserDataStore());
      std::vector<std::string> sids;
      // The ids are gathered first and deleted in one call, so nothing is removed while the items
      // are being walked.
      for (const auto& item : user_data::queryUserDataItems(*store, kind, 1000)) sids.push_back(item.sid);
      orvane::testing::runTask(user_data::userDataSyncService().deleteUserDataItems(kind, sids));
    }
    // The track index reads the emptied store again when next used.
    user_data::trackIndex().resetForTesting();
    HomeMapController::instance().resetForTesting();
  }
  // Goes the opposite way to SetUp: the controller is reset before the base fixture takes its own
  // part down.
  void TearDown() override {
    HomeMapController::instance().resetForTesting();
    MapViewTest::TearDown();
  }

  // Runs `start` (an import over the home page), answering its sheets;
  // answers what it answered, and which sheets it showed.
  struct Run {
    bool handled = false;
    bool askedSplit = false;
    bool askedDestination = false;
  };
  // Starts the import without waiting for it, then turns the event loop until the import reports
  // its end. The sheets are answered from inside the wait, because the import stays suspended
  // until its sheet is answered.
  Run run(std::function<QCoro::Task<bool>(QWidget*)> start, Answers answers) {
    // Shared with the import's coroutine, which may outlive a failed wait.
    struct Outcome {
      bool done = false;
      bool handled = false;
    };
    auto outcome = std::make_shared<Outcome>();
    // The lambda captures nothing and takes all it needs by value. Parameters are copied into the
    // coroutine's frame, while captures would live in `body`, which is gone once run() returns.
    // `begin` also keeps the file name and text captured by the caller's lambda alive across each
    // co_await.
    auto body = [](std::function<QCoro::Task<bool>(QWidget*)> begin, QWidget* context,
                   std::shared_ptr<Outcome> out) -> QCoro::Task<> {
      try {
        // The exception is caught here because the task itself is dropped by the caller, and a
        // failure would go unnoticed.
        out->handled = co_await begin(context);
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the import failed: " << error.what();
      }
      // Set on failure too, so the wait ends at once and does not run into its time limit.
      out->done = true;
    };
    body(std::move(start), home, outcome);
    Run result;
    // Each turn processes events, answers at most one sheet and then asks whether the import is
    // done. An import that shows no sheet simply ends the wait with both asked flags still false.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      pump();
      if (auto* sheet = shown<KmlSplitConfirmSheet>("kmlSplitConfirmSheet")) {
        result.askedSplit = true;
        (answers.confirmSplit ? sheet->importButton() : sheet->cancelButton())->click();
      } else if (auto* chooser = shown<RegionDestinationChooser>("regionDestinationChooser")) {
        result.askedDestination = true;
        EXPECT_EQ(chooser->tracksRow()->text(), "Import as track");
        if (answers.destination == KmlRegionImportDestination::tracks) chooser->tracksRow()->click();
        if (answers.destination == KmlRegionImportDestination::markers) chooser->markersRow()->click();
        // No destination means the user closes the sheet without choosing, which must also let the
        // import finish.
        if (!answers.destination) common::closeSheetOrPop(chooser);
      }
      return outcome->done;
    }));
    settle();
    result.handled = outcome->handled;
    return result;
  }

  // The strings are captured by copy, since the import may still use them after this call's
  // references are gone. Only the import's own answer is passed on; use run() or openFile() to
  // learn which sheets were shown.
  bool import(const std::string& fileName, const std::string& text, Answers answers) {
    return run([=](QWidget* context) { return importGpxOrKmlFile(context, fileName, text); }, answers).handled;
  }
  // For tests that care only about the destination: confirmSplit keeps its default, so a split
  // sheet would be accepted.
  bool import(const std::string& fileName, const std::string& text,
              std::optional<KmlRegionImportDestination> destination) {
    return import(fileName, text, Answers{.destination = destination});
  }
  // importMapDataFile gives no answer that is used here, so `handled` only means that the call ran
  // to its end. Tests look at the sheets, the store and the message instead.
  Run openFile(const std::string& fileName, const std::string& text, Answers answers) {
    return run(
        [=](QWidget* context) -> QCoro::Task<bool> {
          co_await importMapDataFile(context, fileName, text);
          co_return true;
        },
        answers);
  }

  // Several widgets may carry the same object name, for example a closed sheet not yet deleted, so
  // hidden ones are passed over. A visible widget of another type gives null through the
  // dynamic_cast.
  template <typename View>
  View* shown(const char* name) {
    for (QWidget* widget : window->findChildren<QWidget*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return dynamic_cast<View*>(widget);
    }
    return nullptr;
  }

  std::vector<json> documents(OrvaneUserDataKind kind) {
    user_data::UserDataStore* store = orvane::testing::runTask(user_data::userDataSyncService().getUserDataStore());
    std::vector<json> found;
    for (const auto& item : user_data::queryUserDataItems(*store, kind, 1000)) {
      // Items flagged as deleted are left out, so what SetUp removed cannot count as an import
      // result.
      if (!item.deleted) found.push_back(json::parse(item.data));
    }
    return found;
  }

  // The text of the snack bar or toast showing now (the newest replaces the last).
  QString lastMessage() {
    // Searches all the application's widgets and not just the window's children, so the card is
    // found whatever its parent. No visible card gives an empty string.
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* card = dynamic_cast<common::ToastCard*>(widget);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }
};

TEST_F(KmlRegionImportTest, SavesAreasAsRegionTracksOnceEach) {
  const std::string text = fixture("styles.kml");
  EXPECT_TRUE(import("parks.kml", text, KmlRegionImportDestination::tracks));
  auto tracks = documents(OrvaneUserDataKind::track);
  ASSERT_EQ(tracks.size(), 5u);
  // Titles go into a set because the order of the stored tracks is not part of the check.
  std::set<std::string> titles;
  for (const json& track : tracks) {
    titles.insert(track["t"].get<std::string>());
    EXPECT_TRUE(track["regionModel"].get<std::string>().starts_with(kKmlRegionTextPrefix));
    EXPECT_EQ(track["k"], 2);
    EXPECT_EQ(track["tm"], 2);
    EXPECT_EQ(track["vis"], true);
    EXPECT_TRUE(track["s"].empty());
  }
  EXPECT_TRUE(titles.count("parks"));  // the unnamed Placemark takes the file's title
  EXPECT_TRUE(titles.count("Shared"));
  // The map goes to the first area.
  ASSERT_TRUE(homeMapCamera().pendingCameraMove());
  EXPECT_NEAR(homeMapCamera().pendingCameraMove()->target->latitude, 45.5, 1e-9);

  // The same file again adds nothing.
  EXPECT_TRUE(import("parks.kml", text, KmlRegionImportDestination::tracks));
  // Still five and not ten: the second import has to recognise the areas the first one stored.
  EXPECT_EQ(documents(OrvaneUserDataKind::track).size(), 5u);
}

TEST_F(KmlRegionImportTest, SavesAreasAsMarkersAtTheirCentres) {
  EXPECT_TRUE(import("lakes.kml", fixture("rings.kml"), KmlRegionImportDestination::markers));
  const auto markers = documents(OrvaneUserDataKind::marker);
  ASSERT_EQ(markers.size(), 3u);
  for (const json& marker : markers) {
    EXPECT_EQ(marker["icon"], 221);
    EXPECT_TRUE(marker["model"].get<std::string>().starts_with(kKmlRegionTextPrefix));
    EXPECT_EQ(marker["showInViewfinder"], true);
    // The marker is picked by its title, as the order in the store is not assumed.
    if (marker["title"] == "Clockwise with hole") {
      EXPECT_DOUBLE_EQ(marker["lat"].get<double>(), 5);
      EXPECT_DOUBLE_EQ(marker["lng"].get<double>(), 5);
    }
  }
  // The map frames every area together: latitudes 0..46, longitudes 0..21.
  const auto& move = homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(move);
  // The centre of the common frame: (0 + 46) / 2 is 23, and (0 + 21) / 2 is 10.5.
  EXPECT_DOUBLE_EQ(move->target->latitude, 23);
  EXPECT_DOUBLE_EQ(move->target->longitude, 10.5);
}

TEST_F(KmlRegionImportTest, ADismissedSheetImportsNothingButHandlesTheFile) {
  // True although nothing is stored: false would mean that the file has no areas for this import
  // and may go to another one.
  EXPECT_TRUE(import("parks.kml", fixture("styles.kml"), std::nullopt));
  EXPECT_TRUE(documents(OrvaneUserDataKind::track).empty());
  EXPECT_TRUE(documents(OrvaneUserDataKind::marker).empty());
}

TEST_F(KmlRegionImportTest, LeavesFilesWithoutAreasToTheOtherImports) {
  // Must stand before the imports, since it is their log output that is checked at the end.
  orvane::testing::LogCapture log;
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"walk.kml", fixture("path_only.kml")},  // a path only: the single-path choice takes it
      {"broken.kml", fixture("broken.kml")},   // not XML: logged, reported by the entry
      {"notes.txt", "<kml/>"},
  };
  // False tells the caller that the file is still free for another import. No sheet is expected;
  // if one appeared, the empty destination would dismiss it.
  for (const Case& c : cases) EXPECT_FALSE(import(c.name, c.text, std::nullopt)) << c.name;
  EXPECT_TRUE(log.contains("[regions] broken.kml: line 2"));
}

TEST_F(KmlRegionImportTest, ImportsPointsAndPathsOnceAcrossRuns) {
  const std::string text = fixture("waypoints.gpx");
  // The upper-case extension must be accepted as GPX. The default answers confirm the split into
  // markers and tracks.
  EXPECT_TRUE(import("trip.GPX", text, Answers{}));
  const auto markers = documents(OrvaneUserDataKind::marker);
  // The valid waypoints: a named summit with its altitude, and one titled by the file.
  ASSERT_EQ(markers.size(), 2u);
  std::set<std::string> titles;
  for (const json& marker : markers) titles.insert(marker["title"].get<std::string>());
  // The waypoint without a name takes the file name without its extension.
  EXPECT_EQ(titles, (std::set<std::string>{"Schilthorn", "trip"}));
  for (const json& marker : markers) {
    if (marker["title"] != "Schilthorn") continue;
    EXPECT_EQ(marker["description"], "Summit");
    EXPECT_DOUBLE_EQ(marker["bottomHeight"].get<double>(), 2970);
    EXPECT_EQ(marker["fromSeaLevel"], true);
  }
  const auto tracks = documents(OrvaneUserDataKind::track);
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0]["vis"], true);
  // The source keeps the full file name, with its extension and its case, unlike the title made
  // from it.
  EXPECT_EQ(tracks[0]["src"], "trip.GPX");
  EXPECT_EQ(lastMessage(), "Imported 2 markers and 1 track.");

  // Again: nothing new, and the message says so.
  EXPECT_TRUE(import("trip.GPX", text, Answers{}));
  EXPECT_EQ(documents(OrvaneUserDataKind::marker).size(), 2u);
  EXPECT_EQ(documents(OrvaneUserDataKind::track).size(), 1u);
  // The message counts what was newly stored, not what the file contains.
  EXPECT_EQ(lastMessage(), "Imported 0 markers and 0 tracks.");
}

TEST_F(KmlRegionImportTest, AnOpenedGpxFileLandsInTheStoreAndOnTheHomeMap) {
  // Both layers are running before the import, so the drawing below has to come from their
  // reaction to the changed store.
  UserMarkerLayer::instance().attach({});
  TrackOverlay::instance().attachListeners();
  orvane::testing::runTask(TrackOverlay::instance().start());
  const Run run = openFile("trip.gpx", fixture("one_waypoint_one_track.gpx"), Answers{});
  EXPECT_TRUE(run.askedSplit);
  const auto markers = documents(OrvaneUserDataKind::marker);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]["title"], "Schilthorn");
  ASSERT_EQ(documents(OrvaneUserDataKind::track).size(), 1u);
  EXPECT_EQ(lastMessage(), "Imported 1 marker and 1 track.");

  // The layers follow the store: the waypoint as a user marker, the track as its line.
  const HomeMapItems& items = homeMapItems();
  // Needs both the track's line and a user marker, since the two layers may finish in either
  // order. The overlay has no shapes entry until something is drawn, hence the null check.
  const auto drawn = [&] {
    const auto* shapes = items.overlayShapes().get(TrackOverlay::kOwner);
    return shapes != nullptr && !shapes->polylines.empty() &&
           std::any_of(items.markers().begin(), items.markers().end(),
                       [](const auto& entry) { return entry.first.starts_with(UserMarkerLayer::kIdPrefix); });
  };
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    pump();
    return drawn();
  }));
  // Pointers into the map's own markers: they stay good only because no events run between here
  // and the last check on them.
  std::vector<const MapMarker*> userMarkers;
  for (const auto& [id, marker] : items.markers()) {
    // The home map can hold markers of other owners; the id prefix singles out the user's.
    if (id.starts_with(UserMarkerLayer::kIdPrefix)) userMarkers.push_back(&marker);
  }
  ASSERT_EQ(userMarkers.size(), 1u);
  EXPECT_EQ(userMarkers[0]->title, "Schilthorn");
  EXPECT_DOUBLE_EQ(userMarkers[0]->position.latitude, 46.5575);
  EXPECT_DOUBLE_EQ(userMarkers[0]->position.longitude, 7.8353);
  const auto& lines = items.overlayShapes().get(TrackOverlay::kOwner)->polylines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points, (std::vector<common::GeoPoint>{{46.55, 7.83}, {46.56, 7.84}, {46.57, 7.85}}));
  EXPECT_EQ(lines[0].colour, 0xFF22C55Eu);  // the track green, nothing selected

  // Switching the user's markers off takes them off the map.
  common::localMarkersVisible().setValue(false);
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    pump();
    return std::none_of(items.markers().begin(), items.markers().end(),
                        [](const auto& entry) { return entry.first.starts_with(UserMarkerLayer::kIdPrefix); });
  }));
  // The switch and both layers outlive the test, so the switch goes back on and the layers are
  // shut down for the tests that follow.
  common::localMarkersVisible().setValue(true);
  UserMarkerLayer::instance().detach();
  TrackOverlay::instance().resetForTesting();
}

TEST_F(KmlRegionImportTest, CancellingTheSplitImportStoresNothing) {
  const Run run = openFile("trip.gpx", fixture("waypoints.gpx"), Answers{.confirmSplit = false});
  EXPECT_TRUE(run.askedSplit);
  // The refusal ends the import; no second sheet may ask about a destination.
  EXPECT_FALSE(run.askedDestination);
  EXPECT_TRUE(documents(OrvaneUserDataKind::marker).empty());
  EXPECT_TRUE(documents(OrvaneUserDataKind::track).empty());
}

TEST_F(KmlRegionImportTest, AFileOfPathsOnlyAsksWhereThePathsGo) {
  // The track import reads KML regions through the map's reader, as start-up wires it.
  auto previousKmlReader = user_data::tracksKmlRegionsPort.exchange(std::nullopt);
  // Runs after the port was emptied, so the reader used below is the one registered here. The
  // earlier reader goes back at the end of the test.
  registerUserDataMapViews();
  struct Case {
    KmlRegionImportDestination destination;
    std::size_t tracks;
    std::size_t markers;
    const char* message;
  };
  // The path has no times: its track still needs a start.
  for (const Case& c : {Case{KmlRegionImportDestination::tracks, 1, 0, "Ridge walk imported — set its time in Tracks."},
                        Case{KmlRegionImportDestination::markers, 0, 1, "Ridge walk imported as a marker."}}) {
    // Each case needs an empty store; otherwise the track of the first case would be counted in
    // the second.
    SetUp();
    const Run run = openFile("ridge.kml", fixture("path_only.kml"), Answers{.destination = c.destination});
    EXPECT_FALSE(run.askedSplit);
    EXPECT_TRUE(run.askedDestination);
    EXPECT_EQ(documents(OrvaneUserDataKind::track).size(), c.tracks);
    const auto markers = documents(OrvaneUserDataKind::marker);
    ASSERT_EQ(markers.size(), c.markers);
    if (!markers.empty()) {
      // One marker where the path starts, that draws the whole path.
      EXPECT_EQ(markers[0]["title"], "Ridge walk");
      // The position is the path's first point, latitude 46 and longitude 8.
      EXPECT_DOUBLE_EQ(markers[0]["lat"].get<double>(), 46.0);
      EXPECT_DOUBLE_EQ(markers[0]["lng"].get<double>(), 8.0);
      EXPECT_EQ(markers[0]["icon"], 221);
      // The text keeps KML's order of longitude, latitude, altitude, so the first point reads
      // 8.0,46.0,1200.0; the track points below name the same values.
      EXPECT_EQ(markers[0]["model"], "kml_linestring 8.0,46.0,1200.0 8.1,46.1,1500.0 8.2,46.05,1300.0");
      EXPECT_EQ(markers[0]["modelImported"], true);
      EXPECT_EQ(markers[0]["showNameOnMap"], true);
      EXPECT_EQ(markers[0]["trackPoints"], json::parse(R"([{"lat":46.0,"lon":8.0,"altitudeMeters":1200.0},
          {"lat":46.1,"lon":8.1,"altitudeMeters":1500.0},{"lat":46.05,"lon":8.2,"altitudeMeters":1300.0}])"));
    }
    EXPECT_EQ(lastMessage(), c.message);
    TearDown();
  }
  // The loop has already torn the fixture down, and the framework calls TearDown once more after
  // the body, so there must be something set up for it.
  SetUp();
  user_data::tracksKmlRegionsPort.exchange(std::move(previousKmlReader));
}

TEST_F(KmlRegionImportTest, AGpxPathBecomesOneMarkerWithTwoPointsOrMore) {
  // The outcome of run() is not looked at; the checks below go by the store and the message.
  const auto asMarker = [this](const std::string& fileName, const std::string& text) {
    return run(
        [=](QWidget* context) -> QCoro::Task<bool> {
          co_await importPathAsMarker(context, fileName, text);
          co_return true;
        },
        Answers{});
  };
  // The first point has an empty time and neither has an altitude. Those fields must be left out
  // of the stored points, and the model text then has two numbers a point instead of three.
  asMarker("Lake loop.GPX", R"(<gpx><trk><trkseg>
      <trkpt lat="47.5" lon="8.25"><time></time></trkpt>
      <trkpt lat="47.6" lon="8.5"><time>2024-05-01T10:00:00Z</time></trkpt>
    </trkseg></trk></gpx>)");
  auto markers = documents(OrvaneUserDataKind::marker);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]["title"], "Lake loop") << "no name element: the file stem";
  EXPECT_EQ(markers[0]["model"], "kml_linestring 8.25,47.5 8.5,47.6");
  EXPECT_EQ(markers[0]["trackPoints"], json::parse(R"([{"lat":47.5,"lon":8.25},
      {"lat":47.6,"lon":8.5,"time":"2024-05-01T10:00:00Z"}])"));
  EXPECT_EQ(lastMessage(), "Lake loop imported as a marker.");

  // The second point's latitude is not a number, so it is dropped and one point remains, too few
  // for a path.
  asMarker("one.gpx", R"(<gpx><trk><trkseg><trkpt lat="1" lon="2"/><trkpt lat="x" lon="3"/></trkseg></trk></gpx>)");
  // The one marker is Lake loop from the import above.
  EXPECT_EQ(documents(OrvaneUserDataKind::marker).size(), 1u) << "nothing stored for a single point";
  EXPECT_EQ(lastMessage(), "No LineString or track points found.");
}

TEST_F(KmlRegionImportTest, SaysWhenAFileHasNothingToImportOrCannotBeRead) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  for (const Case& c : {Case{"empty.kml", "<kml><Document/></kml>", "empty.kml has no points, paths or areas to import."},
                        // The parser's words and the file's path stay in the log.
                        Case{"broken.kml", fixture("broken.kml"),
                             "Couldn't read broken.kml: the file is damaged or is not a GPX or KML file."}}) {
    const Run run = openFile(c.name, c.text, Answers{});
    // With nothing to import there is nothing to ask, so neither sheet may appear.
    EXPECT_FALSE(run.askedSplit || run.askedDestination) << c.name;
    EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.name;
  }
}

TEST_F(KmlRegionImportTest, TheSplitSheetCountsPointsAndPaths) {
  // Built directly, without an import, to check the wording with counts above one. `home` is the
  // parent and so owns the sheet; it needs no delete here.
  auto* sheet = new KmlSplitConfirmSheet(
      common::viewMessage(home, "efi_kml_split_confirm", {{"points", std::int64_t{12}}, {"paths", std::int64_t{3}}}),
      "Cancel", "Import", home);
  sheet->adjustSize();
  sheet->show();
  settle();
  EXPECT_EQ(sheet->text(), "Import 12 points as markers and 3 paths or areas into Tracks?");
  EXPECT_EQ(sheet->importButton()->kind(), ActionTextButton::Kind::filled);
  // Saves a picture for looking at; it is not compared with anything here.
  sheet->grab().save(snapshotPath("kml_split_confirm_sheet"));
}

}  // namespace
}  // namespace orvane::map
