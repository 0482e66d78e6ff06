/*
 * Tests that map markers, shared markers and peaks turn into alignment targets, and that a track
 * alignment run calls its services in the right order. The target tests feed rows, a fake peak
 * port or HTTP replies to the readers and compare the candidates, with kOrigin as the point that
 * distances are measured from. The run tests install recording lambdas in the services port; each
 * adds a text to `steps`, so one vector comparison checks both which calls happened and their
 * order. The lambdas capture the fixture, so the earlier port content has to be put back before
 * the fixture goes away.
 */
#include "common/alignment/alignment_targets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "common/alignment/ports.h"
#include "common/alignment/track_alignment_search.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using Json = nlohmann::json;
using orvane::testing::runTask;

const GeoPoint kOrigin{46.0, 7.0};
const GeoBox kBox{45.9, 6.9, 46.1, 7.1};

// A marker row 0.001° north of kOrigin, about 111 m away. The row has a title of its own, so a
// title found in `data` can be told apart from the one in the column.
StoredMarkerRow itemWith(Json data) {
  StoredMarkerRow item;
  item.sid = "local-1";
  item.title = "Row title";
  item.lat = 46.001;
  item.lng = 7.0;
  item.data = data.dump();
  return item;
}

TEST(LocalMarkerTargets, ActiveImportedAndCalibratedMarkersAreReadAsTheirDataSays) {
  struct Case {
    const char* what;
    Json data;
    bool target;
  };
  // All four rows lie far inside the 5000 m radius, so only their data decides the outcome. The
  // first writes `active` as the text "0", which has to count as false just like a boolean.
  const Case cases[] = {
      {"an inactive marker as text", {{"icon", 150}, {"active", "0"}}, false},
      {"without the key it counts as active", {{"icon", 150}}, true},
      {"excluded icon", {{"icon", 99}}, false},
      {"excluded icon 216", {{"icon", 216}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localMarkerAlignTarget(itemWith(c.data), kOrigin, 5000).has_value(), c.target) << c.what;
  }

  // The data does give a height of 30, but the model is imported and has no confirmed calibration,
  // so the height must be dropped and not passed on.
  const auto uncalibrated =
      localMarkerAlignTarget(itemWith({{"icon", 150}, {"height", 30}, {"modelImported", true}, {"model", "m"}}),
                             kOrigin, 5000);
  ASSERT_TRUE(uncalibrated);
  EXPECT_EQ(uncalibrated->height, std::nullopt) << "an unconfirmed imported model has no height";
  EXPECT_TRUE(uncalibrated->uncalibratedModel);
  EXPECT_TRUE(uncalibrated->hasModel);

  // Values come loosely typed here: a height as text with a unit, a flag as the text "true",
  // another as the number 1. They must be read like their typed forms. A width of 0 counts as no
  // width, and the title loses its surrounding blanks.
  const auto calibrated = localMarkerAlignTarget(
      itemWith({{"icon", 150},
                {"height", "12.5 m"},
                {"modelImported", "true"},
                {"modelCalibration", {{"confirmed", true}}},
                {"heightAbove", 3},
                {"width", 0},
                {"pictures", {"p.jpg"}},
                {"readonly", 1},
                {"title", "  Tower  "}}),
      kOrigin, 5000);
  ASSERT_TRUE(calibrated);
  EXPECT_EQ(calibrated->source, AlignTargetSource::localMarker);
  EXPECT_EQ(calibrated->id, "local-1");
  EXPECT_EQ(calibrated->title, "Tower");
  EXPECT_EQ(calibrated->height, 12.5);
  EXPECT_EQ(calibrated->bottomHeight, 3.0);
  EXPECT_EQ(calibrated->width, std::nullopt);
  EXPECT_FALSE(calibrated->uncalibratedModel);
  EXPECT_TRUE(calibrated->hasPictures);
  EXPECT_TRUE(calibrated->readonly);
  EXPECT_TRUE(calibrated->active);
  // 0.001° of latitude is about 111.2 m. The same row therefore falls out below, where the radius
  // is 100 m.
  EXPECT_NEAR(calibrated->distance, 111.2, 0.5);
  EXPECT_FALSE(localMarkerAlignTarget(itemWith({{"icon", 150}}), kOrigin, 100)) << "beyond the radius";
}

class PeakTargetsTest : public ::testing::Test {
 protected:
  // Installs a peak source that notes the limit it is asked for and then throws or answers with
  // fixed peaks. It ignores the box, so whatever drops p3 must be the caller's own distance check.
  void SetUp() override {
    AlignmentMapPort map;
    map.peaksInBox = [this](int limit, GeoBox) -> QCoro::Task<std::vector<BackendPeak>> {
      askedLimit = limit;
      // Thrown inside a coroutine, so the exception reaches the caller when the task is awaited,
      // not at the call itself.
      if (fail) throw std::runtime_error("peaks unavailable");
      // Seen from kOrigin, p1 is about 1.1 km away, p2 about 2.2 km and p3 about 111 km, so a
      // radius of 5000 m keeps the first two.
      co_return std::vector<BackendPeak>{{"p1", "Dom", "Dom (VS)", 46.01, 7.0, 4545, 0.9},
                                         {"p2", "Hill", "Hill", 46.02, 7.0, 0, 0.1},
                                         {"p3", "Far", "Far", 47.0, 7.0, 1000, 0.5}};
    };
    previous = alignmentMapPort.exchange(map);
  }
  // Without this the port would go on holding a lambda whose `this` points to a destroyed fixture.
  void TearDown() override { alignmentMapPort.exchange(std::move(previous)); }

  std::optional<AlignmentMapPort> previous;
  int askedLimit = 0;
  bool fail = false;
};

TEST_F(PeakTargetsTest, PeaksWithinTheRadiusBecomeTargets) {
  const std::vector<AlignTargetCandidate> peaks = runTask(peakAlignTargets(kOrigin, kBox, 5000));
  EXPECT_EQ(askedLimit, 300);
  ASSERT_EQ(peaks.size(), 2u);
  EXPECT_EQ(peaks[0].source, AlignTargetSource::peak);
  EXPECT_EQ(peaks[0].id, "p1");
  EXPECT_EQ(peaks[0].subtitle, "Dom (VS)");
  EXPECT_EQ(peaks[0].elevation, 4545.0);
  EXPECT_EQ(peaks[0].score, 0.9);
  EXPECT_EQ(peaks[1].elevation, std::nullopt) << "an elevation of 0 is no elevation";

  // The capture has to exist before the failing query runs. A failing source gives an empty list
  // and a log line; the exception must not get out of peakAlignTargets.
  orvane::testing::LogCapture log;
  fail = true;
  EXPECT_TRUE(runTask(peakAlignTargets(kOrigin, kBox, 5000)).empty());
  EXPECT_TRUE(log.contains("peak query failed"));
}

class SharedMarkerTargetsTest : public testing_support::BackendFixture {};

TEST_F(SharedMarkerTargetsTest, ExcludedIconsAndFarMarkersAreLeftOut) {
  // Markers b and c stand as near as a and fall out by their icon alone, while e has an accepted
  // icon but lies a whole degree, about 111 km, away. That leaves a and d.
  server.route("GET", "/parse/classes/Marker",
               {.body = R"({"results":[)"
                        R"({"objectId":"a","name":" Tower ","iconID":215,"height":30000,"heightAbove":2000,)"
                        R"("model":" box ","location":{"latitude":46.01,"longitude":7}},)"
                        R"({"objectId":"b","iconID":216,"location":{"latitude":46.01,"longitude":7}},)"
                        R"({"objectId":"c","iconID":99,"location":{"latitude":46.01,"longitude":7}},)"
                        R"({"objectId":"d","name":"","iconID":150,"location":{"latitude":46.02,"longitude":7}},)"
                        R"({"objectId":"e","iconID":150,"location":{"latitude":47,"longitude":7}}]})"});
  const std::vector<AlignTargetCandidate> targets = runTask(sharedMarkerAlignTargets(kOrigin, kBox, 5000));
  EXPECT_EQ(queryItem(server.requests().at(0), "limit"), "2000");
  ASSERT_EQ(targets.size(), 2u);
  // The backend's object id gets the prefix "pm_" in the target.
  EXPECT_EQ(targets[0].id, "pm_a");
  EXPECT_EQ(targets[0].source, AlignTargetSource::parseMarker);
  EXPECT_EQ(targets[0].title, "Tower");
  // Heights arrive in thousandths of a metre: 30000 becomes 30.0, and the `heightAbove` of 2000
  // becomes a bottom height of 2.0.
  EXPECT_EQ(targets[0].height, 30.0);
  EXPECT_EQ(targets[0].bottomHeight, 2.0);
  EXPECT_EQ(targets[0].iconId, 215);
  EXPECT_TRUE(targets[0].hasModel);
  EXPECT_EQ(targets[1].title, "Marker") << "an empty name";
  EXPECT_FALSE(targets[1].hasModel);
}

// The track run with every service recorded.
class TrackAlignmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TrackAlignmentServices services;
    services.loadTrackTimeline = [this](std::string id) -> QCoro::Task<std::optional<TimedTrackPath>> {
      steps.push_back("load " + id);
      std::optional<TimedTrackPath> copy = path;  // GCC 12 would move a member named by co_return
      co_return copy;
    };
    services.prepareAlignmentTerrain =
        [this](AlignmentTerrainRequest request) -> QCoro::Task<std::optional<PreparedAlignmentTerrain>> {
      steps.push_back("terrain");
      terrainRequest = request;
      PreparedAlignmentTerrain terrain;
      terrain.radiusMetres = 12000;
      // Reads the field at call time, so a test can change or clear the elevation after SetUp and
      // still affect the terrain.
      terrain.elevationAt = [this](const GeoPoint&) { return elevationAtCamera; };
      co_return terrain;
    };
    services.runTrackAlignmentQuery = [this](std::shared_ptr<const PreparedAlignmentTerrain>, TrackAlignmentQuery q,
                                             std::function<void(double)> progress,
                                             std::function<bool()>) -> QCoro::Task<std::vector<TrackAlignmentSpot>> {
      steps.push_back("query");
      query = q;
      progress(1.0);
      // Both switches take effect while the query is under way, after any check made before it.
      // Only a check after the query's return can notice them.
      if (cancelDuringQuery) cancelled = true;
      if (changeSettingsDuringQuery) ++generation;
      std::vector<TrackAlignmentSpot> copy = spots;  // GCC 12 would move a member named by co_return
      co_return copy;
    };
    services.alignmentSpotGroundHeights = [](const std::vector<TrackAlignmentSpot>&, const PreparedAlignmentTerrain&,
                                             double, double) {
      return std::function<std::optional<double>(const TrackAlignmentSpot&)>(
          [](const TrackAlignmentSpot&) { return std::optional<double>(500.0); });
    };
    // The step spells out count, name and kind, as in "overlay 1 Glider track", so the expected
    // vectors check the arguments as well as the call.
    services.showAlignmentResultsOverlay = [this](const std::vector<TrackAlignmentSpot>& shown, const GeoPoint&,
                                                  const std::string& name, auto, std::string_view kind) {
      steps.push_back("overlay " + std::to_string(shown.size()) + " " + name + " " + std::string(kind));
    };
    services.frameAlignmentResults = [this](const std::vector<TrackAlignmentSpot>&, const GeoPoint&) {
      steps.push_back("frame");
    };
    services.showAlignmentResultsSection = [this](bool autoShow) {
      steps.push_back(autoShow ? "section auto" : "section");
    };
    services.clearAlignmentResults = [this] { steps.push_back("clear"); };
    previous = trackAlignmentServicesPort.exchange(services);

    platform::Preferences& prefs = platform::Preferences::instance();
    // Together with the 1.5 that the page settings supply, these give the observer height the
    // first run test expects: 12 − 10 + 1.5 = 3.5.
    prefs.setDouble("PREF_HOME_MAP_CAMERA_HEIGHT_M", 12);
    prefs.setDouble("PREF_HOME_MAP_CAMERA_SURFACE_HEIGHT_M", 10);
  }
  void TearDown() override { trackAlignmentServicesPort.exchange(std::move(previous)); }

  // Builds the page side of a run from lambdas that write to the same `steps` as the services,
  // which puts messages and service calls into one common order. The result refers to the fixture
  // and must not outlive it.
  TrackAlignmentFinder finder() {
    TrackAlignmentFinder page;
    page.isCancelled = [this] { return cancelled; };
    page.isPageShown = [] { return true; };
    page.showMessage = [this](std::string_view key, std::optional<std::string> name) {
      steps.push_back(std::string(key) + (name ? " " + *name : ""));
    };
    // Built anew at each call with the current generation, so a change during the query shows up
    // the next time the run asks for the settings.
    page.settings = [this] { return AlignmentFinderSnapshot{generation, 1.5, 20}; };
    page.markSearching = [this] { steps.push_back("searching"); };
    page.reportProgress = [this](double p) { lastProgress = p; };
    page.updateResults = [this](const std::vector<TrackAlignmentSpot>& shown) {
      steps.push_back("results " + std::to_string(shown.size()));
    };
    return page;
  }
  void run(bool flatTarget = false, double targetHeight = 100) {
    runTask(runTrackAlignmentSearch(finder(), GeoPoint{46, 7}, flatTarget, SelectedTrack{"t1", "Glider"},
                                    targetHeight));
  }

  std::optional<TrackAlignmentServices> previous;
  std::vector<std::string> steps;
  // Two samples an hour apart, with the start and end times equal to theirs. An empty optional
  // stands for a track without usable times.
  std::optional<TimedTrackPath> path = TimedTrackPath{{{{46.1, 7.1}, base::DateTime::utc(2024, 6, 1, 10)},
                                                       {{46.2, 7.2}, base::DateTime::utc(2024, 6, 1, 11)}},
                                                      base::DateTime::utc(2024, 6, 1, 10),
                                                      base::DateTime::utc(2024, 6, 1, 11)};
  std::vector<TrackAlignmentSpot> spots{{{46.05, 7.05}, 6000, base::DateTime::utc(2024, 6, 1, 10, 30), 45, 2}};
  // Empty means that the terrain has no elevation at the camera, which changes the message when no
  // spot is found.
  std::optional<double> elevationAtCamera = 800;
  std::optional<AlignmentTerrainRequest> terrainRequest;
  std::optional<TrackAlignmentQuery> query;
  // The starting number carries no meaning; the tests rely only on it changing during a query.
  std::int64_t generation = 4;
  bool cancelled = false;
  bool cancelDuringQuery = false;
  bool changeSettingsDuringQuery = false;
  double lastProgress = 0;
};

