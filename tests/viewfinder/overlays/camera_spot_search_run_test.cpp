/*
 * Runs the camera spot search against a page made of recording callbacks and checks what it tells
 * that page. The test request has a simple answer that can be worked out by hand: level ground,
 * and a body in the south that climbs steadily. Where the page's terrain has no elevation the
 * search asks the geodata port for a grid, and that load stays open until the test completes it. A
 * test can therefore act in the middle of a search, and then let it finish with runTask.
 */
#include "viewfinder/overlays/camera_spot_search_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/geo/geodesy.h"
#include "common/sky/ports.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;

// In microseconds, the unit of timeMicros.
constexpr std::int64_t kHourMicros = 3'600'000'000;
const GeoPoint kTarget{46.5, 8.0};

// Level ground at sea level everywhere.
class FlatGrid : public common::ElevationGrid {
 public:
  std::optional<double> elevationAt(double, double) const override { return 0.0; }
};

using GridAnswer = platform::Completer<std::shared_ptr<const common::ElevationGrid>>;

// Takes the completer by value, so the waiting coroutine has its own copy, which completes
// together with the one in answers. It stays valid when that vector grows and moves its elements.
QCoro::Task<std::shared_ptr<const common::ElevationGrid>> awaitGrid(GridAnswer answer) { co_return co_await answer; }

// A body due south climbing 10 degrees an hour from the horizon at the start.
CameraSpotRequest climbingBodyRequest() {
  CameraSpotRequest request;
  request.target = kTarget;
  // The camera starts 5000 m from the target on bearing 10. To see the target due south, in line
  // with the body, it has to go to bearing 0.
  request.camera = common::destinationPoint(kTarget, 5000, 10);
  request.body = "sun";
  request.targetHeight = 100;
  request.distance = 5000;
  request.eyeElevation = 1.7;
  request.timeMicros = 1'800'000'000'000'000;
  request.draggedAzimuth = 175;
  request.draggedAltitude = 1.0;
  // The start time is copied into the lambda, since the local request is gone by the time the
  // search calls it.
  request.directionAt = [start = request.timeMicros](const GeoPoint&, std::int64_t timeMicros) {
    // Converted before dividing, as whole numbers would cut part hours to 0. Half an hour gives
    // 0.5 and so an altitude of 5 degrees.
    const double hours = static_cast<double>(timeMicros - start) / static_cast<double>(kHourMicros);
    return TargetDirection{.azimuth = 180, .altitude = 10 * hours, .angularRadius = 0.2666};
  };
  return request;
}

class CameraSpotSearchRunTest : public ::testing::Test {
 protected:
  CameraSpotSearchPage page() {
    CameraSpotSearchPage page;
    page.setSearching = [this](bool on) { searching.push_back(on); };
    page.inSkyDrag = [this] { return inSkyDrag; };
    // Records the reason and answers with the page's wording; an empty optional leaves the wording
    // to the search.
    page.failureMessage = [this](SkyDragTimeFailure failure) -> std::optional<std::string> {
      failures.push_back(failure);
      return pageFailureText;
    };
    // A fixed text for any time, so the full message can be compared word for word.
    page.formatTime = [](std::int64_t) { return std::string("07:42"); };
    page.showMessage = [this](const std::string& message) { messages.push_back(message); };
    page.applyMove = [this](const CameraSpotMove& move) { moves.push_back(move); };
    page.localizations = l10n::viviz::makeLocaleMessages("en");
    return page;
  }

  std::vector<bool> searching;
  bool inSkyDrag = true;
  std::optional<std::string> pageFailureText;
  std::vector<SkyDragTimeFailure> failures;
  std::vector<std::string> messages;
  std::vector<CameraSpotMove> moves;
  std::vector<common::GeoBox> loads;
  std::vector<GridAnswer> answers;
  ScopedPortFill<common::SkyGeodataPort> geodata{common::skyGeodataPort, [this](common::SkyGeodataPort& port) {
    // Boxes and answers are added in pairs, so answers[i] belongs to loads[i].
    port.loadElevationGrid = [this](common::GeoBox box) {
      loads.push_back(box);
      answers.emplace_back();
      return awaitGrid(answers.back());
    };
  }};
};

const auto kEverywhere = [](const GeoPoint&) -> std::optional<double> { return 0.0; };
// A page without any terrain, which forces the search to load a grid.
const auto kNowhere = [](const GeoPoint&) -> std::optional<double> { return std::nullopt; };

