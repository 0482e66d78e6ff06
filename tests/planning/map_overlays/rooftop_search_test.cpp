/*
 * Checks how a building under the camera pin is found and offered as a place to stand. Markers go
 * through the sync service into the user marker layer; candidates near the pin are taken from
 * there, each is tested for capturing or holding the pin, and the chosen one is put to the user as
 * a dialog route. The tests read the "[rooftop]" log lines as well as the results, since the log
 * tells why nothing was offered. Markers must have reached the layer before a search, which
 * showMarkers() waits for.
 */
#include "planning/map_overlays/rooftop_search.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "common/terrain/camera_pin_ground_state.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::planning {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

constexpr common::GeoPoint kPin{46.0, 7.0};
constexpr double kMetreOfLatitude = 1 / 111132.95;  // near 46 degrees north

// Offsets along the meridian alone, so the distance to the pin is simply the argument; a negative
// value goes south.
common::GeoPoint northOfPin(double metres) { return {kPin.latitude + metres * kMetreOfLatitude, kPin.longitude}; }

class RooftopSearchTest : public ::testing::Test {
 protected:
  // The log sink keeps the rooftop lines and drops the rest, so a test can index them from zero.
  void SetUp() override {
    map::HomeMapController::instance().resetForTesting();
    previousSink_ = platform::setLogSink([this](std::string_view line) {
      if (line.starts_with("[rooftop]")) lines_.emplace_back(line);
    });
  }
  void TearDown() override {
    // Put back first, because the installed sink writes into this fixture and must not outlive it.
    platform::setLogSink(previousSink_);
    map::UserMarkerLayer::instance().detach();
    user_data::userDataSyncService().closeStoreForTesting();
    user_data::closeCameraElevationStoreForTesting();
    map::HomeMapController::instance().resetForTesting();
  }
  void save(const std::string& title, int icon, double height, common::GeoPoint at, nlohmann::json extra = {}) {
    nlohmann::json marker = {{"title", title}, {"icon", icon}, {"height", height}, {"lat", at.latitude},
                             {"lng", at.longitude}};
    // The default is a JSON null, which update() would reject with an exception. Given keys
    // overwrite those set above.
    if (extra.is_object()) marker.update(extra);
    runTask(user_data::saveNewMarker(user_data::userDataSyncService(), marker));
    ++saved_;
  }
  // Saving and showing are separate steps: the layer fills later, so its entry count is awaited
  // until it equals the number saved.
  void showMarkers() {
    map::UserMarkerLayer::instance().attach({});
    ASSERT_TRUE(runLoopUntil([&] { return map::UserMarkerLayer::instance().entries().size() == saved_; }));
  }

  std::vector<std::string> lines_;
  platform::LogSink previousSink_;
  std::size_t saved_ = 0;
};

// The candidates come nearest first, Hall at 15 m before Tower at 19 m, yet the search prefers a
// building that holds the pin inside over a nearer one that merely captures it.
TEST_F(RooftopSearchTest, TheNearestStandableBuildingThatHoldsThePinIsFound) {
  save("Shed", 305, 20, northOfPin(1), {{"width", 40}});
  save("Hall", 312, 20, northOfPin(15), {{"width", 40}});
  save("Tower", 312, 30, northOfPin(19), {{"width", 80}});
  save("Flat", 312, 0, northOfPin(2), {{"width", 40}});
  save("Far", 312, 20, northOfPin(160), {{"width", 400}});
  showMarkers();
  const auto candidates = localMapMarkersNear(kPin);
  ASSERT_EQ(candidates.size(), 2u);  // neither 305, a height of 0 nor 160 m away
  EXPECT_EQ(candidates[0].title, "Hall");
  // The hall only captures the pin (15 m of a 20 m radius); the tower holds it inside (19 of 40 / 2).
  const auto found = runTask(findRooftopBuilding(kPin));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->title, "Tower");
  EXPECT_TRUE(found->inside);
  ASSERT_GE(lines_.size(), 3u);
  // The log counts the five markers before filtering and the two that remain after it.
  EXPECT_TRUE(lines_[0].starts_with("[rooftop] on-map markers: 5 local + 0 shared, 2 standable buildings to test"))
      << lines_[0];
  // Just the whole metres are compared, as the decimals depend on the distance formula.
  EXPECT_TRUE(lines_[1].starts_with("[rooftop] Hall: 15.")) << lines_[1];
  EXPECT_NE(lines_[1].find(" m away, captured=true inside=false ("), std::string::npos) << lines_[1];
}

