/*
 * Loads archive snapshots from a running backend peer and checks which stored row the card picks
 * for a planning time. A test stores rows with the master key, sets the time on the shared
 * planning context, runs loadAuroraSnapshot to its end and reads the outcome from state_ and
 * messages_. Pictures come from a local server, which also counts requests. The fixture remembers
 * the path of each stored row and deletes them in TearDown, because the tests share one archive
 * and leftovers could change what the next load finds.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/context/planning_context.h"
#include "l10n/generated/cards_locales.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/aurora/aurora_card_state.h"
#include "weather/aurora/aurora_history_animation.h"

namespace orvane::weather {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The card's archive button against the backend peer: rows stored with the
// master key as the deployment's archive job stores them, their pictures on
// a local server.
class AuroraCardSnapshotPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array holds the finished PNG once save
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    pictures_.route("GET", "/oval.png", {.headers = {{"Content-Type", "image/png"}}, .body = bytes.toStdString()});
    state_->messages = l10n::cards::makeLocaleMessages("en");
    // Messages are gathered instead of shown, so a test can tell a silent load from one that
    // reported something.
    state_->showMessage = [this](std::string text) { messages_.push_back(std::move(text)); };
    // The place of the last load: 60 N, 10 E.
    state_->loadedLatitude = 60;
    state_->loadedLongitude = 10;
  }
  void TearDown() override {
    // The planning context outlives the fixture, so a time left set here would carry over into the
    // next test.
    common::PlanningContext::instance().clearPlanningTime();
    for (const std::string& row : stored_) {
      // The deletes still need peer(), so they run ahead of the base class teardown.
      const platform::HttpResponse removed = runTask(platform::HttpClient{}.del(peer().baseUrl() + row, masterHeaders()));
      // EXPECT rather than ASSERT: one refused delete is reported and the remaining rows are still
      // removed.
      EXPECT_EQ(removed.status, 200) << row << ": " << removed.body;
    }
    BackendPeerTest::TearDown();
  }
  platform::HttpHeaders masterHeaders() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }
  // Stores a row and answers its time in the archive.
  base::DateTime store(const json& row) {
    const platform::HttpResponse created =
        runTask(platform::HttpClient{}.post(peer().baseUrl() + "/classes/Aurora", row.dump(), masterHeaders()));
    EXPECT_EQ(created.status, 201) << created.body;
    // A refused row does not stop the function at the check above, but at() throws when the reply
    // lacks a field, so no incomplete path reaches stored_.
    const json reply = json::parse(created.body);
    // The path is recorded before the time is read, so the row gets deleted even if reading
    // createdAt throws.
    stored_.push_back("/classes/Aurora/" + reply.at("objectId").get<std::string>());
    return base::DateTime::parse(reply.at("createdAt").get<std::string>());
  }

  orvane::testing::LocalHttpServer pictures_;
  std::shared_ptr<AuroraCardState> state_ = std::make_shared<AuroraCardState>();
  std::vector<std::string> messages_;
  // Paths relative to the peer's base URL, added by store() and walked by TearDown().
  std::vector<std::string> stored_;
};

TEST_F(AuroraCardSnapshotPeerTest, ArchiveButtonShowsTheEntryNearestThePlanningTime) {
  // Cells are longitude, latitude, percent. The cell 10, 60 is the loaded place and gives the
  // chance 37; the cell 10, 57 lies on the same meridian nearer the equator and its 6 % makes 57
  // the oval's edge.
  const json grid = {{"Observation Time", "2026-12-16T03:05:00Z"},
                     {"Forecast Time", "2026-12-16T03:50:00Z"},
                     {"coordinates", {{10, 60, 37}, {10, 57, 6}}}};
  const base::DateTime first = store({{"north", pictures_.url("/oval.png")}, {"south", "unused"}, {"json", grid}});
  // The query text makes this row's picture address differ, so imageUrl tells which of the two
  // rows was chosen.
  const base::DateTime second = store({{"north", pictures_.url("/oval.png?second")}, {"json", grid}});
  // With equal times, one microsecond before the second row would also lie before the first, and
  // the case below would no longer test the row at or before the time.
  ASSERT_TRUE(first.isBefore(second));

  // A planning time just before the second row: the row at or before it
  // wins, however near the second one is.
  common::PlanningContext::instance().applyPlanningTime(second.subtract(base::Duration::microseconds(1)));
  runTask(loadAuroraSnapshot(state_));
  ASSERT_TRUE(state_->snapshotFrame) << (messages_.empty() ? "" : messages_[0]);
  EXPECT_EQ(state_->snapshotFrame->time, first.toUtc());
  EXPECT_EQ(state_->snapshotFrame->imageUrl, pictures_.url("/oval.png"));
  ASSERT_TRUE(state_->snapshotPoint);
  EXPECT_EQ(state_->snapshotPoint->chance, 37);
  EXPECT_EQ(state_->snapshotPoint->ovalEdgeLatitude, 57);
  EXPECT_EQ(state_->snapshotPoint->observedAt, first.toUtc()) << "observed at the row's time";
  EXPECT_FALSE(state_->snapshotLoading);
  EXPECT_EQ(pictures_.requestCount("/oval.png"), 1u) << "the archived picture is pre-loaded";

  // Before every row: the oldest row after the time.
  common::PlanningContext::instance().applyPlanningTime(first.subtract(base::Duration::hours(1)));
  runTask(loadAuroraSnapshot(state_));
  ASSERT_TRUE(state_->snapshotFrame);
  EXPECT_EQ(state_->snapshotFrame->time, first.toUtc());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(AuroraCardSnapshotPeerTest, EmptyArchiveSaysSo) {
  common::PlanningContext::instance().applyPlanningTime(base::DateTime::now().subtract(base::Duration::days(2)));
  runTask(loadAuroraSnapshot(state_));
  EXPECT_FALSE(state_->snapshotFrame);
  EXPECT_FALSE(state_->snapshotLoading);
  // Comparing the whole vector also proves that the message came exactly once; its wording comes
  // from the English messages set in SetUp.
  EXPECT_EQ(messages_, std::vector<std::string>{"No archived aurora image near that time."});
}

}  // namespace
}  // namespace orvane::weather
