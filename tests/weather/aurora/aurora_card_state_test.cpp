/*
 * Checks the state behind the aurora card and the free functions that load, refresh and change it,
 * without building a widget. Those functions take the state as a weak pointer, fetch the grid, the
 * frame list and the Kp from a local server, write the results into the state and call its rebuild
 * callback. The tests then read the state's fields and its issue log. Place and planning time
 * belong to the process-wide PlanningContext, so SetUp sets them and TearDown clears them for the
 * next test. runTask() runs a call to its end, while a detached call lets a test look at the state
 * halfway.
 */
#include "weather/aurora/aurora_card_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/context/animation_span.h"
#include "common/context/planning_context.h"
#include "l10n/generated/cards_locales.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/aurora/aurora_history_animation.h"
#include "weather/aurora/aurora_test_server.h"

namespace orvane::weather {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Now to the whole second, so that times survive every text form unchanged.
base::DateTime nowUtc() {
  // The integer division rounds down: 12345 / 1000 * 1000 gives 12000.
  return base::DateTime::fromMillisecondsSinceEpoch(base::DateTime::now().millisecondsSinceEpoch() / 1000 * 1000, true);
}
// The default is evaluated anew on each call. Code that builds a series must pass one shared now,
// or a second that ticks over between two calls makes the spacing uneven.
base::DateTime minutesAgo(int minutes, const base::DateTime& now = nowUtc()) {
  return now.subtract(base::Duration::minutes(minutes));
}

// The card's state over the local NOAA and archive server, at a place of
// Tromsø (69.6 N, 18.9 E) unless a test moves it.
class AuroraCardStateTest : public ::testing::Test {
 protected:
  // state_ already exists here but has no texts or callbacks yet. They have to be in place before
  // the first load, which uses the texts for the issue log and calls rebuild.
  void SetUp() override {
    common::PlanningContext::instance().clearPlanningTime();
    common::animationSpan().setValue(base::Duration::days(1));
    moveTo(69.6, 18.9);
    state_->messages = l10n::cards::makeLocaleMessages("en");
    state_->rebuild = [this] { ++rebuilds_; };
    state_->showMessage = [this](std::string text) { messages_.push_back(std::move(text)); };
    // The cell at 19 E, 70 N is the whole degree nearest to the place, 18.9 E, 69.6 N, so the card
    // reads the 42 stored there. The 62 comes back as the latitude of the oval's edge.
    server_.serveGrid(minutesAgo(20), 19, 70, 42, 62);
    server_.serveKp(5.33);
    server_.serveFrames(true, liveFrames(6));
    server_.serveArchive(json::array());
  }
  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    common::PlanningContext::instance().place().setValue(std::nullopt);
  }

  static void moveTo(double latitude, double longitude) {
    common::PlanningContext::instance().place().setValue(common::GeoPoint{latitude, longitude});
  }
  // n frames ten minutes apart ending now, oldest first.
  std::vector<AuroraFrame> liveFrames(int n, int newestMinutesAgo = 0) const {
    std::vector<AuroraFrame> frames;
    const base::DateTime now = nowUtc();
    // Counting down puts the oldest frame first. For n = 6 the ages are 50, 40, 30, 20, 10 and 0
    // minutes, with pictures 105 down to 100.
    for (int i = n - 1; i >= 0; --i) {
      frames.push_back({.time = minutesAgo(newestMinutesAgo + 10 * i, now), .imageUrl = server_.pictureUrl(100 + i)});
    }
    return frames;
  }
  std::vector<std::string> issueTexts() const {
    std::vector<std::string> texts;
    for (const common::IssueLogEntry& entry : state_->issues.issueLogEntries()) texts.push_back(entry.message);
    return texts;
  }

  testing::AuroraTestServer server_;
  // Shared because the card functions accept a weak pointer. The fixture's reference keeps the
  // state alive, and one test drops it on purpose.
  std::shared_ptr<AuroraCardState> state_ = std::make_shared<AuroraCardState>();
  int rebuilds_ = 0;
  std::vector<std::string> messages_;
};

