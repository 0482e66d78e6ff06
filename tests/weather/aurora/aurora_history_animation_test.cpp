/*
 * Drives an aurora card's state through gathering, playing, pausing and cancelling its history
 * animation, and through showing an archived snapshot, with a local HTTP server behind it. The
 * fixture first loads a live card with six NOAA frames and an empty archive; the tests then change
 * the archive's answer, call the card's free functions on the shared state_, and check its fields,
 * messages_ and the requests the server recorded. The server returns its canned archive rows
 * whatever the query asks for, so any filtering seen here is the card's own. A load raises its
 * loading flag before its task is run to the end, which lets tests step in halfway.
 */
#include "weather/aurora/aurora_history_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/context/animation_span.h"
#include "common/context/planning_context.h"
#include "l10n/generated/cards_locales.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/aurora/aurora_test_server.h"

namespace orvane::weather {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Now to the whole second, so that times survive every text form unchanged.
base::DateTime nowUtc() {
  // Integer division drops the milliseconds: 12345 becomes 12, then 12000.
  return base::DateTime::fromMillisecondsSinceEpoch(base::DateTime::now().millisecondsSinceEpoch() / 1000 * 1000, true);
}
// The default reads the clock anew on each call, so two calls may fall in different seconds. Pass
// one shared `now` where the distances between times must be exact.
base::DateTime minutesAgo(int minutes, const base::DateTime& now = nowUtc()) {
  return now.subtract(base::Duration::minutes(minutes));
}

// The animation and the snapshot of a loaded card over the local NOAA and
// archive server.
class AuroraHistoryTest : public ::testing::Test {
 protected:
  // The planning context and the animation span are shared by the whole process, so they are set
  // here before the load. The server's answers must also be in place before loadAuroraCard, which
  // fetches them.
  void SetUp() override {
    common::PlanningContext::instance().clearPlanningTime();
    common::animationSpan().setValue(base::Duration::days(1));
    common::PlanningContext::instance().place().setValue(common::GeoPoint{69.6, 18.9});
    state_->messages = l10n::cards::makeLocaleMessages("en");
    state_->rebuild = [] {};
    state_->showMessage = [this](std::string text) { messages_.push_back(std::move(text)); };
    // The place at 69.6 north, 18.9 east falls on the whole-degree cell 19, 70, so the live
    // reading is 42. The snapshot tests use 63 to tell the two apart.
    server_.serveGrid(minutesAgo(20), 19, 70, 42);
    server_.serveKp(3);
    server_.serveFrames(true, liveFrames());
    // With an empty archive the history consists of the six live frames alone, so indexes into
    // liveFrames and historyFrames agree unless a test serves rows.
    server_.serveArchive(json::array());
    runTask(loadAuroraCard(state_));
    ASSERT_EQ(state_->liveFrames.size(), 6u);
  }
  void TearDown() override {
    // The planning time and the place outlive the fixture and would otherwise leak into the next
    // test.
    common::PlanningContext::instance().clearPlanningTime();
    common::PlanningContext::instance().place().setValue(std::nullopt);
  }

  // Six frames ten minutes apart, the newest 5 minutes ago.
  std::vector<AuroraFrame> liveFrames() const {
    std::vector<AuroraFrame> frames;
    const base::DateTime now = nowUtc();
    // Counts down so that the list runs oldest first: i = 5 gives 55 minutes ago at the front, i =
    // 0 gives 5 minutes ago at the back.
    for (int i = 5; i >= 0; --i) {
      frames.push_back({.time = minutesAgo(5 + 10 * i, now), .imageUrl = server_.pictureUrl(i)});
    }
    return frames;
  }
  // An archive result of the northern field, as a text or as a file reference.
  json archived(const base::DateTime& time, int picture, bool asFile = false) const {
    // The offset keeps archive pictures apart from the live ones, which use 0 to 5; picture 1
    // becomes n=501.
    const std::string url = server_.pictureUrl(500 + picture);
    return {{"updatedAt", time.toIso8601String()}, {"north", asFile ? json{{"url", url}} : json(url)}};
  }
  void gatherHistory() {
    runTask(loadAuroraHistory(state_));
    ASSERT_FALSE(state_->historyLoading);
  }

