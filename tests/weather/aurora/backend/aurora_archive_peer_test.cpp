#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/net/network_log.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"
#include "weather/aurora/aurora_data.h"

namespace orvane::weather {
namespace {

using common::FetchOutcome;
using nlohmann::json;
using orvane::testing::runTask;

// The outcome a failed answer gives the card; none for a value.
template <typename T>
std::optional<FetchOutcome> failureOf(const common::SourceResult<T>& result) {
  if (result) return std::nullopt;
  return result.error().outcome();
}

// A grid with `chance` at 10° east, 60° north and the oval reaching 58°.
json gridWith(int chance) {
  return {{"Observation Time", "2026-12-16T03:05:00Z"},
          {"Forecast Time", "2026-12-16T03:50:00Z"},
          {"coordinates", {{10, 60, chance}, {10, 58, 6}, {10, 40, 1}}}};
}

// The aurora archive against the backend peer: the rows are stored with the
// master key, as the deployment's archive job stores them; the backend sets
// their updatedAt, so the rows are told apart by the order they are stored in.
class AuroraArchivePeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void TearDown() override {
    for (const std::string& row : stored_) {
      const platform::HttpResponse removed = runTask(platform::HttpClient{}.del(peer().baseUrl() + row, masterHeaders()));
      EXPECT_EQ(removed.status, 200) << row << ": " << removed.body;
    }
    BackendPeerTest::TearDown();
  }

  platform::HttpHeaders masterHeaders() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }

  // Stores a row and answers its updatedAt.
  base::DateTime store(const json& row) {
    const platform::HttpResponse created =
        runTask(platform::HttpClient{}.post(peer().baseUrl() + "/classes/Aurora", row.dump(), masterHeaders()));
    EXPECT_EQ(created.status, 201) << created.body;
    const json reply = json::parse(created.body);
    stored_.push_back("/classes/Aurora/" + reply.at("objectId").get<std::string>());
    return base::DateTime::parse(reply.at("createdAt").get<std::string>());
  }

  std::vector<std::string> stored_;
};

TEST_F(AuroraArchivePeerTest, AnEmptyArchiveHasNoSnapshotAndNoFrames) {
  const auto snapshot = runTask(fetchAuroraSnapshot(true, base::DateTime::now(), 60, 10));
  EXPECT_EQ(failureOf(snapshot), FetchOutcome::notFound);
  const auto frames = runTask(queryAuroraArchiveRange(true, base::DateTime::utc(2000), base::DateTime::utc(2100)));
  ASSERT_TRUE(frames.ok());
  EXPECT_TRUE(frames->value.empty());
}

TEST_F(AuroraArchivePeerTest, FramesOfARangeAndSnapshotsOnEitherSide) {
  // A class keeps one type per field: the other forms of the image and the
  // grid are read in the archive tests of the local server.
  const base::DateTime first = store({{"north", "https://files.test/n1.jpg"}, {"json", gridWith(25)}});
  const base::DateTime second = store({{"north", "https://files.test/n2.jpg"}, {"json", gridWith(40)}});
  const base::DateTime third = store({{"south", "https://files.test/s3.jpg"}, {"json", gridWith(60)}});

  const auto frames = runTask(queryAuroraArchiveRange(true, first, third));
  ASSERT_TRUE(frames.ok()) << frames.error().outcome();
  ASSERT_EQ(frames->value.size(), 2u) << "an entry without a northern image is passed over";
  EXPECT_EQ(frames->value.at(0), (AuroraFrame{first.toUtc(), "https://files.test/n1.jpg"}));
  EXPECT_EQ(frames->value.at(1), (AuroraFrame{second.toUtc(), "https://files.test/n2.jpg"}));
  const auto later = runTask(queryAuroraArchiveRange(true, second.add(base::Duration::milliseconds(1)), third));
  ASSERT_TRUE(later.ok());
  EXPECT_TRUE(later->value.empty()) << "the range is inclusive, and only the third row lies after the second";
  const auto log = common::networkLog().networkLogEntriesFor(std::set<std::string>{"aurora"});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().note, "archive HTTP 200");

  // No entry before the year 2000: the one after.
  const auto early = runTask(fetchAuroraSnapshot(true, base::DateTime::utc(2000), 60, 10));
  ASSERT_TRUE(early.ok()) << early.error().outcome();
  EXPECT_EQ(early->frame, (AuroraFrame{first.toUtc(), "https://files.test/n1.jpg"}));
  EXPECT_EQ(early->point.chance, 25);
  EXPECT_EQ(early->point.observedAt, first.toUtc()) << "observed at the entry's time";
  EXPECT_EQ(early->point.forecastAt, base::DateTime::utc(2026, 12, 16, 3, 50));
  EXPECT_EQ(early->point.ovalEdgeLatitude, 58.0);

  // The entry at or before: the second, its grid an object.
  const auto between = runTask(fetchAuroraSnapshot(true, second, 60, 10));
  ASSERT_TRUE(between.ok());
  EXPECT_EQ(between->point.chance, 40);

  // The newest has no northern image, but a southern one.
  EXPECT_EQ(failureOf(runTask(fetchAuroraSnapshot(true, base::DateTime::utc(2100), 60, 10))), FetchOutcome::badData);
  const auto south = runTask(fetchAuroraSnapshot(false, base::DateTime::utc(2100), 60, 10));
  ASSERT_TRUE(south.ok());
  EXPECT_EQ(south->frame.imageUrl, "https://files.test/s3.jpg");
  EXPECT_EQ(south->point.chance, 60);
}

TEST_F(AuroraArchivePeerTest, AnEntryWithoutAReadableGridIsBadData) {
  store({{"north", "https://files.test/n.jpg"}, {"json", {{"coordinates", "none"}}}});
  EXPECT_EQ(failureOf(runTask(fetchAuroraSnapshot(true, base::DateTime::utc(2100), 60, 10))), FetchOutcome::badData);
}

}  // namespace
}  // namespace orvane::weather
