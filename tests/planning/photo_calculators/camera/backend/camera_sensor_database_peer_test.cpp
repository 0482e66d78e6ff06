/*
 * Runs the camera database against a backend peer and a local CSV server, to pin which source wins
 * and how often the network is asked. The tests write table rows through addRows, load the
 * database and check the merged list, where backend rows come before the built-in bodies and
 * replace those with the same key. Backend traffic is read from the network log, CSV traffic from
 * the server's own request count. The database is one shared instance, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "camera/remote/sensor_database_sources.h"
#include "common/net/network_log.h"
#include "planning/photo_calculators/camera/camera_sensor_database.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// The backend's camera table, filled through the master key in batches.
class CameraSensorDatabasePeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    database.resetForTesting();
    platform::Preferences::instance().setString(camera::kSensorCsvUrlKey, csvServer.url("/sensors.csv"));
    // The CSV has one body to offer in both tests, so a list without it shows that the CSV was not
    // used, not that it was empty.
    csvServer.route("GET", "/sensors.csv",
                    {.body = "header\n1,Kodak,DCS 14n,FF,36,24,4500,3000,1,43,864,2003,dp,\n"});
  }
  void TearDown() override { database.resetForTesting(); }

  void addRows(const std::vector<json>& rows) {
    const platform::HttpHeaders master{{"X-Parse-Application-Id", peer().applicationId()},
                                       {"X-Parse-Master-Key", peer().masterKey()},
                                       {"Content-Type", "application/json"}};
    // At most 100 operations go into one batch; 1002 rows make eleven requests, the last with two
    // rows.
    for (std::size_t start = 0; start < rows.size(); start += 100) {
      json requests = json::array();
      for (std::size_t i = start; i < std::min(rows.size(), start + 100); ++i) {
        requests.push_back({{"method", "POST"}, {"path", "/parse/classes/CameraDatabase"}, {"body", rows[i]}});
      }
      const platform::HttpResponse answer = runTask(platform::HttpClient().post(
          peer().baseUrl() + "/batch", json{{"requests", requests}}.dump(), master));
      ASSERT_TRUE(answer.ok()) << answer.status << " " << answer.body;
      // A Parse batch can succeed as a whole while single operations in it fail and are reported
      // in the body, so the status alone would miss rows that were not stored.
      ASSERT_EQ(answer.body.find("\"error\""), std::string::npos) << answer.body.substr(0, 400);
    }
  }

  static json row(std::string maker, std::string model, json width, json height, json megapixels, bool enabled = true) {
    return {{"maker", std::move(maker)}, {"model", std::move(model)}, {"widthMm", std::move(width)},
            {"heightMm", std::move(height)}, {"megapixels", std::move(megapixels)}, {"enabled", enabled}};
  }

  // Pages answered from the cache do not count. Callers compare two readings, so entries logged
  // before the load under test do not matter.
  static std::size_t backendRequests() {
    std::size_t count = 0;
    for (const auto& entry : common::networkLog().networkLogEntriesFor(std::set<std::string>{"cameras_parse"})) {
      if (entry.fromNetwork) ++count;
    }
    return count;
  }

  CameraSensorDatabase& database = CameraSensorDatabase::instance();
  LocalHttpServer csvServer;
};

TEST_F(CameraSensorDatabasePeerTest, BackendRowsComeFirstAndFullPagesAreFollowed) {
  // 1001 of these rows are enabled. The first page takes 1000 of them and is full, so a second
  // request fetches the last one; without the row that has no maker, 1000 backend bodies remain.
  std::vector<json> rows;
  for (int i = 0; i < 998; ++i) rows.push_back(row("Maker", "Model " + std::to_string(1000 + i), 36, 24, 24));
  rows.push_back(row(" sony ", " a7 iv ", 35.0, 23.0, 0));  // the built-in body, other sizes
  rows.push_back(row("Zeiss", "ZX1", 35.9, 23.9, 37.4));
  rows.push_back(row("", "No maker", 36, 24, 24));                     // skipped
  rows.push_back(row("Leica", "Hidden", 36, 24, 24, /*enabled=*/false));  // not asked for
  addRows(rows);

  const std::size_t before = backendRequests();
  const SensorSpecList specs = runTask(database.load());
  EXPECT_EQ(backendRequests() - before, 2u) << "1000 rows on the first page, so a second is asked";
  ASSERT_EQ(specs->size(), 999u + 1 + 219) << "999 backend bodies, the Sony one, 219 other built-in bodies";
  const auto at = [&](const std::string& key) {
    return std::find_if(specs->begin(), specs->end(), [&](const auto& spec) { return spec.key() == key; });
  };
  ASSERT_NE(at("sony|a7 iv"), specs->end());
  // Trimming and lower case make " sony " and " a7 iv " meet the built-in Sony A7 IV under one
  // key. The backend's spelling is kept, and its 0 megapixels become an unknown value.
  EXPECT_EQ(*at("sony|a7 iv"), (common::SensorSpec{"a7 iv", "sony", 35.0, 23.0, std::nullopt}))
      << "the backend's sizes replace the built-in ones";
  EXPECT_LT(at("sony|a7 iv"), at("sony|a1")) << "backend rows first";
  EXPECT_EQ(at("zeiss|zx1")->megapixels, 37.4);
  EXPECT_EQ(at("leica|hidden"), specs->end());
  EXPECT_EQ(at("kodak|dcs 14n"), specs->end()) << "with backend rows the CSV is not read";
  EXPECT_EQ(csvServer.requestCount("/sensors.csv"), 0u);

  // The reset drops the loaded list but not the cached pages, so this load has to go back to them.
  database.resetForTesting();
  runTask(database.load());
  EXPECT_EQ(backendRequests() - before, 2u) << "an unforced load within a day reads the cached pages";
  runTask(database.load(true));
  EXPECT_EQ(backendRequests() - before, 4u) << "a forced load asks again";
}

TEST_F(CameraSensorDatabasePeerTest, AnEmptyBackendTableLeadsToTheCsv) {
  addRows({row("Leica", "Hidden", 36, 24, 24, /*enabled=*/false)});
  const SensorSpecList specs = runTask(database.load());
  ASSERT_EQ(specs->size(), 221u);
  // The megapixels come from the pixel columns: 4500 × 3000 is 13.5 million. Unlike backend rows,
  // the CSV body stands after the 220 built-in ones.
  EXPECT_EQ(specs->back(), (common::SensorSpec{"DCS 14n", "Kodak", 36, 24, 13.5}));
  EXPECT_EQ(csvServer.requestCount("/sensors.csv"), 1u);
}

}  // namespace
}  // namespace orvane::planning
