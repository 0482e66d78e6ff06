/*
 * Runs importKmlRegions over a live home page and checks which files it takes, what it stores and
 * where the map goes. The fixture's import() starts the coroutine, waits for the destination sheet
 * or the end, answers the sheet once and waits again. Stored items are read back as JSON. SetUp
 * empties the process-wide store and takes any point import out of its port, so a test that wants
 * one fills the port itself, and TearDown puts the earlier one back.
 */
#include <QTest>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/widgets/dialogs/app_navigation.h"
#include "map/overlays/home_map_controller.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/map_view_fixture.h"
#include "map/regions/ports.h"
#include "map/regions/ui/kml_region_import.h"
#include "map/regions/ui/region_destination_sheet.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using user_data::OrvaneUserDataKind;

// Gives an empty string when the file cannot be opened.
std::string fixture(const std::string& name) {
  std::ifstream file(std::string(ORVANE_REGION_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// Adds the point import port to the state a test must leave as it found it, along with the store
// and the map controller.
class KmlRegionImportTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    // The store is the process's: earlier tests' tracks and markers go first.
    for (const auto kind : {OrvaneUserDataKind::track, OrvaneUserDataKind::marker}) {
      user_data::UserDataStore* store = orvane::testing::runTask(user_data::userDataSyncService().getUserDataStore());
      std::vector<std::string> sids;
      // Ids are collected before the delete call, so the walk over the items is finished when they
      // go.
      for (const auto& item : user_data::queryUserDataItems(*store, kind, 1000)) sids.push_back(item.sid);
      orvane::testing::runTask(user_data::userDataSyncService().deleteUserDataItems(kind, sids));
    }
    HomeMapController::instance().resetForTesting();
    // With the port empty, files reach the area import directly. The previous content is kept for
    // TearDown.
    previousPort_ = regionsPointImportPort.exchange(std::nullopt);
  }
  void TearDown() override {
    // Also replaces what a test put into the port, so no callback that refers to the test's local
    // variables is left behind.
    regionsPointImportPort.exchange(previousPort_);
    HomeMapController::instance().resetForTesting();
    MapViewTest::TearDown();
  }

  // Imports the file, picking `destination` in the sheet when it shows
  // (none: dismisses it); answers what the import answered.
  bool import(const std::string& fileName, const std::string& text,
              std::optional<KmlRegionImportDestination> destination) {
    // Shared with the import's coroutine, which may outlive a failed wait.
    struct Outcome {
      bool done = false;
      bool handled = false;
    };
    auto outcome = std::make_shared<Outcome>();
    // Captures nothing and takes its arguments by value: they are copied into the coroutine's
    // frame and stay valid even if the coroutine outlives this function.
    auto run = [](QWidget* context, std::string name, std::string body, std::shared_ptr<Outcome> out) -> QCoro::Task<> {
      try {
        out->handled = co_await importKmlRegions(context, std::move(name), std::move(body));
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the import failed: " << error.what();
      }
      // Also reached after an exception, so a failed import ends the wait at once.
      out->done = true;
    };
    run(home, fileName, text, outcome);
    RegionDestinationChooser* chooser = nullptr;
    // Ends on whichever comes first: the import finishes without asking, as for a file without
    // areas, or the sheet appears.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      pump();
      chooser = shownChooser();
      return outcome->done || chooser != nullptr;
    }));
    // Skipped when the import ended by itself. Otherwise the sheet is answered exactly once,
    // outside the wait, and a second wait covers the saving.
    if (!outcome->done && chooser != nullptr) {
      EXPECT_EQ(chooser->tracksRow()->text(), "Import as track");
      EXPECT_EQ(chooser->markersRow()->subtitle(), "Save the areas in Markers and show the selected area.");
      if (destination == KmlRegionImportDestination::tracks) chooser->tracksRow()->click();
      if (destination == KmlRegionImportDestination::markers) chooser->markersRow()->click();
      if (!destination) common::closeSheetOrPop(chooser);
      EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
        pump();
        return outcome->done;
      }));
    }
    settle();
    // Stays false when the import threw or did not finish in time.
    return outcome->handled;
  }

  // Hidden choosers are passed over, so one that was closed but not yet deleted is not taken for
  // the current one.
  RegionDestinationChooser* shownChooser() {
    for (QWidget* widget : window->findChildren<QWidget*>(QStringLiteral("regionDestinationChooser"))) {
      if (widget->isVisible()) return dynamic_cast<RegionDestinationChooser*>(widget);
    }
    return nullptr;
  }

  std::vector<json> documents(OrvaneUserDataKind kind) {
    user_data::UserDataStore* store = orvane::testing::runTask(user_data::userDataSyncService().getUserDataStore());
    std::vector<json> found;
    for (const auto& item : user_data::queryUserDataItems(*store, kind, 1000)) {
      // Deleted items may still be listed with their flag set; they do not count as stored.
      if (!item.deleted) found.push_back(json::parse(item.data));
    }
    return found;
  }

 private:
  // Empty when the port was empty before the test, and then TearDown leaves it empty again.
  std::optional<RegionsPointImportServices> previousPort_;
};

