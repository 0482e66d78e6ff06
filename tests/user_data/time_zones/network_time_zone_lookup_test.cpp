#include "user_data/time_zones/network_time_zone_lookup.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QUrlQuery>
#include <map>
#include <string>
#include <vector>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "platform/core/preferences.h"
#include "platform/core/qt_zone_rules.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/time_zones/ports.h"

namespace orvane::user_data {
namespace {

using testing::LocalHttpServer;
using testing::runTask;

constexpr const char* kPath = "/maps/api/timezone/json";

// The user's credentials as the credential store keeps them, with the usage
// counted per provider; the Google service is the local server.
class GoogleTimeZoneTest : public ::testing::Test {
 protected:
  GoogleTimeZoneTest()
      : fill_(timeZonesCredentialsPort, [this](TimeZonesCredentialsPort& port) {
          port.loadProviderCredentials = [this]() -> QCoro::Task<> {
            ++loads;
            co_return;
          };
          port.providerEnabledFlag = [this](const std::string& id) { return enabled[id]; };
          port.credentialFor = [this](const std::string& id) { return keys[id]; };
          port.recordProviderUsage = [this](const std::string& id, int count) { usage[id] += count; };
        }) {
    platform::Preferences::instance().setString(kGoogleTimeZoneBaseUrlKey, server.baseUrl() + "/");
  }
  ~GoogleTimeZoneTest() override { platform::Preferences::instance().setString(kGoogleTimeZoneBaseUrlKey, ""); }

  void answer(std::string body, int status = 200) { server.route("GET", kPath, {.status = status, .body = body}); }
  std::optional<std::string> lookup() { return runTask(googleTimeZoneAt(31.5, -0.125)); }
  std::string sentKey(std::size_t request = 0) const {
    return QUrlQuery(QString::fromStdString(server.requests().at(request).query))
        .queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded)
        .toStdString();
  }

  LocalHttpServer server;
  std::map<std::string, bool> enabled;
  std::map<std::string, std::string> keys;
  std::map<std::string, int> usage;
  int loads = 0;

 private:
  testing::ScopedPortFill<TimeZonesCredentialsPort> fill_;
};

TEST_F(GoogleTimeZoneTest, MapsKeyAnswersAndIsChargedPerLookup) {
  enabled["google_maps"] = true;
  keys["google_maps"] = "maps key/+1";
  answer(R"({"status":"OK","timeZoneId":"Africa/Casablanca"})");

  const std::int64_t before = QDateTime::currentSecsSinceEpoch();
  EXPECT_EQ(lookup(), "Africa/Casablanca");
  EXPECT_EQ(lookup(), "Africa/Casablanca");
  const std::int64_t after = QDateTime::currentSecsSinceEpoch();

  EXPECT_EQ(usage["google_maps"], 2);
  EXPECT_EQ(loads, 2) << "waits for the credentials every time";
  ASSERT_EQ(server.requests().size(), 2U);
  const testing::RecordedRequest& request = server.requests().front();
  EXPECT_EQ(request.path, kPath) << "one trailing slash of the setting is dropped";
  const QUrlQuery query(QString::fromStdString(request.query));
  EXPECT_EQ(query.queryItemValue("location", QUrl::FullyDecoded), "31.5,-0.125");
  const std::int64_t timestamp = query.queryItemValue("timestamp").toLongLong();
  EXPECT_GE(timestamp, before);
  EXPECT_LE(timestamp, after);
  EXPECT_EQ(sentKey(), "maps key/+1");
}

TEST_F(GoogleTimeZoneTest, ChoosesTheKeyOfASwitchedOnProvider) {
  answer(R"({"status":"OK","timeZoneId":"Asia/Harbin"})");
  struct Case {
    const char* name;
    bool timeZoneOn;
    std::string timeZoneKey;
    bool mapsOn;
    std::string mapsKey;
    std::optional<std::string> charged;  // none: no request at all
  };
  const std::vector<Case> cases = {
      {"own key first", true, "tz", true, "maps", "google_timezone"},
      {"own key switched off", false, "tz", true, "maps", "google_maps"},
      {"own provider on without a key", true, "", true, "maps", "google_maps"},
      {"both switched off", false, "tz", false, "maps", std::nullopt},
      {"no keys", true, "", true, "", std::nullopt},
  };
  for (const Case& c : cases) {
    enabled = {{"google_timezone", c.timeZoneOn}, {"google_maps", c.mapsOn}};
    keys = {{"google_timezone", c.timeZoneKey}, {"google_maps", c.mapsKey}};
    usage.clear();
    const std::size_t requestsBefore = server.requests().size();
    const std::optional<std::string> zone = lookup();
    if (!c.charged) {
      EXPECT_EQ(zone, std::nullopt) << c.name;
      EXPECT_EQ(server.requests().size(), requestsBefore) << c.name;
      EXPECT_TRUE(usage.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(zone, "Asia/Shanghai") << c.name << ": the historical zone reads as China's one zone";
    EXPECT_EQ(sentKey(requestsBefore), keys[*c.charged]) << c.name;
    EXPECT_EQ(usage, (std::map<std::string, int>{{*c.charged, 1}})) << c.name;
  }
}

TEST_F(GoogleTimeZoneTest, AnythingButANamedOkAnswerIsNoneAndUncharged) {
  enabled["google_maps"] = true;
  keys["google_maps"] = "secret-maps-key-123";
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"service refusal", 200, R"({"status":"REQUEST_DENIED","timeZoneId":"Europe/Paris"})"},
      {"no zone", 200, R"({"status":"ZERO_RESULTS"})"},
      {"empty zone", 200, R"({"status":"OK","timeZoneId":""})"},
      {"zone not text", 200, R"({"status":"OK","timeZoneId":7})"},
      {"not an object", 200, R"(["OK","Europe/Paris"])"},
      {"not JSON", 200, "<html>busy</html>"},
      {"HTTP error", 500, R"({"status":"OK","timeZoneId":"Europe/Paris"})"},
  };
  const testing::LogCapture log;
  for (const Case& c : cases) {
    answer(c.body, c.status);
    EXPECT_EQ(lookup(), std::nullopt) << c.name;
  }
  EXPECT_TRUE(usage.empty());
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("secret-maps"), std::string::npos) << "the user's key leaked into: " << line;
  }
}

