#include "user_data/time_zones/time_zone_db_client.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <map>
#include <string>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/time_zones/network_time_zone_lookup.h"
#include "user_data/time_zones/ports.h"

namespace orvane::user_data {
namespace {

using testing::LocalHttpServer;
using testing::runTask;

constexpr const char* kPath = "/v2.1/get-time-zone";

// TimeZoneDB is the local server; the credentials are the store's as the
// port hands them out, with the uses counted per provider.
class TimeZoneDbClientTest : public ::testing::Test {
 protected:
  TimeZoneDbClientTest()
      : fill_(timeZonesCredentialsPort, [this](TimeZonesCredentialsPort& port) {
          port.loadProviderCredentials = []() -> QCoro::Task<> { co_return; };
          port.providerEnabledFlag = [this](const std::string& id) { return enabled[id]; };
          port.credentialFor = [this](const std::string& id) { return keys[id]; };
          port.recordProviderUsage = [this](const std::string& id, int count) { usage[id] += count; };
          port.timeZoneDbAt = [](double lat, double lng) { return fetchTimeZoneDbZone(lat, lng); };
        }) {
    platform::Preferences::instance().setString(kTimeZoneDbBaseUrlKey, server.baseUrl() + "/");
    enabled["timezonedb"] = true;
    keys["timezonedb"] = "tzdb key&1";
  }
  ~TimeZoneDbClientTest() override { platform::Preferences::instance().setString(kTimeZoneDbBaseUrlKey, ""); }

  void answer(std::string body, int status = 200) { server.route("GET", kPath, {.status = status, .body = body}); }
  std::optional<std::string> lookup(double lat = 47.1, double lng = -122.25) {
    return runTask(fetchTimeZoneDbZone(lat, lng));
  }

  LocalHttpServer server;
  std::map<std::string, bool> enabled;
  std::map<std::string, std::string> keys;
  std::map<std::string, int> usage;

 private:
  testing::ScopedPortFill<TimeZonesCredentialsPort> fill_;
};

TEST_F(TimeZoneDbClientTest, AsksByPositionWithTheUsersKeyAndCountsTheAnswer) {
  answer(R"({"status":"OK","message":"","zoneName":"America/Los_Angeles","gmtOffset":-28800})");
  EXPECT_EQ(lookup(), "America/Los_Angeles");
  EXPECT_EQ(usage["timezonedb"], 1);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, kPath);
  // The parameters in their order, the coordinates with seven decimals.
  const QUrlQuery query(QString::fromStdString(server.requests()[0].query));
  const auto items = query.queryItems(QUrl::FullyDecoded);
  ASSERT_EQ(items.size(), 5);
  const std::vector<std::pair<QString, QString>> expected{{"key", "tzdb key&1"}, {"format", "json"}, {"by", "position"},
                                                          {"lat", "47.1000000"}, {"lng", "-122.2500000"}};
  for (int i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].first, expected[i].first);
    EXPECT_EQ(items[i].second, expected[i].second);
  }
  // The network lookup asks TimeZoneDB first.
  EXPECT_EQ(runTask(networkTimeZoneAt(47.1, -122.25)), "America/Los_Angeles");
}

TEST_F(TimeZoneDbClientTest, HistoricChinaZonesComeBackAsShanghai) {
  answer(R"({"status":"OK","zoneName":"Asia/Harbin"})");
  EXPECT_EQ(lookup(45.75, 126.65), "Asia/Shanghai");
  answer(R"({"status":"OK","zoneName":"Asia/Tokyo"})");
  EXPECT_EQ(lookup(35.7, 139.7), "Asia/Tokyo");
}

TEST_F(TimeZoneDbClientTest, NoKeyNoSwitchOrAnUnusableAnswerGivesNoneAndCountsNothing) {
  enabled["timezonedb"] = false;
  EXPECT_EQ(lookup(), std::nullopt);
  EXPECT_TRUE(server.requests().empty()) << "a key that is switched off sends nothing";
  enabled["timezonedb"] = true;
  keys["timezonedb"] = "";
  EXPECT_EQ(lookup(), std::nullopt);
  EXPECT_TRUE(server.requests().empty());
  keys["timezonedb"] = "k";
  for (const auto& [body, status] : std::vector<std::pair<std::string, int>>{
           {R"({"status":"FAILED","message":"Invalid API key.","zoneName":"Europe/Paris"})", 200},
           {R"({"status":"OK","zoneName":""})", 200},
           {R"({"status":"OK"})", 200},
           {R"({"status":"OK","zoneName":7})", 200},
           {"not json", 200},
           {R"({"status":"OK","zoneName":"Europe/Paris"})", 429}}) {
    SCOPED_TRACE(body);
    answer(body, status);
    EXPECT_EQ(lookup(), std::nullopt);
  }
  EXPECT_EQ(usage["timezonedb"], 0);
}

TEST(TimeZoneDbReply, ReadsOnlyAnOkAnswerWithAZoneName) {
  EXPECT_EQ(timeZoneDbZoneName(R"({"status":"OK","zoneName":"Europe/Oslo"})"), "Europe/Oslo");
  for (const char* body : {"", "[]", "null", "{", R"({"status":"ok","zoneName":"Europe/Oslo"})",
                           R"({"status":1,"zoneName":"Europe/Oslo"})", R"({"zoneName":"Europe/Oslo"})"}) {
    EXPECT_EQ(timeZoneDbZoneName(body), std::nullopt) << body;
  }
}

}  // namespace
}  // namespace orvane::user_data
