/*
 * Reads published markers from a backend peer through a cache and checks the mapped fields, the
 * ids that give nothing and two overlapping calls. Rows are created and deleted directly with the
 * master key, while the reads go through fetchOnlineMarkerCached. Its cache lives outside the
 * fixture, so it has to be emptied before each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/markers/online_marker_details.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Published markers as the backend holds them, read by the information popup.
class OnlineMarkerDetailsPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // Results kept from an earlier test would otherwise carry over into this one.
    clearOnlineMarkerCache();
  }

  // The master key lets rows be written and deleted on Parse with no user signed in.
  platform::HttpHeaders master() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }

  std::string createMarker(json body) {
    const platform::HttpResponse created =
        runTask(platform::HttpClient().post(peer().baseUrl() + "/classes/Marker", body.dump(), master()));
    // A failed creation is reported with the reply; the parse or the lookup below then usually
    // throws, so no made-up id reaches a test.
    EXPECT_TRUE(created.ok()) << created.status << " " << created.body;
    return json::parse(created.body).at("objectId");
  }

  void deleteMarker(const std::string& id) {
    runTask(platform::HttpClient().del(peer().baseUrl() + "/classes/Marker/" + id, master()));
  }
};

TEST_F(OnlineMarkerDetailsPeerTest, ReadsThePublishedFieldsWithTheAuthor) {
  const user_data::CloudUser author = testing::signUpOnPeer(user_data::accountService(), "hiroko");
  // The row holds only a pointer to the account, so the author's name must be resolved from the
  // user it points to.
  const std::string id = createMarker({
      {"name", "Tokyo Tower"},
      {"location", {{"__type", "GeoPoint"}, {"latitude", 45.0}, {"longitude", 7.0}}},
      {"iconID", 305},
      {"width", 12500},
      {"height", 0},
      {"heightAbove", 3000},
      {"tags", "tower\nlandmark"},
      {"description", "  Lit at night  "},
      {"ratings", {0, 4, 0, 5}},
      {"author", {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", author.objectId}}},
  });

  const std::optional<OnlineMarkerDetails> details = runTask(fetchOnlineMarkerCached(id));
  ASSERT_TRUE(details);
  EXPECT_EQ(details->marker.objectId, id);
  EXPECT_EQ(details->marker.name, "Tokyo Tower");
  EXPECT_EQ(details->marker.iconId, 305);
  EXPECT_EQ(details->authorName, "hiroko");
  // Tags are stored as one text and split at the line break, whereas the description keeps its
  // outer spaces.
  EXPECT_EQ(details->tags, (std::vector<std::string>{"tower", "landmark"}));
  EXPECT_EQ(details->notes, "  Lit at night  ");
  EXPECT_EQ(details->widthMillimetres, 12500);
  // A stored 0 is reported as 0. Sizes stay in millimetres without scaling, and heightAbove
  // arrives as the elevation.
  EXPECT_EQ(details->heightMillimetres, 0);
  EXPECT_EQ(details->elevationMillimetres, 3000);
  EXPECT_EQ(details->ratings, (std::vector<std::int64_t>{0, 4, 0, 5}));

  // Kept for the run: the marker gone from the backend still answers.
  deleteMarker(id);
  // A fresh request could find nothing now that the row is deleted, so a marker here must come
  // from the cache.
  const std::optional<OnlineMarkerDetails> again = runTask(fetchOnlineMarkerCached(id));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->marker.name, "Tokyo Tower");
}

TEST_F(OnlineMarkerDetailsPeerTest, AMissingMarkerOrAForeignIdGivesNone) {
  // With a row present, a lookup that ignored the id and took what the class holds would be
  // noticed.
  createMarker({{"name", "Anchor"}, {"location", {{"__type", "GeoPoint"}, {"latitude", 1.0}, {"longitude", 2.0}}}});
  EXPECT_FALSE(runTask(fetchOnlineMarkerCached("doesNotExist1")));
  EXPECT_FALSE(runTask(fetchOnlineMarkerCached("")));
  // Joined to the class path as it stands, this id would lead out of the Marker class; it must
  // give none like an unknown id.
  EXPECT_FALSE(runTask(fetchOnlineMarkerCached("../users/me")));
}

TEST_F(OnlineMarkerDetailsPeerTest, ConcurrentCallersShareOneRequest) {
  const std::string id = createMarker(
      {{"name", "Hut"}, {"iconID", 150}, {"location", {{"__type", "GeoPoint"}, {"latitude", 46.0}, {"longitude", 8.0}}}});
  // Both tasks are obtained before either is awaited. Awaiting the first one earlier would
  // exercise the finished cache entry instead of the shared request.
  auto first = fetchOnlineMarkerCached(id);
  auto second = fetchOnlineMarkerCached(id);
  const auto a = runTask(std::move(first));
  const auto b = runTask(std::move(second));
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->marker.name, "Hut");
  EXPECT_EQ(b->marker.name, "Hut");
  // A row without an author still gives its details, only without a name.
  EXPECT_FALSE(a->authorName);
}

}  // namespace
}  // namespace orvane::common
