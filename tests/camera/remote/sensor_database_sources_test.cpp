/*
 * Checks how camera sensor sizes are loaded from two web sources, a CSV file and a backend table,
 * with a local HTTP server in their place. A test routes an answer, runs the fetch task to its end
 * and looks at the list it gives, and where it matters at the requests the server recorded. The
 * two sources fail differently: without an answer or a copy the CSV fetch throws, while the
 * backend fetch gives an empty list. The last test runs both through the same steps to show that a
 * stored copy survives a broken answer.
 */
#include "camera/remote/sensor_database_sources.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/net/card_cache_test_support.h"
#include "common/net/card_response_cache.h"
#include "common/net/network_log.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// Of the five rows two are new to builtIn(): row 2 and row 5. Row 4 has too few fields to be a
// body, and the quoted name in row 5 holds a comma that must not split it.
constexpr const char* kCsv =
    "id,CameraMaker,CameraModel,SensorDescription,SensorWidth(mm),SensorHeight(mm),SensorWidth(pixels),"
    "SensorHeight(pixels),Crop,Diagonal,Area,Year,Source,Notes\n"
    "1, canon , eos r5 ,FF,35.9,23.9,8192,5464,1,43,858,2020,dp,\n"  // the built-in body, other case and spaces
    "2,Pentax,K-x,APS-C,23.6,15.8,4288,2848,1.5,28,373,2009,dp,\n"
    "3,Pentax,K-x,APS-C,23.4,15.6,4288,2848,1.5,28,373,2009,dp,\n"   // a repeat of the CSV's own
    "4,Broken\n"
    "5,Kodak,\"DCS Pro, 14n\",FF,36,24,4500,3000,1,43,864,2003,dp,\n";

SensorSpecList builtIn() {
  return dedupeSensors({{"EOS R5", "Canon", 36, 24, 45.0}, {"A7 IV", "Sony", 35.9, 23.9, 33.0}});
}

class SensorDatabaseSourcesTest : public ::testing::Test {
 protected:
  // Preferences are one instance for the whole process, while gtest makes a new fixture, and so a
  // new server, for each test. The address is therefore written again before each one.
  void SetUp() override {
    platform::Preferences::instance().setString(kSensorCsvUrlKey, server.url("/sensor_database_detailed.csv"));
  }
  LocalHttpServer server;
};

TEST_F(SensorDatabaseSourcesTest, TheCsvCompletesTheBuiltInListAndIsCachedForThirtyDays) {
  server.route("GET", "/sensor_database_detailed.csv", {.body = kCsv});
  const SensorSpecList specs = runTask(fetchCsvSensors(builtIn()));
  // Two built-in bodies, then the two new ones of the CSV in the order of their rows.
  ASSERT_EQ(specs->size(), 4u);
  EXPECT_EQ((*specs)[0], (SensorSpec{"EOS R5", "Canon", 36, 24, 45.0})) << "the built-in body stays";
  EXPECT_EQ((*specs)[1].name, "A7 IV");
  // Megapixels come from the pixel columns: 4288 x 2848 is 12,212,224 pixels, about 12.2. The
  // width 23.6 tells this row from its repeat, which has 23.4.
  EXPECT_EQ((*specs)[2], (SensorSpec{"K-x", "Pentax", 23.6, 15.8, 4288.0 * 2848 / 1e6})) << "the first of the CSV's own";
  EXPECT_EQ((*specs)[3].name, "DCS Pro, 14n");

  runTask(fetchCsvSensors(builtIn()));
  EXPECT_EQ(server.requestCount("/sensor_database_detailed.csv"), 1u) << "the second read comes from the cache";
}

TEST_F(SensorDatabaseSourcesTest, ACsvWithoutBodiesGivesTheBuiltInList) {
  server.route("GET", "/sensor_database_detailed.csv", {.body = "header only\n\n"});
  // Both sides are dereferenced, so the contents are compared and not the pointers.
  EXPECT_EQ(*runTask(fetchCsvSensors(builtIn())), *builtIn());
}

TEST_F(SensorDatabaseSourcesTest, NoCsvAndNoCopyIsAnErrorNamingTheAddress) {
  server.route("GET", "/sensor_database_detailed.csv", {.status = 503, .body = "busy"});
  // Caught by hand because the text matters: it has to name the source with its address and carry
  // the HTTP status.
  try {
    runTask(fetchCsvSensors(builtIn()));
    ADD_FAILURE() << "expected a failure";
  } catch (const std::runtime_error& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("sensor-size CSV " + server.url("/sensor_database_detailed.csv")), std::string::npos) << text;
    EXPECT_NE(text.find("503"), std::string::npos) << text;
  }
}