TEST_F(TrackAlignmentTest, AFoundAlignmentIsPublishedFramedAndOffered) {
  run();
  // The overlay and the results list are filled before the map is framed, and the section is
  // offered last.
  EXPECT_EQ(steps, (std::vector<std::string>{"load t1", "terrain", "searching", "query", "overlay 1 Glider track",
                                             "results 1", "frame", "section"}));
  ASSERT_TRUE(terrainRequest && query);
  EXPECT_DOUBLE_EQ(terrainRequest->observerHeight, 3.5) << "pin height − its surface + the search surface";
  EXPECT_DOUBLE_EQ(terrainRequest->targetAboveTerrain, 100);
  EXPECT_DOUBLE_EQ(terrainRequest->maxElevation, 20);
  // This is the radius the prepared terrain reported, so the query has to take it from the terrain
  // it was given.
  EXPECT_DOUBLE_EQ(query->terrainRadiusMetres, 12000);
  EXPECT_EQ(query->sampleLimit, 4000);
  EXPECT_DOUBLE_EQ(query->spotSpacingMetres, 20);
  EXPECT_TRUE(query->requireClearView);
  EXPECT_EQ(query->path.samples.size(), 2u);
  EXPECT_EQ(lastProgress, 1.0);

  steps.clear();
  // The first run left this key untouched and got the plain "section". Storing an explicit false
  // is what makes the section open by itself.
  platform::Preferences::instance().setBool("PREF_DISABLE_ALIGNMENT_RESULTS_AUTO_SHOW", false);
  run();
  EXPECT_EQ(steps.back(), "section auto");
}