TEST_F(AuroraCardStateTest, LoadReadsThePlaceTheFramesAndTheKp) {
  EXPECT_TRUE(state_->loading) << "a card starts loading";
  runTask(loadAuroraCard(state_));
  EXPECT_FALSE(state_->loading);
  ASSERT_TRUE(state_->livePoint);
  EXPECT_EQ(state_->livePoint->chance, 42);
  EXPECT_EQ(state_->livePoint->ovalEdgeLatitude, 62);
  ASSERT_TRUE(state_->currentKp);
  EXPECT_DOUBLE_EQ(*state_->currentKp, 5.33);
  EXPECT_EQ(state_->liveFrames.size(), 6u);
  EXPECT_TRUE(state_->showNorth);
  EXPECT_DOUBLE_EQ(state_->loadedLatitude, 69.6);
  EXPECT_FALSE(state_->staleWarning);
  // cachedAt is set when the reading comes from the cache, so an empty one means that it came from
  // the network.
  EXPECT_FALSE(state_->cachedAt);
  EXPECT_TRUE(state_->issues.issueLogEntries().empty());
  EXPECT_GT(rebuilds_, 0);
  EXPECT_EQ(state_->shownFrame()->imageUrl, state_->liveFrames.back().imageUrl) << "the newest live frame";
}

TEST_F(AuroraCardStateTest, FailedReloadKeepsWhatWasShownAndReportsReadingAsErrorFramesAsWarning) {
  runTask(loadAuroraCard(state_));
  const AuroraPointForecast first = *state_->livePoint;
  // Routing a path again replaces its earlier answer, so the second load meets a 404 on the grid,
  // the frames and the Kp list.
  server_.route(kAuroraLatestGridPath, {.status = 404});
  server_.route(kAuroraNorthFramesPath, {.status = 404});
  server_.route("/products/noaa-planetary-k-index-forecast.json", {.status = 404});
  runTask(loadAuroraCard(state_));
  EXPECT_EQ(state_->livePoint, first);
  EXPECT_DOUBLE_EQ(*state_->currentKp, 5.33);
  EXPECT_EQ(state_->liveFrames.size(), 6u);
  const std::vector<common::IssueLogEntry> entries = state_->issues.issueLogEntries();
  // The reading's failure is logged before that of the frames, and the checks by index below rely
  // on this order.
  ASSERT_EQ(entries.size(), 2u) << "a Kp failure is not reported";
  EXPECT_EQ(entries[0].level, common::CardSeverity::error);
  EXPECT_EQ(entries[1].level, common::CardSeverity::warning);
  EXPECT_EQ(entries[0].message, state_->outcomeText(common::FetchOutcome::notFound));
}

TEST_F(AuroraCardStateTest, NoReadingAtAllLeavesTheCardWithoutOne) {
  // Well-formed JSON of the wrong shape. Nothing was loaded before, so there is no earlier reading
  // to keep, while the frames and the Kp still arrive and add no issue.
  server_.route(kAuroraLatestGridPath, {.body = "[1, 2]"});
  runTask(loadAuroraCard(state_));
  EXPECT_FALSE(state_->livePoint);
  EXPECT_FALSE(state_->loading);
  EXPECT_EQ(issueTexts(), std::vector<std::string>{state_->outcomeText(common::FetchOutcome::badData)});
}

// Age counts from the reading's observation time, with a limit of three hours: 181 minutes is over
// it, 179 is not. Over the limit, a reading from the network sets staleWarning, while one from the
// cache sets cachedAt and leaves staleWarning empty.
TEST_F(AuroraCardStateTest, OldReadingFromTheNetworkIsAStaleFeedFromTheCacheAnOfflineCopy) {
  // 3 hours and 1 minute old, fresh from the network: NOAA's feed stalled.
  server_.serveGrid(minutesAgo(181), 19, 70, 42);
  runTask(loadAuroraCard(state_));
  ASSERT_TRUE(state_->staleWarning);
  EXPECT_NE(state_->staleWarning->find("NOAA hasn't updated this feed in"), std::string::npos) << *state_->staleWarning;
  EXPECT_EQ(issueTexts(), std::vector<std::string>{*state_->staleWarning});
  EXPECT_FALSE(state_->cachedAt);

  // The same reading again, from the card cache after a failed request.
  state_->issues.clearIssueLog();
  // A 503 lets the cached body stand in, so the load still yields a reading and the log gets the
  // offline text.
  server_.route(kAuroraLatestGridPath, {.status = 503});
  runTask(loadAuroraCard(state_));
  EXPECT_FALSE(state_->staleWarning);
  EXPECT_TRUE(state_->cachedAt);
  EXPECT_EQ(issueTexts(), std::vector<std::string>{state_->outcomeText(common::FetchOutcome::offline)});

  // Three hours exactly is not stale yet.
  server_.serveGrid(minutesAgo(179), 19, 70, 42);
  runTask(loadAuroraCard(state_));
  EXPECT_FALSE(state_->staleWarning);
}

