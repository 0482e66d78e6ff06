#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_rest_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_loading.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The catalogue as the real backend serves it: objects of the class
// "AircraftSource" come ordered by sortOrder, and what is shown is the
// enabled part of it.
class AircraftSourceCataloguePeerTest : public testing::BackendPeerTest {
 protected:
  void addSource(const std::string& id, int sortOrder, bool enabled = true) {
    const common::BackendRestClient client;
    common::BackendJson body = {{"sourceId", id},
                                {"name", "Feed " + id},
                                {"urlTemplate", "https://feed.example/" + id + "/{lat}/{lon}"},
                                {"sortOrder", sortOrder},
                                {"enabled", enabled}};
    runTask(client.createBackendObject("AircraftSource", body));
  }
};

TEST_F(AircraftSourceCataloguePeerTest, DownloadsTheCatalogueInSortOrder) {
  addSource("third", 3);
  addSource("first", 1);
  addSource("hidden", 2, false);
  addSource("second", 2);
  AircraftSourceCatalogueHolder holder;
  auto& prefs = platform::Preferences::instance();

  EXPECT_EQ(runTask(fetchAircraftSourceCatalogue(&prefs, holder)), 4);

  std::vector<std::string> shown;
  for (const auto& entry : holder.entries().value()) shown.push_back(entry.sourceId);
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third"}));
  const json cached = json::parse(prefs.getString(kAircraftSourceCatalogueCacheKey).value());
  ASSERT_EQ(cached.size(), 4u);
  EXPECT_EQ(cached[0]["sourceId"], "first");
  EXPECT_EQ(cached[3]["sourceId"], "third");
}

TEST_F(AircraftSourceCataloguePeerTest, AnEmptyClassLeavesTheCatalogueAsItWas) {
  AircraftSourceCatalogueHolder holder;
  auto& prefs = platform::Preferences::instance();
  // The class does not exist yet: the backend answers an empty list.
  EXPECT_EQ(runTask(fetchAircraftSourceCatalogue(&prefs, holder)), 0);
  EXPECT_TRUE(holder.entries().value().empty());
  EXPECT_EQ(prefs.getString(kAircraftSourceCatalogueCacheKey), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