  testing::AuroraTestServer server_;
  std::shared_ptr<AuroraCardState> state_ = std::make_shared<AuroraCardState>();
  std::vector<std::string> messages_;
};

TEST_F(AuroraHistoryTest, ArchiveFillsTheWindowBeforeNoaaFramesAllPreloadedThenPlays) {
  const base::DateTime oldestLive = state_->liveFrames.front().time;
  // Of the four rows, those 600 and 300 minutes old precede the oldest live frame at about 55
  // minutes. The third has exactly its time and the fourth is newer, so both must be dropped: 2 +
  // 6 = 8 frames.
  server_.serveArchive(json::array({archived(minutesAgo(600), 1), archived(minutesAgo(300), 2, true),
                                    archived(oldestLive, 3), archived(minutesAgo(1), 4)}));
  // The task is kept rather than run at once, so that the loading flag can be seen while the
  // gathering is still under way.
  auto task = loadAuroraHistory(state_);
  EXPECT_TRUE(state_->historyLoading);
  runTask(std::move(task));

  const std::vector<std::string> queries = server_.archiveQueries();
  ASSERT_EQ(queries.size(), 1u);
  const json where = json::parse(queries[0]);
  // The upper bound is inclusive, so a real archive could return a row at the oldest live frame's
  // own time; the card has to drop that duplicate itself.
  const std::string to = where.at("updatedAt").at("$lte").at("iso").get<std::string>();
  EXPECT_EQ(base::DateTime::parse(to), oldestLive) << "asked up to the oldest NOAA frame";
  // The card took its own "now" a little earlier than this check does, hence the tolerance of one
  // minute around 1440.
  const base::DateTime from = base::DateTime::parse(where.at("updatedAt").at("$gte").at("iso").get<std::string>());
  EXPECT_NEAR(static_cast<double>(nowUtc().difference(from).inMinutes()), 24 * 60, 1) << "the window is one day";

  // Two archived frames strictly before the oldest NOAA frame, then NOAA's six.
  ASSERT_EQ(state_->historyFrames.size(), 8u);
  EXPECT_EQ(state_->historyFrames[0].imageUrl, server_.pictureUrl(501));
  EXPECT_EQ(state_->historyFrames[1].imageUrl, server_.pictureUrl(502)) << "a file reference's url";
  EXPECT_EQ(state_->historyFrames[2].imageUrl, state_->liveFrames.front().imageUrl);
  EXPECT_EQ(state_->framesToPreload, 8u);
  EXPECT_EQ(state_->framesPreloaded, 8u);
  EXPECT_EQ(server_.requestCount("/img"), 8u) << "every picture pre-loaded, one after the other";
  EXPECT_TRUE(state_->playing);
  EXPECT_EQ(state_->frameIndex, 7u) << "the newest frame first";
  // From index 7 of 8 the next step wraps to 0; reaching 1 afterwards shows that the timer keeps
  // running past the wrap.
  ASSERT_TRUE(runLoopUntil([&] { return state_->frameIndex == 0; })) << "the animation loops";
  ASSERT_TRUE(runLoopUntil([&] { return state_->frameIndex == 1; }));

  toggleAuroraPlayback(state_);
  EXPECT_FALSE(state_->playing) << "the play button pauses";
  EXPECT_FALSE(state_->playbackTimer);
  toggleAuroraPlayback(state_);
  EXPECT_TRUE(state_->playing) << "and plays again without gathering anew";
  EXPECT_EQ(server_.archiveQueries().size(), 1u);
}

TEST_F(AuroraHistoryTest, PinnedPlanningTimeShowsItsFrameInsteadOfPlaying) {
  const std::vector<AuroraFrame> live = state_->liveFrames;
  // Exactly between the second and the third frame: the earlier one.
  common::PlanningContext::instance().applyPlanningTime(live[1].time.add(base::Duration::minutes(5)));
  // The frames lie 55, 45, 35, 25, 15 and 5 minutes back and the pin 40, five minutes from both
  // neighbours, so the tie must resolve to index 1.
  gatherHistory();
  EXPECT_FALSE(state_->playing);
  EXPECT_EQ(state_->frameIndex, 1u);

  // A later pin moves the frame and pauses a playing animation.
  startAuroraPlayback(state_);
  common::PlanningContext::instance().applyPlanningTime(live[4].time);
  onAuroraTimeChanged(state_);
  EXPECT_EQ(state_->frameIndex, 4u);
  EXPECT_FALSE(state_->playing);
  EXPECT_FALSE(state_->playbackTimer);

  // Following now again leaves the frame where it is.
  common::PlanningContext::instance().clearPlanningTime();
  onAuroraTimeChanged(state_);
  EXPECT_EQ(state_->frameIndex, 4u);
}

TEST_F(AuroraHistoryTest, FailedArchiveStillAnimatesNoaaFramesWithAWarning) {
  // Replaces the empty archive of SetUp with a server error, while the live frames already loaded
  // stay usable.
  server_.route("/parse/classes/Aurora", {.status = 502});
  gatherHistory();
  EXPECT_EQ(state_->historyFrames, state_->liveFrames);
  EXPECT_TRUE(state_->playing);
  EXPECT_EQ(state_->issues.issueLogWorstLevel(), common::CardSeverity::warning);
}

TEST_F(AuroraHistoryTest, NothingGatheredShowsTheMessageAndStaysLive) {
  // Emptied after the card has loaded, so that neither source has a frame to offer.
  state_->liveFrames.clear();
  gatherHistory();
  EXPECT_TRUE(state_->historyFrames.empty());
  EXPECT_TRUE(state_->isLive());
  EXPECT_EQ(messages_, std::vector<std::string>{"Aurora data couldn't be loaded."});
  EXPECT_EQ(server_.archiveQueries().size(), 1u) << "without NOAA frames the archive is asked up to now";
}

TEST_F(AuroraHistoryTest, PlayWhileGatheringCancelsAndTheOldLoadStops) {
  // The delay holds the archive's answer back long enough for the toggle below to arrive while the
  // load is pending.
  server_.serveArchive(json::array({archived(minutesAgo(600), 1)}), std::chrono::milliseconds(40));
  auto task = loadAuroraHistory(state_);
  ASSERT_TRUE(state_->historyLoading);
  toggleAuroraPlayback(state_);
  EXPECT_FALSE(state_->historyLoading);
  EXPECT_TRUE(state_->isLive());
  // Runs the cancelled load to its end, since its late answer could otherwise still overwrite the
  // state after the checks.
  runTask(std::move(task));
  EXPECT_TRUE(state_->historyFrames.empty()) << "the cancelled load's frames are dropped";
  EXPECT_EQ(server_.requestCount("/img"), 0u);
  EXPECT_FALSE(state_->playing);
}

TEST_F(AuroraHistoryTest, WindowChangesGatherAgainOnlyWhileTheAnimationIsOn) {
  common::animationSpan().setValue(base::Duration::days(2));
  onAuroraWindowChanged(state_);
  EXPECT_FALSE(state_->historyLoading) << "a live card ignores the window";
  EXPECT_TRUE(server_.archiveQueries().empty());

  gatherHistory();
  common::animationSpan().setValue(base::Duration::hours(8));
  onAuroraWindowChanged(state_);
  EXPECT_TRUE(state_->historyLoading);
  // The handler starts the load itself, so the test turns the event loop until the flag falls
  // instead of running a task.
  ASSERT_TRUE(runLoopUntil([&] { return !state_->historyLoading; }));
  EXPECT_EQ(server_.archiveQueries().size(), 2u);
}

TEST_F(AuroraHistoryTest, SnapshotShowsTheArchivedPictureAndReadingNearestThePlanningTime) {
  const base::DateTime entryTime = minutesAgo(3000);
  // Ten minutes after the entry, so the entry is the one at or before the planning time.
  common::PlanningContext::instance().applyPlanningTime(minutesAgo(2990));
  json entry = archived(entryTime, 7);
  // The grid's own observation time is deliberately far from the entry's 3000 minutes, so the
  // check on observedAt shows which of the two is used.
  entry["json"] = {{"Observation Time", minutesAgo(9000).toIso8601String()},
                   {"Forecast Time", minutesAgo(8970).toIso8601String()},
                   {"coordinates", json::array({{19, 70, 63}})}};
  server_.serveArchive(json::array({entry}));
  // Fills historyFrames first; without this the check that the snapshot empties them would prove
  // nothing.
  gatherHistory();
  runTask(loadAuroraSnapshot(state_));
  EXPECT_TRUE(state_->historyFrames.empty()) << "the snapshot leaves the animation";
  EXPECT_FALSE(state_->playing);
  ASSERT_TRUE(state_->snapshotFrame);
  EXPECT_EQ(state_->snapshotFrame->time, entryTime);
  EXPECT_EQ(state_->snapshotFrame->imageUrl, server_.pictureUrl(507));
  ASSERT_TRUE(state_->shownPoint());
  EXPECT_EQ(state_->shownPoint()->chance, 63);
  EXPECT_EQ(state_->shownPoint()->observedAt, entryTime) << "observed at the entry's time";
  EXPECT_EQ(state_->livePoint->chance, 42) << "the live reading stays";
  EXPECT_EQ(state_->shownFrame(), state_->snapshotFrame);
  EXPECT_FALSE(state_->snapshotLoading);

  clearAuroraSnapshot(*state_);
  EXPECT_TRUE(state_->isLive());
  EXPECT_EQ(state_->shownPoint(), state_->livePoint);
}

TEST_F(AuroraHistoryTest, SnapshotFailuresSayWhy) {
  common::PlanningContext::instance().applyPlanningTime(minutesAgo(3000));
  runTask(loadAuroraSnapshot(state_));
  EXPECT_FALSE(state_->snapshotFrame);
  EXPECT_FALSE(state_->snapshotLoading);
  // The search first asks for an entry at or before the time and, finding none, for one after it.
  // Both come back empty before the load gives up.
  EXPECT_EQ(server_.archiveQueries().size(), 2u) << "before the time, then after it";
  // An entry without a picture of the hemisphere is bad data.
  server_.serveArchive(json::array({{{"updatedAt", minutesAgo(3000).toIso8601String()},
                                     {"json", {{"coordinates", json::array()}}}}}));
  runTask(loadAuroraSnapshot(state_));
  // One message for each failed load, in order: first nothing found, then an entry that can't be
  // used.
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0], "No archived aurora image near that time.");
  EXPECT_EQ(messages_[1], state_->outcomeText(common::FetchOutcome::badData));
  EXPECT_FALSE(state_->snapshotFrame);
}