TEST_F(AuroraCardStateTest, RefreshClearsTheIssuesAndAsksForTheLivePictureAnew) {
  state_->issues.addIssueWarning("old");
  runTask(refreshAuroraCard(state_));
  EXPECT_EQ(state_->refreshCount, 1);
  EXPECT_FALSE(state_->refreshing);
  EXPECT_TRUE(state_->issues.issueLogEntries().empty());
  EXPECT_TRUE(state_->livePoint);

  // A second press while the first refresh runs is ignored.
  server_.route(kAuroraLatestGridPath,
                {.body = json{{"coordinates", json::array()}}.dump(), .delay = std::chrono::milliseconds(50)});
  // Turns true once the refresh has finished. It is shared so that the coroutine holds its own
  // reference to the flag.
  auto running = std::make_shared<bool>(false);
  // State and flag are passed as parameters, not captured. Parameters are kept in the coroutine's
  // frame, whereas captures would vanish with the temporary lambda while the refresh is still
  // waiting.
  platform::runDetached([](std::weak_ptr<AuroraCardState> state, std::shared_ptr<bool> done) -> QCoro::Task<> {
    co_await refreshAuroraCard(state);
    *done = true;
  }(state_, running));
  EXPECT_TRUE(state_->refreshing);
  // Returns without counting: refreshCount is 1 from the first refresh plus 1 from the one in
  // progress.
  runTask(refreshAuroraCard(state_));
  EXPECT_EQ(state_->refreshCount, 2);
  ASSERT_TRUE(runLoopUntil([&] { return *running; }));
  EXPECT_FALSE(state_->refreshing);
}

TEST_F(AuroraCardStateTest, PlaceChangesReloadFromTwentyFiveKilometres) {
  runTask(loadAuroraCard(state_));
  const std::size_t loads = server_.requestCount(kAuroraLatestGridPath);
  struct Move {
    double kmNorth;
    bool reloads;
  };
  // One degree of latitude is 111.195 km on the 12,742 km sphere.
  for (const Move& move : {Move{24, false}, Move{24.99, false}, Move{25.01, true}}) {
    // Distances are taken from the position of the last load. 25.01 / 111.195 is about 0.2249
    // degrees, just over the limit; 24.99 km is about 0.2247 degrees and stays under it.
    moveTo(state_->loadedLatitude + move.kmNorth / 111.195, state_->loadedLongitude);
    onAuroraPlaceChanged(state_);
    // A reload starts at once: the card shows its loading state.
    EXPECT_EQ(state_->loading, move.reloads) << move.kmNorth << " km";
    // Without a reload loading is already false and this returns at once. After a reload it waits,
    // so that no load is left running.
    ASSERT_TRUE(runLoopUntil([&] { return !state_->loading; }));
    if (!move.reloads) moveTo(69.6, 18.9);
  }
  EXPECT_GT(server_.requestCount(kAuroraLatestGridPath), loads);

  // After a load on the equator every change reloads, however small.
  moveTo(0, 18.9);
  runTask(loadAuroraCard(state_));
  // 0.0001 degree of longitude on the equator is about 11 m, far below 25 km.
  moveTo(0, 18.9001);
  onAuroraPlaceChanged(state_);
  EXPECT_TRUE(state_->loading);
  EXPECT_TRUE(runLoopUntil([&] { return !state_->loading; }));
}

