#include "camera/remote/sensor_database_sources.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/net/network_log.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

constexpr const char* kCsv =
    "id,CameraMaker,CameraModel,SensorDescription,SensorWidth(mm),SensorHeight(mm),SensorWidth(pixels),"
    "SensorHeight(pixels),Crop,Diagonal,Area,Year,Source,Notes\n"
    "1, canon , eos r5 ,FF,35.9,23.9,8192,5464,1,43,858,2020,dp,\n"  // the built-in body, other case and spaces
    "2,Pentax,K-x,APS-C,23.6,15.8,4288,2848,1.5,28,373,2009,dp,\n"
    "3,Pentax,K-x,APS-C,23.4,15.6,4288,2848,1.5,28,373,2009,dp,\n"   // a repeat of the CSV's own
    "4,Broken\n"
    "5,Kodak,\"DCS Pro, 14n\",FF,36,24,4500,3000,1,43,864,2003,dp,\n";

SensorSpecList builtIn() {
  return dedupeSensorSpecs({{"EOS R5", "Canon", 36, 24, 45.0}, {"A7 IV", "Sony", 35.9, 23.9, 33.0}});
}

class SensorDatabaseSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setString(kSensorCsvUrlKey, server.url("/sensor_database_detailed.csv"));
  }
  LocalHttpServer server;
};

TEST_F(SensorDatabaseSourcesTest, TheCsvCompletesTheBuiltInListAndIsCachedForThirtyDays) {
  server.route("GET", "/sensor_database_detailed.csv", {.body = kCsv});
  const SensorSpecList specs = runTask(fetchSensorSizeCsvDatabase(builtIn()));
  ASSERT_EQ(specs->size(), 4u);
  EXPECT_EQ((*specs)[0], (SensorSpec{"EOS R5", "Canon", 36, 24, 45.0})) << "the built-in body stays";
  EXPECT_EQ((*specs)[1].name, "A7 IV");
  EXPECT_EQ((*specs)[2], (SensorSpec{"K-x", "Pentax", 23.6, 15.8, 4288.0 * 2848 / 1e6})) << "the first of the CSV's own";
  EXPECT_EQ((*specs)[3].name, "DCS Pro, 14n");

  runTask(fetchSensorSizeCsvDatabase(builtIn()));
  EXPECT_EQ(server.requestCount("/sensor_database_detailed.csv"), 1u) << "the second read comes from the cache";
}

TEST_F(SensorDatabaseSourcesTest, ACsvWithoutBodiesGivesTheBuiltInList) {
  server.route("GET", "/sensor_database_detailed.csv", {.body = "header only\n\n"});
  EXPECT_EQ(*runTask(fetchSensorSizeCsvDatabase(builtIn())), *builtIn());
}

TEST_F(SensorDatabaseSourcesTest, NoCsvAndNoCopyIsAnErrorNamingTheAddress) {
  server.route("GET", "/sensor_database_detailed.csv", {.status = 503, .body = "busy"});
  try {
    runTask(fetchSensorSizeCsvDatabase(builtIn()));
    ADD_FAILURE() << "expected a failure";
  } catch (const std::runtime_error& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("sensor-size CSV " + server.url("/sensor_database_detailed.csv")), std::string::npos) << text;
    EXPECT_NE(text.find("503"), std::string::npos) << text;
  }
}

TEST_F(SensorDatabaseSourcesTest, TheBackendTableIsEmptyWhenNoBackendIsConfiguredOrItFails) {
  EXPECT_TRUE(runTask(fetchServerCameraDatabase(false)).empty()) << "no backend address";
  EXPECT_EQ(server.requests().size(), 0u);

  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, server.url("/parse/"));
  prefs.setString(common::kBackendApplicationIdKey, "app");
  prefs.setString(common::kBackendRestKeyKey, "rest");
  server.route("GET", "/parse/classes/CameraDatabase", {.body = R"({"results": "not a list"})"});
  EXPECT_TRUE(runTask(fetchServerCameraDatabase(true)).empty());
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().front();
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app");
  EXPECT_EQ(request.header("X-Parse-REST-API-Key"), "rest");
  EXPECT_EQ(request.query,
            "where=%7B%22enabled%22%3Atrue%7D&order=maker%2Cmodel&keys=maker%2Cmodel%2CwidthMm%2CheightMm%2Cmegapixels"
            "&limit=1000&skip=0");

  server.route("GET", "/parse/classes/CameraDatabase", {.body = "[1, 2]"});
  EXPECT_TRUE(runTask(fetchServerCameraDatabase(true)).empty()) << "an answer that is no JSON object";
  server.route("GET", "/parse/classes/CameraDatabase", {.status = 500});
  EXPECT_TRUE(runTask(fetchServerCameraDatabase(true)).empty()) << "no body and no usable copy";
}

}  // namespace
}  // namespace orvane::camera