TEST_F(RooftopSearchTest, AnAreaFootprintDecidesOverTheWidth) {
  const auto a = northOfPin(-20), b = northOfPin(-5);
  char footprint[256];
  // Corners are written longitude first. The area runs from 20 to 5 m south of the pin and is
  // 0.0001 degrees wide, nearly 8 m here. The text is about 100 characters long and fits the
  // buffer.
  std::snprintf(footprint, sizeof footprint, "kml_polygon_gcj %.7f,%.7f %.7f,%.7f %.7f,%.7f %.7f,%.7f", 6.99995, a.latitude,
                7.00005, a.latitude, 7.00005, b.latitude, 6.99995, b.latitude);
  save("Block", 320, 12, northOfPin(-12), {{"width", 100}, {"model", footprint}});
  showMarkers();
  // 12 m from its point and well within its width, but 5 m off its footprint (6 m from a corner): captured only.
  const auto candidates = localMapMarkersNear(kPin);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(runTask(testRooftopCapture(candidates[0], kPin)), (RooftopCapture{true, false}));
  // Seen from the marker's own point, 12 m south, the same footprint surrounds the position.
  EXPECT_EQ(runTask(testRooftopCapture(candidates[0], northOfPin(-12))), (RooftopCapture{true, true}));
}

// Each case is known by its log line: first no view to ask on, then a view with the elevation
// already set.
TEST_F(RooftopSearchTest, ThePromptIsSkippedWhenNothingCanAskOrTheEyeIsSet) {
  runTask(offerRooftop(kPin, nullptr));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], "[rooftop] no prompt handler attached");
  QWidget view;
  auto& ground = common::CameraPinGroundState::instance();
  // The ground state is shared by the process, so the flag is cleared again right after the call.
  ground.explicitGroundElevationSet = true;
  runTask(offerRooftop(kPin, &view));
  ground.explicitGroundElevationSet = false;
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[1], "[rooftop] skipped: this spot already has an elevation");
}

// The user's two answers both count: the roof becomes the camera's ground,
// and the building goes into the set of models the camera stands on.
TEST_F(RooftopSearchTest, BothAnswersOfTheRooftopQuestionAreApplied) {
  save("Tower", 312, 30, northOfPin(19), {{"width", 80}, {"fromSeaLevel", true}, {"bottomHeight", 400}});
  showMarkers();
  QWidget window;
  // The window owns the navigator through Qt's parent link, so it is not deleted here.
  auto* navigator = new platform::ui::Navigator(&window);
  navigator->resize(400, 300);
  // With a home route at the bottom, a second route on the stack means that the question is open.
  navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
  nlohmann::json asked;
  // Stands in for the real dialog: it records the arguments and returns an empty page, which the
  // test closes with an answer.
  navigator->routeRegistry().add("map.rooftop_dialog", [&](const nlohmann::json& arguments) {
    asked = arguments;
    return std::make_unique<platform::ui::PageRoute>(new QWidget,
                                                     platform::ui::RouteSettings{.name = "map.rooftop_dialog"});
  });
  window.show();
  // Places the pin without looking up its ground, so the override checked below can only come from
  // the answer.
  map::placeHomeMapPin(map::HomeMapPinKind::camera, kPin, {.resolveGroundElevation = false});
  bool finished = false;
  // View and flag are passed as parameters because a coroutine keeps those in its frame, while
  // captures would go with the temporary lambda. The flag is a reference to a local, so the test
  // waits for it before returning.
  platform::runDetached([](QWidget* view, bool& done) -> QCoro::Task<> {
    co_await offerRooftop(kPin, view);
    done = true;
  }(navigator, finished));
  ASSERT_TRUE(runLoopUntil([&] { return navigator->routes().size() == 2; }));
  EXPECT_EQ(asked.value("title", ""), "Tower");
  EXPECT_EQ(asked.value("baseElevationM", 0.0), 400);
  // The popped value is the answer that the waiting offer continues with.
  navigator->pop({{"standOnRoof", true}, {"hideBuilding", true}});
  ASSERT_TRUE(runLoopUntil([&] { return finished; }));
  // The base at 400 m above sea level plus the height of 30 m.
  EXPECT_EQ(map::cameraGroundElevationOverride().value(), 430);
  // The id is given on saving, so it is taken from the dialog's arguments.
  const std::set<std::string> hidden{asked.value("markerId", "")};
  EXPECT_EQ(map::homeMapPinSettings().cameraHostModelIds().value(), hidden);
  map::placeHomeMapPin(map::HomeMapPinKind::camera, std::nullopt, {.resolveGroundElevation = false});
  map::setCameraGroundElevation(std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