TEST_F(AuroraCardStateTest, ChosenHemisphereNoLongerFollowsThePlace) {
  runTask(loadAuroraCard(state_));
  // Three frames in the south against six in the north, so the count tells which list is loaded.
  server_.serveFrames(false, liveFrames(3));
  runTask(selectAuroraHemisphere(state_, true));
  EXPECT_FALSE(state_->hemisphereChosen) << "the shown hemisphere's chip does nothing";
  runTask(selectAuroraHemisphere(state_, false));
  EXPECT_TRUE(state_->hemisphereChosen);
  EXPECT_FALSE(state_->showNorth);
  EXPECT_EQ(state_->liveFrames.size(), 3u);
  EXPECT_EQ(server_.requestCount(kAuroraSouthFramesPath), 1u);

  runTask(loadAuroraCard(state_));
  EXPECT_FALSE(state_->showNorth) << "a northern place keeps the chosen south";

  // The north has to be selected first, because selecting the hemisphere already shown does
  // nothing and would send no request.
  server_.route(kAuroraSouthFramesPath, {.status = 404});
  runTask(selectAuroraHemisphere(state_, true));
  runTask(selectAuroraHemisphere(state_, false));
  // Unlike a failed reload of the same hemisphere, which keeps its frames, a failed switch empties
  // the list, so northern pictures don't stand under a southern heading.
  EXPECT_TRUE(state_->liveFrames.empty()) << "a failed hemisphere fetch shows no frames";
  EXPECT_EQ(state_->issues.issueLogWorstLevel(), common::CardSeverity::warning);
}

TEST_F(AuroraCardStateTest, SouthernPlaceShowsTheSouthUnlessChosen) {
  moveTo(-43.5, 172.6);
  // The place again maps to the nearest whole degree: 172.6 to 173 and -43.5 to -44.
  server_.serveGrid(minutesAgo(20), 173, -44, 12);
  server_.serveFrames(false, liveFrames(2));
  runTask(loadAuroraCard(state_));
  EXPECT_FALSE(state_->showNorth);
  EXPECT_EQ(state_->liveFrames.size(), 2u);
  EXPECT_FALSE(state_->livePoint->northern);
}

TEST_F(AuroraCardStateTest, ResultsArrivingAfterTheCardIsGoneAreDropped) {
  // The delay keeps the answer back until the state has been released below.
  server_.route(kAuroraLatestGridPath, {.body = "{}", .delay = std::chrono::milliseconds(30)});
  auto done = std::make_shared<bool>(false);
  platform::runDetached([](std::weak_ptr<AuroraCardState> state, std::shared_ptr<bool> flag) -> QCoro::Task<> {
    co_await loadAuroraCard(state);
    *flag = true;
  }(state_, done));
  const std::weak_ptr<AuroraCardState> weak = state_;
  // Taken after the load has started, so that rebuilds made at its start don't count against the
  // check at the end.
  const int rebuildsBefore = rebuilds_;
  // Drops the fixture's reference. The coroutine holds a weak pointer, so it still runs to its end
  // but finds no state to write to.
  state_.reset();
  ASSERT_TRUE(runLoopUntil([&] { return *done; }));
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(rebuilds_, rebuildsBefore) << "nothing is shown after the card went";
}

// The last argument picks the level: true logs a warning, false an error. The warning comes first
// because the log reports its worst level, and an error logged earlier would hide it.
TEST_F(AuroraCardStateTest, ReportedOutcomeTakesItsLevel) {
  reportAuroraFetchOutcome(*state_, std::nullopt, false);
  EXPECT_TRUE(state_->issues.issueLogEntries().empty()) << "a success adds nothing";
  reportAuroraFetchOutcome(*state_, common::FetchOutcome::timeout, true);
  EXPECT_EQ(state_->issues.issueLogWorstLevel(), common::CardSeverity::warning);
  reportAuroraFetchOutcome(*state_, common::FetchOutcome::server, false);
  EXPECT_EQ(state_->issues.issueLogWorstLevel(), common::CardSeverity::error);
}

}  // namespace
}  // namespace orvane::weather