TEST_F(AuroraHistoryTest, NewerLoadDropsAnOlderSnapshotsResult) {
  json entry = archived(minutesAgo(3000), 7);
  entry["json"] = {{"coordinates", json::array({{19, 70, 63}})}};
  server_.serveArchive(json::array({entry}), std::chrono::milliseconds(30));
  auto snapshot = loadAuroraSnapshot(state_);
  EXPECT_TRUE(state_->snapshotLoading);
  // Clearing alone is enough to outdate the pending load; no second load is started here.
  clearAuroraSnapshot(*state_);
  runTask(std::move(snapshot));
  EXPECT_FALSE(state_->snapshotFrame) << "the cleared snapshot's answer is dropped";
  EXPECT_FALSE(state_->snapshotLoading);
}

TEST_F(AuroraHistoryTest, ViewerGetsTheShownFramesAndItsIndexComesBack) {
  std::optional<AuroraViewerRequest> live = auroraViewerRequest(*state_);
  ASSERT_TRUE(live);
  EXPECT_EQ(live->frames, std::vector<AuroraFrame>{state_->liveFrames.back()}) << "the live picture alone";
  EXPECT_EQ(live->startIndex, 0u);
  applyAuroraViewerResult(*state_, 0);
  EXPECT_TRUE(state_->isLive()) << "closing the live viewer changes nothing";

  gatherHistory();
  // Stops the timer, which could otherwise move frameIndex between setting it and building the
  // request.
  pauseAuroraPlayback(*state_);
  state_->frameIndex = 2;
  const std::optional<AuroraViewerRequest> history = auroraViewerRequest(*state_, state_->historyFrames[4].time);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->frames, state_->historyFrames);
  EXPECT_EQ(history->startIndex, 2u);
  EXPECT_EQ(history->nowIndex, 4u);
  // An index past the end lands on the last of the six frames, 5, so a viewer's answer can't point
  // outside the list.
  applyAuroraViewerResult(*state_, 99);
  EXPECT_EQ(state_->frameIndex, state_->historyFrames.size() - 1) << "clamped into the list";

  AuroraCardState empty;
  EXPECT_FALSE(auroraViewerRequest(empty)) << "no picture, no viewer";
}

}  // namespace
}  // namespace orvane::weather
