/*
 * Stores five summits in the backend peer, one finished POST after another, and only then reads
 * them back through fetchCloudSeaSummits. Query, order and parsing are thus checked together on
 * objects the peer holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "planning/summits/cloud_sea_summit_fetch.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The card's summit list from the backend peer: only enabled summits, by
// country, sort order and name.
class CloudSeaSummitsPeerTest : public testing::BackendPeerTest {
 protected:
  void store(json object) {
    const platform::HttpHeaders master{{"X-Parse-Application-Id", peer().applicationId()},
                                       {"X-Parse-Master-Key", peer().masterKey()},
                                       {"Content-Type", "application/json"}};
    const platform::HttpResponse reply =
        runTask(platform::HttpClient().post(peer().baseUrl() + "/classes/CloudSeaMountain", object.dump(), master));
    // A failed ASSERT leaves only this helper: the test is marked failed but runs on without the
    // object.
    ASSERT_TRUE(reply.ok()) << reply.status << " " << reply.body;
  }
  // The latitude is text and the longitude a number, so the parser meets both forms. No nameZh is
  // given, so the test expects nameEn in its place.
  json summit(const char* id, const char* name, const char* country, int sortOrder, bool enabled) {
    return {{"mountainId", id}, {"nameEn", name},        {"countryEn", country}, {"regionEn", "R"},
            {"lat", "30.5"},    {"lng", 118.0},          {"viewElevationM", 1500}, {"sortOrder", sortOrder},
            {"enabled", enabled}};
  }
};

TEST_F(CloudSeaSummitsPeerTest, ListsTheEnabledSummitsByCountrySortOrderAndName) {
  store(summit("emei", "Mount Emei", "China", 2, true));
  store(summit("huangshan", "Mount Huang", "China", 1, true));
  store(summit("brocken", "Brocken", "Germany", 1, true));
  // Its sort order 0 would put it first in China; only enabled = false keeps it out.
  store(summit("pending", "Pending Peak", "China", 0, false));
  // Ties with Mount Huang on country and sort order 1, so the name decides, although it is stored
  // last.
  store(summit("anhui", "Anhui Ridge", "China", 1, true));
  const std::vector<CloudSeaSummit> summits = runTask(fetchCloudSeaSummits(true));
  std::vector<std::string> ids;
  for (const CloudSeaSummit& s : summits) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"anhui", "huangshan", "emei", "brocken"}));
  ASSERT_FALSE(summits.empty());
  EXPECT_EQ(summits[0].latitude, 30.5) << "a latitude stored as text";
  EXPECT_EQ(summits[0].nameZh, "Anhui Ridge");
}

}  // namespace
}  // namespace orvane::planning