TEST_F(CameraSpotSearchRunTest, LoadedTerrainNeedsNoLoadAndTheCameraMoves) {
  runTask(runCameraSpotSearch(page(), climbingBodyRequest(), kEverywhere));
  EXPECT_TRUE(loads.empty()) << "all 24 points of the circle had elevation";
  EXPECT_EQ(searching, (std::vector<bool>{true, false}));
  ASSERT_EQ(moves.size(), 1u);
  const CameraSpotMove& move = moves[0];
  // The spot must stay on the circle around the target; the tolerance is 5 cm.
  EXPECT_NEAR(common::geodesicDistance(kTarget, move.spot), 5000, 0.05);
  // The camera walks 10 degrees around the circle: 2 x 5000 x sin(5 degrees).
  EXPECT_NEAR(move.distanceMoved, 871.6, 1.0);
  // From the dragged azimuth 175 to the body's 180.
  EXPECT_NEAR(move.azimuthChange, 5, 1e-3);
  // The body reaches 1.1038 degrees after 0.11 hours, between six and seven minutes past the
  // start.
  EXPECT_GT(move.timeMicros, climbingBodyRequest().timeMicros);
  // The target 98.3 m above the eye 5 km off: atan(98.3 / 5000) less the
  // Earth's curvature, 5000 / (2 x 6371 km), is 1.1038 degrees.
  EXPECT_NEAR(move.altitudeChange, 1.1038 - 1.0, 0.002);
  EXPECT_EQ(move.message, "Time set to 07:42 · camera moved 872 m around the subject");
  EXPECT_TRUE(messages.empty());
}

TEST_F(CameraSpotSearchRunTest, AMissingAreaIsLoadedOnceAroundTheTarget) {
  auto search = runCameraSpotSearch(page(), climbingBodyRequest(), kNowhere);
  // The search runs at once up to its first wait, so the load is already recorded before runTask.
  // The assertion also protects answers[0] below.
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], cameraSpotTerrainBox(kTarget, 5000));
  answers[0].complete(std::make_shared<FlatGrid>());
  runTask(std::move(search));
  EXPECT_EQ(loads.size(), 1u);
  ASSERT_EQ(moves.size(), 1u) << "the loaded grid answers where the page's terrain has none";
  EXPECT_EQ(searching, (std::vector<bool>{true, false}));
}

TEST_F(CameraSpotSearchRunTest, WithoutGroundThePageOrTheSearchWordsTheFailure) {
  struct Case {
    const char* name;
    bool loadFails;
    std::optional<std::string> pageText;
    std::string shown;
  };
  const Case cases[] = {
      {"no grid, page text", false, "No elevation here", "No elevation here"},
      {"failed load, own text", true, std::nullopt, "No ground spot lines up like this — try a smaller drag."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the search starts, because the page callback reads it when the failure is
    // reported.
    pageFailureText = c.pageText;
    messages.clear();
    failures.clear();
    auto search = runCameraSpotSearch(page(), climbingBodyRequest(), kNowhere);
    // The answers pile up over the cases, so the newest one belongs to the search just started.
    if (c.loadFails) {
      answers.back().completeError(std::make_exception_ptr(std::runtime_error("tile 46/8 unreadable")));
    } else {
      answers.back().complete(nullptr);
    }
    runTask(std::move(search));
    // A missing grid and a failed load reach the page as the same reason, noTerrain.
    EXPECT_EQ(failures, (std::vector<SkyDragTimeFailure>{SkyDragTimeFailure::noTerrain}));
    EXPECT_EQ(messages, (std::vector<std::string>{c.shown}));
  }
  EXPECT_TRUE(moves.empty());
}

TEST_F(CameraSpotSearchRunTest, LeavingSkyDragDuringTheLoadDropsTheSearch) {
  auto search = runCameraSpotSearch(page(), climbingBodyRequest(), kNowhere);
  // Changed while the load is still open, so the search can notice it only after its wait.
  inSkyDrag = false;
  answers[0].complete(std::make_shared<FlatGrid>());
  runTask(std::move(search));
  EXPECT_TRUE(moves.empty());
  EXPECT_TRUE(messages.empty());
  // No false follows: a dropped search leaves the page's searching mark alone.
  EXPECT_EQ(searching, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace orvane::viewfinder