TEST_F(SensorDatabaseSourcesTest, TheBackendTableIsEmptyWhenNoBackendIsConfiguredOrItFails) {
  EXPECT_TRUE(runTask(fetchBackendSensors(false)).empty()) << "no backend address";
  // With false the fetch sends nothing, so the single request counted further down belongs to the
  // call with true.
  EXPECT_EQ(server.requests().size(), 0u);

  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, server.url("/parse/"));
  prefs.setString(common::kBackendApplicationIdKey, "app");
  prefs.setString(common::kBackendRestKeyKey, "rest");
  // Valid JSON of the wrong shape: the object has its "results" field, but with a string where the
  // list belongs.
  server.route("GET", "/parse/classes/CameraDatabase", {.body = R"({"results": "not a list"})"});
  EXPECT_TRUE(runTask(fetchBackendSensors(true)).empty());
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().front();
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app");
  EXPECT_EQ(request.header("X-Parse-REST-API-Key"), "rest");
  // Decoded, the query asks for where={"enabled":true}, order=maker,model and the keys maker,
  // model, widthMm, heightMm and megapixels, as a first page of up to 1000 rows from row 0.
  EXPECT_EQ(request.query,
            "where=%7B%22enabled%22%3Atrue%7D&order=maker%2Cmodel&keys=maker%2Cmodel%2CwidthMm%2CheightMm%2Cmegapixels"
            "&limit=1000&skip=0");

  server.route("GET", "/parse/classes/CameraDatabase", {.body = "[1, 2]"});
  EXPECT_TRUE(runTask(fetchBackendSensors(true)).empty()) << "an answer that is no JSON object";
  server.route("GET", "/parse/classes/CameraDatabase", {.status = 500});
  EXPECT_TRUE(runTask(fetchBackendSensors(true)).empty()) << "no body and no usable copy";
}

// An answer that does not read never replaces the stored copy: once the copy
// is too old to serve unasked, it stands in for the broken answer and stays
// stored as it was.
TEST_F(SensorDatabaseSourcesTest, AnUnreadableAnswerLeavesTheStoredCopyInItsPlace) {
  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, server.url("/parse/"));
  prefs.setString(common::kBackendApplicationIdKey, "app");
  prefs.setString(common::kBackendRestKeyKey, "rest");
  // Reduces both sources to plain name lists, so the loop can compare them alike although the two
  // fetches return different types.
  const auto names = [](const std::vector<SensorSpec>& specs) {
    std::vector<std::string> out;
    for (const SensorSpec& sensor : specs) out.push_back(sensor.name);
    return out;
  };
  const std::string page =
      R"({"results": [{"maker": "Nikon", "model": "Z 8", "widthMm": 35.9, "heightMm": 23.9, "megapixels": 45.7}]})";
  const struct {
    const char* name;
    const char* path;
    const char* kind;
    std::string good;
    // Answers that hold no usable table: for the CSV its header line alone, an HTML page and an
    // empty body; for the backend the first half of the JSON, an HTML page and an empty body.
    std::vector<std::string> broken;
    std::function<std::vector<std::string>()> fetch;
  } sources[] = {
      {"sensor-size CSV", "/sensor_database_detailed.csv", "cameras", kCsv,
       {std::string(kCsv).substr(0, std::string(kCsv).find('\n') + 1), "<html>\n<body>Bad gateway</body>\n</html>\n",
        ""},
       [&] { return names(*runTask(fetchCsvSensors(builtIn()))); }},
      {"backend camera table", "/parse/classes/CameraDatabase", "cameras_parse", page,
       {page.substr(0, page.size() / 2), "<html>Bad gateway</html>", ""},
       [&] { return names(runTask(fetchBackendSensors(true))); }},
  };
  for (const auto& source : sources) {
    for (const std::string& broken : source.broken) {
      SCOPED_TRACE(std::string(source.name) + ": " + broken);
      // Each round begins with a good answer. The copy left by the round before is 31 days old, so
      // this fetch asks the server again and stores a fresh one.
      server.route("GET", source.path, {.body = source.good});
      const std::vector<std::string> fresh = source.fetch();
      ASSERT_FALSE(fresh.empty());
      // The copy is filed under the full address with its query, so the address is rebuilt from
      // the request the server really received.
      const orvane::testing::RecordedRequest& request = server.requests().back();
      const std::string url = server.url(request.path + (request.query.empty() ? "" : "?" + request.query));
      auto stored = orvane::testing::storedCardEntry(source.kind, url);
      ASSERT_TRUE(stored);
      // Older than any copy serves without a request (30 days for the CSV).
      stored->fetchedAt = base::DateTime::now() - base::Duration::days(31);
      // Goes under the same file name, so the aged entry takes the place of the fresh one.
      ASSERT_TRUE(common::writeCardCacheEntry(
          *common::cardCacheDirectory(source.kind) / common::cardCacheFileName(url), *stored));
      // Read back after writing, so the time compared at the end has been through the store just
      // like the one it is compared with.
      const auto kept = orvane::testing::storedCardEntry(source.kind, url);
      ASSERT_TRUE(kept);

      server.route("GET", source.path, {.body = broken});
      const std::size_t asked = server.requests().size();
      EXPECT_EQ(source.fetch(), fresh);
      // Exactly one more request: the broken answer was really fetched, and the equal list above
      // did not come from a copy served unasked.
      EXPECT_EQ(server.requests().size(), asked + 1);
      const auto after = orvane::testing::storedCardEntry(source.kind, url);
      ASSERT_TRUE(after);
      EXPECT_EQ(after->body, source.good);
      // The failed attempt must not make the copy look younger, or the next fetch could serve it
      // without asking.
      EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
    }
  }
}

}  // namespace
}  // namespace orvane::camera