TEST_F(GoogleTimeZoneTest, TimeZoneDbAnswersFirst) {
  enabled["google_maps"] = true;
  keys["google_maps"] = "maps";
  answer(R"({"status":"OK","timeZoneId":"Europe/Lisbon"})");
  std::optional<std::string> timeZoneDbAnswer = "Atlantic/Madeira";
  std::vector<std::pair<double, double>> asked;
  const testing::ScopedPortFill<TimeZonesCredentialsPort> withTimeZoneDb(
      timeZonesCredentialsPort, [&](TimeZonesCredentialsPort& port) {
        port.timeZoneDbAt = [&](double latitude, double longitude) -> QCoro::Task<std::optional<std::string>> {
          asked.emplace_back(latitude, longitude);
          co_return timeZoneDbAnswer;
        };
      });

  EXPECT_EQ(runTask(networkTimeZoneAt(32.6, -16.9)), "Atlantic/Madeira");
  EXPECT_EQ(server.requests().size(), 0U);
  timeZoneDbAnswer.reset();
  EXPECT_EQ(runTask(networkTimeZoneAt(38.7, -9.1)), "Europe/Lisbon");
  EXPECT_EQ(server.requests().size(), 1U);
  EXPECT_EQ(asked, (std::vector<std::pair<double, double>>{{32.6, -16.9}, {38.7, -9.1}}));
}

TEST(NetworkTimeZoneLookupTest, WithoutCredentialsNoServiceIsAsked) {
  LocalHttpServer server;
  platform::Preferences::instance().setString(kGoogleTimeZoneBaseUrlKey, server.baseUrl());
  const testing::ScopedPortFill<TimeZonesCredentialsPort> empty(timeZonesCredentialsPort,
                                                                [](TimeZonesCredentialsPort& port) { port = {}; });
  EXPECT_EQ(runTask(networkTimeZoneAt(45.0, 7.0)), std::nullopt);
  EXPECT_TRUE(server.requests().empty());
  platform::Preferences::instance().setString(kGoogleTimeZoneBaseUrlKey, "");
}

TEST(DeepLinkTimeZoneTest, AppliesOnlyAKnownZone) {
  platform::SelectedTimeZone selection{platform::systemZoneRules()};
  const base::ZoneRules& rules = *platform::systemZoneRules();
  selection.applyDisplayZone("Asia/Tokyo", platform::EphemerisTimezoneStatus::mapperUnconfirmed);

  const testing::LogCapture log;
  EXPECT_FALSE(applyDeepLinkTimeZone(std::string("Mars/Olympus_Mons"), selection, rules));
  EXPECT_TRUE(log.contains("deep link timezone \"Mars/Olympus_Mons\" not recognised: ")) << log.lines().size();
  EXPECT_EQ(selection.displayZoneName(), "Asia/Tokyo");

  for (const std::optional<std::string>& nothing : {std::optional<std::string>(), std::optional<std::string>("  ")}) {
    EXPECT_FALSE(applyDeepLinkTimeZone(nothing, selection, rules));
  }
  EXPECT_EQ(selection.displayZoneName(), "Asia/Tokyo");

  EXPECT_TRUE(applyDeepLinkTimeZone(std::string(" Europe/Paris\n"), selection, rules));
  EXPECT_EQ(selection.displayZoneName(), "Europe/Paris");
  EXPECT_EQ(selection.displayZoneStatus(), platform::EphemerisTimezoneStatus::networkConfirmed);
}

TEST(NormaliseZoneNameTest, ChinaReadsAsOneZone) {
  for (const char* merged : {"Asia/Urumqi", "Asia/Kashgar", "Asia/Harbin", "Asia/Chongqing", "Asia/Shanghai"}) {
    EXPECT_EQ(normaliseZoneName(merged), "Asia/Shanghai") << merged;
  }
  EXPECT_EQ(normaliseZoneName("Asia/Hong_Kong"), "Asia/Hong_Kong");
}

}  // namespace
}  // namespace orvane::user_data
