// Shared main of every test executable: an offscreen Qt application with one
// fixed font, and for each test a fresh temporary HOME and XDG folders, so that
// no test sees the files or preferences of another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "camera/remote/sensor_database_sources.h"
#include "common/net/connectivity.h"
#include "geodata/elevation/elevation_services.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/overlays/services/elevation_point_service.h"
#include "map/surface/internet_probe.h"
#include "planning/skyglow/night_light_source.h"
#include "platform/core/app_directories.h"
#include "platform/core/http_client.h"
#include "platform/core/http_requests_in_flight.h"
#include "platform/core/microtask_queue.h"
#include "root/app_shutdown.h"
#include "support/async_test_helpers.h"
#include "support/requests_left_running.h"
#include "support/test_font.h"
#include "support/test_isolation.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"

namespace {

class IsolationListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    orvane::testing::isolateTestFiles();
    requestsBefore_ = orvane::platform::lastHttpRequestSerial();
  }
  // Before the result is printed (see main), so that a request left running
  // shows the test as failed.
  void OnTestEnd(const testing::TestInfo&) override {
    // A microtask a test left queued (a view's teardown, say) runs now, with
    // the test's ports already unfilled, instead of inside the next test.
    orvane::platform::drainMicrotasks();
    orvane::testing::endRequestsLeftRunning(requestsBefore_);
    orvane::testing::forgetPlanningState();
    // The resets' coalesced notifications reach their listeners now, not a
    // listener the next test attaches.
    orvane::platform::drainMicrotasks();
  }

 private:
  std::uint64_t requestsBefore_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  orvane::testing::isolateTestFiles();
  testing::InitGoogleTest(&argc, argv);
  // The web engine shares GL contexts with the application's windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  orvane::platform::initApplicationIdentity();
  orvane::testing::useFixedTestFont();
  // The home map never reaches the tile services or the internet's
  // connectivity checks; map tests point it at their local server.
  orvane::map::tileHostSettings() = orvane::map::withoutTileHosts();
  orvane::map::connectivityChecks() = {};
  orvane::map::elevationServiceHosts() = {.google = "", .gpxz = "", .openTopoData = "", .ign = ""};
  orvane::geodata::elevationServiceDefaults() = {
      .copernicusBase = "", .esriTerrainTile = "", .hgtTileBase = "", .terrariumHost = ""};
  orvane::planning::skyglowServiceDefaults() = {.gibsBase = ""};
  orvane::camera::sensorCsvDefaultUrl().clear();
  // The machine's own connection decides nothing: a test that wants the
  // device offline says so through its own offline test.
  orvane::common::setDeviceOfflineTest([] { return false; });
  // Listed after the result printer, so told of a test's end before it (the
  // end of a test goes to the listeners in reverse order).
  testing::UnitTest::GetInstance()->listeners().Append(new IsolationListener);
  const int failed = RUN_ALL_TESTS();
  // The application's end as the host runs it: requests still in flight are
  // cancelled rather than left to outlive the test.
  orvane::root::appShutdown();
  // A pin placement resolves the camera's ground detached; let the last ones
  // end so that they are not reported as leaks of the test that started them.
  orvane::testing::runLoopUntil([] { return orvane::user_data::cameraGroundResolutionsRunning() == 0; },
                                std::chrono::seconds(5));
  orvane::platform::releaseHttpManager();
  orvane::testing::releaseTestFiles();
  return failed;
}
