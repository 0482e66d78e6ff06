/*
 * Pins how the camera database loads from the CSV when the backend cannot be reached, and what it
 * answers before, during and after a load. currentSpecs falls back to the built-in list, while
 * specs stays null until a load has succeeded. The tests change the route on a local server
 * between loads and count its requests to tell a fresh read from an answer out of memory.
 */
#include "planning/photo_calculators/camera/camera_sensor_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "camera/remote/sensor_database_sources.h"
#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

constexpr const char* kPath = "/sensor_database_detailed.csv";
constexpr const char* kHeader =
    "id,CameraMaker,CameraModel,SensorDescription,SensorWidth(mm),SensorHeight(mm),SensorWidth(pixels),"
    "SensorHeight(pixels),Crop,Diagonal,Area,Year,Source,Notes\n";

class CameraSensorDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database.resetForTesting();
    auto& prefs = platform::Preferences::instance();
    // A backend that refuses every connection: the database takes the CSV.
    prefs.setString(common::kBackendEndpointKey, "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
    prefs.setString(camera::kSensorCsvUrlKey, server.url(kPath));
  }
  void TearDown() override { database.resetForTesting(); }

  CameraSensorDatabase& database = CameraSensorDatabase::instance();
  LocalHttpServer server;
};

TEST_F(CameraSensorDatabaseTest, BeforeAnyLoadAndWithNoSourceTheBuiltInListStands) {
  EXPECT_EQ(database.currentSpecs()->size(), 220u);
  EXPECT_EQ(database.currentSpecs(), builtInSensorSpecs());
  server.route("GET", kPath, {.status = 404});
  const SensorSpecList specs = runTask(database.load());
  EXPECT_EQ(specs, builtInSensorSpecs());
  EXPECT_EQ(database.specs(), nullptr) << "a failed first load leaves nothing loaded";
  EXPECT_FALSE(database.loading());

  // The row fills all 14 columns of the header; its trailing comma leaves Notes empty.
  server.route("GET", kPath, {.body = std::string(kHeader) + "1,Kodak,DCS 14n,FF,36,24,4500,3000,1,43,864,2003,dp,\n"});
  const SensorSpecList loaded = runTask(database.load());
  ASSERT_EQ(loaded->size(), 221u) << "the next load tries again";
  EXPECT_EQ(loaded->back().name, "DCS 14n");
  EXPECT_EQ(database.specs(), loaded);
  EXPECT_EQ(runTask(database.load()), loaded) << "an unforced load returns the loaded list";
  // One request got the 404 and one the CSV; the third load made none.
  EXPECT_EQ(server.requestCount(kPath), 2u);
}

TEST_F(CameraSensorDatabaseTest, ACsvWithoutBodiesCountsAsLoaded) {
  server.route("GET", kPath, {.body = kHeader});
  // Contents are compared here, not list objects: a header without rows adds nothing to the
  // built-in bodies, yet the load succeeds and later loads do not ask again.
  EXPECT_EQ(*runTask(database.load()), *builtInSensorSpecs());
  ASSERT_NE(database.specs(), nullptr);
  EXPECT_NE(runTask(database.load()), nullptr);
  ASSERT_NE(database.specs(), nullptr) << "answering from the loaded list keeps it";
  runTask(database.load());
  EXPECT_EQ(server.requestCount(kPath), 1u);
}

TEST_F(CameraSensorDatabaseTest, ALoadWhileAnotherRunsReturnsAtOnceAndStartsNothing) {
  server.route("GET", kPath,
               {.body = std::string(kHeader) + "1,Kodak,DCS 14n,FF,36,24,4500,3000,1,43,864,2003,dp,\n",
                .delay = std::chrono::milliseconds(200)});
  // The task is already running before anyone waits for it, so loading() is true at once. The 200
  // ms delay keeps it in flight while the second load is made.
  auto first = database.load();
  EXPECT_TRUE(database.loading());
  EXPECT_EQ(runTask(database.load(true)), builtInSensorSpecs()) << "forced, still the current list at once";
  EXPECT_EQ(runTask(std::move(first))->size(), 221u);
  EXPECT_FALSE(database.loading());
  EXPECT_EQ(server.requestCount(kPath), 1u);
}

}  // namespace
}  // namespace orvane::planning