TEST_F(TrackAlignmentTest, TheRunStopsEarlyWithoutTimesOrWithAFlatTarget) {
  path.reset();
  run();
  EXPECT_EQ(steps, (std::vector<std::string>{"load t1", "align_snack_track_needs_time"}));

  // A path that is present but has no samples gets past the check for times, so the flat target is
  // what stops this run.
  path = TimedTrackPath{};
  steps.clear();
  run(true, 100);
  EXPECT_EQ(steps, (std::vector<std::string>{"load t1", "align_snack_flat_terrain_target"}))
      << "before any terrain is loaded";
  steps.clear();
  // The target is not marked flat, but a height of 0 ends in the same message. Only the last step
  // is compared, so terrain may have been loaded by then.
  run(false, 0);
  EXPECT_EQ(steps.back(), "align_snack_flat_terrain_target");
}

TEST_F(TrackAlignmentTest, NoSpotsTellWhetherTheTerrainCoveredTheCamera) {
  // With no spots the message depends on the elevation at the camera: 800 m is known at first, so
  // the terrain covered it and the track is named.
  spots.clear();
  run();
  EXPECT_EQ(steps.back(), "align_snack_no_alignment Glider");
  steps.clear();
  elevationAtCamera.reset();
  run();
  EXPECT_EQ(steps.back(), "align_snack_no_elev_covering");
}

TEST_F(TrackAlignmentTest, ACancelledOrOutdatedRunPublishesNothing) {
  cancelDuringQuery = true;
  run();
  // A cancelled run clears the results after the query; no overlay, list, frame or section may
  // follow.
  EXPECT_EQ(steps, (std::vector<std::string>{"load t1", "terrain", "searching", "query", "clear"}));

  // The query lambda set `cancelled` and nothing resets it by itself, so both flags must go back
  // before the second run.
  cancelDuringQuery = false;
  cancelled = false;
  changeSettingsDuringQuery = true;
  steps.clear();
  run();
  // The generation moved on during the query, so the run ends silently. Unlike the cancelled run
  // it does not even clear, which leaves the displayed results alone.
  EXPECT_EQ(steps, (std::vector<std::string>{"load t1", "terrain", "searching", "query"}));
}

}  // namespace
}  // namespace orvane::common
