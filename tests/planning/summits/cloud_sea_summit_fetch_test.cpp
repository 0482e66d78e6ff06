/*
 * Tests how the list of summits is fetched from the backend, read and stored, with a local HTTP
 * server in the backend's place. As each request is answered from the fixture's status and body, a
 * test sets these and then fetches, forced when the store must not answer first. Faults never
 * reach the caller as exceptions: the result is the last good list if one is stored, and an empty
 * list if not. A readable listing without summits is no fault and replaces the stored one.
 */
#include "planning/summits/cloud_sea_summit_fetch.h"

#include <QUuid>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/net/card_cache_test_support.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// The id doubles as the English name. Only the latitude varies, as it decides whether the object
// is accepted.
nlohmann::json summitObject(const char* id, double latitude) {
  return {{"mountainId", id}, {"nameEn", id},        {"countryEn", "China"}, {"regionEn", "Anhui"},
          {"lat", latitude},  {"lng", 118.16},       {"viewElevationM", 1800}};
}

class CloudSeaSummitFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh address each test: no cache entry of another test answers.
    prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // The preference outlives the test, so TearDown removes it.
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.url(prefix));
    server.route("GET", prefix + "/classes/CloudSeaMountain", [this](const orvane::testing::RecordedRequest& request) {
      queries.push_back(request.query);
      return LocalHttpServer::Response{.status = status, .body = status == 200 ? body : std::string()};
    });
  }
  void TearDown() override { platform::Preferences::instance().remove(common::kBackendEndpointKey); }

  LocalHttpServer server;
  std::string prefix;
  // Latitude 91 is off the globe, so "bad" must be dropped. "b" stands before "a" to show that the
  // reply's order is kept and not sorted by name.
  std::string body = nlohmann::json{{"results", {summitObject("b", 30), summitObject("bad", 91), summitObject("a", 31)}}}.dump();
  int status = 200;
  std::vector<std::string> queries;
};

TEST_F(CloudSeaSummitFetchTest, ListsTheEnabledSummitsInTheBackendsOrderAndKeepsThemAWeek) {
  const std::vector<CloudSeaSummit> summits = runTask(fetchCloudSeaSummits(false));
  ASSERT_EQ(queries.size(), 1u);
  // Decoded, the filter reads {"enabled":true} and the order is countryEn, sortOrder, nameEn.
  // Sorting is thus left to the backend.
  EXPECT_EQ(queries[0],
            "where=%7B%22enabled%22%3Atrue%7D&order=countryEn%2CsortOrder%2CnameEn&limit=1000"
            "&keys=mountainId%2CnameEn%2CnameZh%2CcountryEn%2CcountryZh%2CregionEn%2CregionZh%2Clat%2Clng%2CviewElevationM");
  ASSERT_EQ(summits.size(), 2u) << "the summit off the globe is dropped";
  EXPECT_EQ(summits[0].id, "b");
  EXPECT_EQ(summits[1].id, "a");

  EXPECT_EQ(runTask(fetchCloudSeaSummits(false)).size(), 2u);
  EXPECT_EQ(queries.size(), 1u) << "the stored list serves without a request";
  // The changed body can only be seen by a new request, so getting "c" proves that the forced
  // fetch did not use the store.
  body = nlohmann::json{{"results", {summitObject("c", 1)}}}.dump();
  const std::vector<CloudSeaSummit> forced = runTask(fetchCloudSeaSummits(true));
  EXPECT_EQ(queries.size(), 2u);
  ASSERT_EQ(forced.size(), 1u);
  EXPECT_EQ(forced[0].id, "c");
}

// Nothing is stored at this address, so each fault shows as an empty list. None of the three may
// be stored as an answer.
TEST_F(CloudSeaSummitFetchTest, AFailureOrAnotherShapeGivesNoSummits) {
  status = 404;
  EXPECT_TRUE(runTask(fetchCloudSeaSummits(true)).empty());
  status = 200;
  body = R"({"results":"none"})";
  EXPECT_TRUE(runTask(fetchCloudSeaSummits(true)).empty());
  body = "<html>";
  EXPECT_TRUE(runTask(fetchCloudSeaSummits(true)).empty());
  // One request for each forced fetch: a failure is not tried again within the same call.
  EXPECT_EQ(queries.size(), 3u);
}

// A listing that gives no summit for a fault never costs the last good list:
// the stored list stands in for it, and stays stored as it was.
TEST_F(CloudSeaSummitFetchTest, AnUnreadableListingLeavesTheLastGoodListInItsPlace) {
  const std::string good = body;
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"an error page served with 200", "<html><body>Bad gateway</body></html>"},
      {"an empty body", ""},
      {"results of another shape", R"({"results":"none"})"},
      {"only objects that do not read", nlohmann::json{{"results", {summitObject("bad", 91)}}}.dump()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    body = good;
    // Puts the good list back before every case and confirms that it was read, so the entry taken
    // next is known to be good.
    ASSERT_EQ(runTask(fetchCloudSeaSummits(true)).size(), 2u);
    const auto kept = orvane::testing::storedCardEntry(kCloudSeaSummitsCacheKind, cloudSeaSummitsUrl());
    ASSERT_TRUE(kept);

    body = c.body;
    const std::vector<CloudSeaSummit> summits = runTask(fetchCloudSeaSummits(true));
    // Two summits and not three, because the stored body still holds "bad" and is filtered again
    // when it is read.
    ASSERT_EQ(summits.size(), 2u) << "the stored list stands in";
    EXPECT_EQ(summits[0].id, "b");
    const auto after = orvane::testing::storedCardEntry(kCloudSeaSummitsCacheKind, cloudSeaSummitsUrl());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, good);
    // The time must stay as well. Renewing it would make the old list count as fresh and put off
    // the next request.
    EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
  }
  // A listing that reads, if with no summit, is an answer.
  body = R"({"results":[]})";
  // This differs from the case where all objects are dropped: there results had an entry that did
  // not read, here it is truly empty, so the good list gives way.
  EXPECT_TRUE(runTask(fetchCloudSeaSummits(true)).empty());
  EXPECT_EQ(orvane::testing::storedCardEntry(kCloudSeaSummitsCacheKind, cloudSeaSummitsUrl()).value().body, body);
}

}  // namespace
}  // namespace orvane::planning
