/*
 * Follows an eclipse selection through EclipseOverlayController to the shapes on the map model.
 * Tests change the observable inputs, let the event loop run while a file is read, and then look
 * at the shapes stored under the overlay's owner key, the messages sent to the callback and the
 * remembered file name. A file comes from an offline folder the test fills, and a lunar eclipse
 * without a usable one falls back to computed curves. The controller reacts to inputs only after
 * startEclipseOverlay(), so tests that work through inputs call it first, while others await
 * applyEclipseOverlay() directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/zoned_date_time.h"
#include "common/backend/backend_settings.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "map/state/home_map_controller.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseKind;
using orvane::testing::runLoopFor;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The key under which the overlay's shapes are looked up in the map's items.
constexpr const char* kOwner = "eclipse_kml";

// Noon UTC lies far from both ends of the day, so the date in the file name the tests expect, such
// as tse_2030_06_01.kml, is not in doubt.
EclipseEntry eclipse(EclipseFamily family, EclipseKind kind, int year, int month, int day) {
  return {family, kind, 1, base::ZonedDateTime::utc(year, month, day, 12).millisecondsSinceEpoch()};
}

const EclipseEntry kSolar2030 = eclipse(EclipseFamily::solar, EclipseKind::Total, 2030, 6, 1);
const EclipseEntry kSolar2026 = eclipse(EclipseFamily::solar, EclipseKind::Total, 2026, 8, 12);
const EclipseEntry kLunar2025 = eclipse(EclipseFamily::lunar, EclipseKind::Total, 2025, 3, 14);

// A path file with one line at the given latitude, so that tests can tell files apart.
std::string pathFile(double latitude) {
  // std::to_string writes 30 as "30.000000", which reads back as exactly 30. The tests use whole
  // latitudes, so showsLineAt can compare with ==.
  const std::string lat = std::to_string(latitude);
  return "<kml><Document><Placemark><LineString><coordinates>10," + lat + " 11," + lat +
         "</coordinates></LineString></Placemark></Document></kml>";
}

// The overlay of one test: its own map model, file store (offline folder in
// the test's home, no backend unless a test sets one) and inputs.
class EclipseOverlayControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Preferences::instance().setString(common::kBackendEndpointKey, ""); }

  void writeOffline(const std::string& name, const std::string& bytes) {
    std::ofstream(files.eclipseOfflineFile(name), std::ios::binary) << bytes;
  }
  // Null means that the overlay has no entry at all. The pointer leads into the map's own
  // container, so fetch it anew after anything that may change the overlay.
  const map::HomeMapItems::OverlayShapes* shown() const {
    const auto found = map.items().overlayShapes().find(kOwner);
    return found == map.items().overlayShapes().end() ? nullptr : &found->second;
  }
  bool showsLineAt(double latitude) const {
    const auto* shapes = shown();
    // Requires exactly one line, so a mix of two files does not pass for either of them.
    return shapes && shapes->polylines.size() == 1 && shapes->polylines[0].points[0].latitude == latitude;
  }
  bool showsGeneratedCurves() const {
    // Computed curves are told from a file's lines by this id prefix.
    const auto* shapes = shown();
    return shapes && !shapes->polylines.empty() && shapes->polylines[0].id.starts_with("eclipse_gen_p1_");
  }
  void select(std::optional<EclipseEntry> entry) { inputs.selectedEclipse.setValue(entry); }

  // The order matters: the controller works on the map, files and inputs, and its callback writes
  // to messages. Declared last, it is built after all of them and destroyed before them.
  map::HomeMapController map;
  EclipseFileStore files{orvane::testing::testHome() / "offline_eclipse"};
  EclipseOverlayInputs inputs;
  std::vector<bool> messages;
  EclipseOverlayController controller{map.items(), files, inputs, [this](bool shown) { messages.push_back(shown); }};
};

TEST_F(EclipseOverlayControllerTest, ASelectionShowsItsFileAndRemembersIt) {
  writeOffline("tse_2030_06_01.kml", pathFile(30));
  controller.startEclipseOverlay();
  EXPECT_TRUE(eclipseOverlayActive());
  select(kSolar2030);
  // The file is read asynchronously, so the shapes appear only while the loop runs.
  ASSERT_TRUE(runLoopUntil([&] { return showsLineAt(30); }));
  EXPECT_EQ(controller.shownFile(), "tse_2030_06_01.kml");
  EXPECT_EQ(messages, std::vector<bool>{true});
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_LAST_ECLIPSE_KML"), "tse_2030_06_01.kml");

  // Asked again for the file on show: not reloaded, the message comes again.
  const int generation = controller.generation();
  controller.refreshEclipseOverlay(true);
  EXPECT_EQ(controller.generation(), generation);
  EXPECT_EQ(messages, (std::vector<bool>{true, true}));
}

TEST_F(EclipseOverlayControllerTest, ASolarEclipseWithoutAFileClearsTheOverlayWithAMessage) {
  writeOffline("tse_2030_06_01.kml", pathFile(30));
  controller.startEclipseOverlay();
  select(kSolar2030);
  ASSERT_TRUE(runLoopUntil([&] { return shown() != nullptr; }));
  // No offline file was written for this date and no backend is set.
  select(eclipse(EclipseFamily::solar, EclipseKind::Total, 2060, 4, 30));
  // The loop does not run between the selection and these checks, so the old path has to be gone
  // by the time select() returns.
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(controller.shownFile(), std::nullopt);
  EXPECT_EQ(messages, (std::vector<bool>{true, false}));
  // The remembered name goes as well; otherwise the previous eclipse would come back later as the
  // last one.
  EXPECT_EQ(platform::Preferences::instance().getString("PREF_LAST_ECLIPSE_KML"), std::nullopt);
}

TEST_F(EclipseOverlayControllerTest, ClearingTheSelectionKeepsThePathOnlyWhileTheLayerIsOn) {
  writeOffline("tse_2030_06_01.kml", pathFile(30));
  controller.startEclipseOverlay();
  inputs.eclipsePathLayerEnabled.setValue(true);
  select(kSolar2030);
  ASSERT_TRUE(runLoopUntil([&] { return showsLineAt(30); }));
  select(std::nullopt);
  // Gives an unwanted clearing or reload time to happen before the check that the path is still
  // there.
  runLoopFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(showsLineAt(30)) << "the last file is the one already shown";

  inputs.eclipsePathLayerEnabled.setValue(false);
  // Switching the layer off takes effect at once, without a turn of the loop, but the last file
  // stays remembered for the eclipse section below.
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(messages, std::vector<bool>{true}) << "switching the layer is silent";

  inputs.ephemerisEclipseSectionOpen.setValue(true);
  EXPECT_TRUE(runLoopUntil([&] { return showsLineAt(30); })) << "the eclipse section shows the last path too";
}

TEST_F(EclipseOverlayControllerTest, TheLastEclipseComesBackAfterARestartWhenThePathLayerIsOn) {
  writeOffline("tse_2030_06_01.kml", pathFile(30));
  // Stands in for an earlier run of the program. The controller has already been built at this
  // point, so the name cannot have been read in its constructor.
  platform::Preferences::instance().setString("PREF_LAST_ECLIPSE_KML", "tse_2030_06_01.kml");
  controller.startEclipseOverlay();
  runLoopFor(std::chrono::milliseconds(50));
  EXPECT_EQ(shown(), nullptr) << "nothing asks for it yet";
  EXPECT_EQ(controller.lastFile(), "tse_2030_06_01.kml");
  inputs.eclipsePathLayerEnabled.setValue(true);
  EXPECT_TRUE(runLoopUntil([&] { return showsLineAt(30); }));
  // Bringing back the last path is as silent as switching the layer; messages belong to a
  // selection or an explicit request.
  EXPECT_TRUE(messages.empty());
}

TEST_F(EclipseOverlayControllerTest, OnlyTheLatestOfTwoQuickSelectionsIsPublished) {
  // The first file is large so that it is still being read when the second arrives.
  std::string slow = "<kml><Document>";
  // With 3000 lines this file can never satisfy showsLineAt, which wants exactly one.
  for (int i = 0; i < 3000; ++i) slow += "<Placemark><LineString><coordinates>1,1 2,2</coordinates></LineString></Placemark>";
  writeOffline("tse_2030_06_01.kml", slow + "</Document></kml>");
  writeOffline("tse_2026_08_12.kml", pathFile(26));
  controller.startEclipseOverlay();
  // The loop does not run between the two selections, so the first load cannot have been published
  // before the second one replaces it.
  select(kSolar2030);
  select(kSolar2026);
  ASSERT_TRUE(runLoopUntil([&] { return showsLineAt(26); }));
  // Waits on after success, because a late result of the first file would overwrite the second
  // only now.
  runLoopFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(showsLineAt(26));
  EXPECT_EQ(controller.shownFile(), "tse_2026_08_12.kml");
}

TEST_F(EclipseOverlayControllerTest, ALunarEclipseWithoutAUsableFileShowsItsComputedCurves) {
  // An empty optional means that no offline file is written for the case.
  struct Case {
    const char* name;
    std::optional<std::string> offline;
  };
  const Case cases[] = {
      {"no file offline and no backend", std::nullopt},
      {"a zipped file", std::string("PK\x03\x04zipped")},
      {"a file without geometry", std::string("<kml><Document/></kml>")},
      {"a broken file", std::string("<kml><Document>")},
  };
  for (const Case& c : cases) {
    // Each case has its own map, store, inputs and controller, so shapes or messages of one cannot
    // satisfy the checks of the next. They are declared in the same order as in the fixture, for
    // the same reason.
    map::HomeMapController caseMap;
    EclipseFileStore caseFiles{orvane::testing::testHome() / c.name};
    EclipseOverlayInputs caseInputs;
    std::vector<bool> caseMessages;
    EclipseOverlayController caseController{caseMap.items(), caseFiles, caseInputs,
                                            [&](bool shown) { caseMessages.push_back(shown); }};
    if (c.offline) std::ofstream(caseFiles.eclipseOfflineFile("tle_2025_03_14.kml"), std::ios::binary) << *c.offline;
    // Awaited directly, without starting the overlay or selecting anything. The long limit leaves
    // time to compute the curves.
    runTask(caseController.applyEclipseOverlay("tle_2025_03_14.kml", true), std::chrono::seconds(30));
    const auto found = caseMap.items().overlayShapes().find(kOwner);
    ASSERT_NE(found, caseMap.items().overlayShapes().end()) << c.name;
    EXPECT_EQ(found->second.polylines.front().id, "eclipse_gen_p1_0") << c.name;
    // Computed curves count as a success: the message is true, just as for a file.
    EXPECT_EQ(caseMessages, std::vector<bool>{true}) << c.name;
  }
}

TEST_F(EclipseOverlayControllerTest, AZippedSolarFileShowsNothing) {
  // A solar eclipse has no computed fallback, so the same bytes that lead to curves for a lunar
  // one leave the map empty and send false.
  writeOffline("tse_2030_06_01.kml", "PK\x03\x04zipped");
  runTask(controller.applyEclipseOverlay("tse_2030_06_01.kml", true));
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(controller.shownFile(), std::nullopt);
  EXPECT_EQ(messages, std::vector<bool>{false});
}

TEST_F(EclipseOverlayControllerTest, ALunarSelectionOfflineStillDrawsCurves) {
  controller.startEclipseOverlay();
  select(kLunar2025);
  ASSERT_TRUE(runLoopUntil([&] { return showsGeneratedCurves(); }, std::chrono::seconds(30)));
  // The overlay goes by the file name of the selected eclipse even though no such file exists and
  // the curves were computed.
  EXPECT_EQ(controller.shownFile(), "tle_2025_03_14.kml");
}

TEST_F(EclipseOverlayControllerTest, TheSameYearRangeIsPrefetchedOnce) {
  orvane::testing::LocalHttpServer backend;
  // A failing backend is asked again every time, so the requests count the prefetches.
  backend.route("GET", "/parse/classes/Eclipse", orvane::testing::LocalHttpServer::Response{.status = 500});
  // Replaces the endpoint from SetUp, and has to come before the range is set, since that starts
  // the queries.
  platform::Preferences::instance().setString(common::kBackendEndpointKey, backend.baseUrl() + "/parse");
  controller.startEclipseOverlay();
  inputs.eclipsePrefetchRange.setValue(EclipsePrefetchRange{2024, 2024});
  // The four eclipses of 2024.
  ASSERT_TRUE(runLoopUntil([&] { return backend.requestCount("/parse/classes/Eclipse") == 4; }));
  // Calling the handler directly makes sure it runs again with the range unchanged. A second
  // prefetch would raise the count from 4 to 8.
  controller.onEclipsePrefetchRangeChanged();
  runLoopFor(std::chrono::milliseconds(300));
  EXPECT_EQ(backend.requestCount("/parse/classes/Eclipse"), 4u);
}

}  // namespace
}  // namespace orvane::planning