TEST_F(KmlRegionImportTest, SavesAreasAsRegionTracksOnceEach) {
  const std::string text = fixture("styles.kml");
  EXPECT_TRUE(import("parks.kml", text, KmlRegionImportDestination::tracks));
  auto tracks = documents(OrvaneUserDataKind::track);
  ASSERT_EQ(tracks.size(), 5u);
  // A set, since the order of the tracks in the store does not matter.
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
  ASSERT_TRUE(HomeMapController::instance().pendingCameraMove());
  EXPECT_NEAR(HomeMapController::instance().pendingCameraMove()->target->latitude, 45.5, 1e-9);

  // The same file again adds nothing.
  EXPECT_TRUE(import("parks.kml", text, KmlRegionImportDestination::tracks));
  // A count of ten would mean that the areas already stored were not recognised.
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
    // Chosen by title, so the check does not depend on the store's order.
    if (marker["title"] == "Clockwise with hole") {
      EXPECT_DOUBLE_EQ(marker["lat"].get<double>(), 5);
      EXPECT_DOUBLE_EQ(marker["lng"].get<double>(), 5);
    }
  }
  // The map frames every area together: latitudes 0..46, longitudes 0..21.
  const auto& move = HomeMapController::instance().pendingCameraMove();
  ASSERT_TRUE(move);
  // The middle of the frame: (0 + 46) / 2 is 23, and (0 + 21) / 2 is 10.5.
  EXPECT_DOUBLE_EQ(move->target->latitude, 23);
  EXPECT_DOUBLE_EQ(move->target->longitude, 10.5);
}

TEST_F(KmlRegionImportTest, ADismissedSheetImportsNothingButHandlesTheFile) {
  // Dismissing is the user's decision about this file, so the answer is true and no other import
  // should take it up.
  EXPECT_TRUE(import("parks.kml", fixture("styles.kml"), std::nullopt));
  EXPECT_TRUE(documents(OrvaneUserDataKind::track).empty());
  EXPECT_TRUE(documents(OrvaneUserDataKind::marker).empty());
}

TEST_F(KmlRegionImportTest, LeavesFilesWithoutAreasToTheOtherImports) {
  // Created before the imports so that it catches what they log.
  orvane::testing::LogCapture log;
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"walk.kml", fixture("lines.kml")},     // a track file
      {"broken.kml", fixture("broken.kml")},  // not XML: logged, left to the track import
      {"trip.gpx", fixture("waypoints.gpx")}, // no point import here
      {"notes.txt", "<kml/>"},
  };
  // False leaves the file to the caller's other imports. The GPX file is declined too, because
  // SetUp emptied the point import port.
  for (const Case& c : cases) EXPECT_FALSE(import(c.name, c.text, std::nullopt)) << c.name;
  EXPECT_TRUE(log.contains("[regions] broken.kml: line 2"));
}

TEST_F(KmlRegionImportTest, OffersTheFileToThePointImportFirst) {
  std::vector<std::string> offered;
  // Stands in for a point import that notes each name offered and accepts names starting with
  // "trip". `offered` is captured by reference, so the callback must not be called after the test;
  // TearDown replaces it.
  regionsPointImportPort.fill({.importPointsFromFile = [&](QWidget*, std::string name, std::string) -> QCoro::Task<bool> {
    offered.push_back(name);
    co_return name.starts_with("trip");
  }});
  // True comes from the point import alone: no destination is picked and no area is needed.
  EXPECT_TRUE(import("trip.GPX", fixture("waypoints.gpx"), std::nullopt));
  // The point import declines a region file: its areas come next.
  EXPECT_TRUE(import("parks.kml", fixture("styles.kml"), KmlRegionImportDestination::tracks));
  // Both files were offered, once each and in order, so the port is asked even for a file whose
  // areas are imported afterwards.
  EXPECT_EQ(offered, (std::vector<std::string>{"trip.GPX", "parks.kml"}));
  EXPECT_EQ(documents(OrvaneUserDataKind::track).size(), 5u);
}

}  // namespace
}  // namespace orvane::map
