/*
 * Drives the sun page's state object through time-lapse loading, jumps to a moment, refreshes and
 * clock ticks, with fake services instead of network sources. The fakes answer from a fixed clock
 * and record which channel, window or planning time they were given. Work starts through detached
 * coroutines, so the tests wait with QTRY_VERIFY, which runs the event loop, before they read
 * results that arrive later. The time window, jump request and shown frame time are shared values
 * outside the state object, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "sun_image_folder_fixture.h"
#include "weather/sun_imagery/live_sun_page_state.h"
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::FetchOutcome;

const DateTime kNow = DateTime::utc(2024, 5, 10, 12);

// Without a code, the channel built here has no time-lapse source at all, as neither a Helioviewer
// id nor the GONG flag is set.
SunImageryChannel channelWithCode(std::string label, std::optional<std::string> code) {
  SunImageryChannel channel;
  channel.label = std::move(label);
  channel.sdoCode = std::move(code);
  return channel;
}

// The tests rely on these positions: index 2 is the AIA 193 channel that jumps fall back to, and
// index 3 has no code.
std::vector<SunImageryChannel> table() {
  return {channelWithCode("Sunspots", "HMIIC"), channelWithCode("AIA 171", "0171"),
          channelWithCode("AIA 193", "0193"), channelWithCode("LASCO C2", std::nullopt)};
}

class SunPageRefreshTest : public testing::SunImageFolderTest {
 protected:
  // The shared values are reset both before and after a test, so neither a leftover from elsewhere
  // nor a change made here leaks into the next one.
  void SetUp() override {
    SunImageFolderTest::SetUp();
    sunTimeWindow().setValue(Duration::days(1));
    sunJumpRequest().setValue(std::nullopt);
    shownSunFrameTime().setValue(std::nullopt);
  }
  void TearDown() override {
    sunTimeWindow().setValue(Duration::days(1));
    sunJumpRequest().setValue(std::nullopt);
    shownSunFrameTime().setValue(std::nullopt);
    SunImageFolderTest::TearDown();
  }

  // Several fakes capture the fixture and write to its record lists, so a state built from them
  // must not outlive the test. Region and summary fetches are not set here; the refresh test adds
  // its own.
  LiveSunPageServices services(std::vector<SunImageryChannel> channels = table()) {
    LiveSunPageServices s;
    s.channels = std::move(channels);
    s.planningContextExists = [] { return true; };
    s.now = [] { return kNow; };
    s.latitude = [] { return 0.0; };
    s.longitude = [] { return 0.0; };
    s.height = [] { return 0.0; };
    s.pinnedPlanningTime = [] { return std::optional<DateTime>(); };
    s.fetchFrameAt = [this](SunImageryChannel channel, DateTime moment) -> QCoro::Task<SunFrameResult> {
      momentRequests_.push_back(channel.label);
      co_return common::Fetched<SunFrame>{.value = SunFrame{moment, "moment"}, .fetchedAt = kNow};
    };
    // Hourly frames over the window, on every channel.
    s.fetchFrameList = [this](SunImageryChannel channel, Duration window) -> QCoro::Task<SunFrameListResult> {
      listRequests_.push_back({channel.label, window});
      std::vector<SunFrame> frames;
      // Both ends are included, so one day gives 25 frames and four days give 97, each on a full
      // hour.
      for (DateTime t = kNow - window; t <= kNow; t = t + Duration::hours(1)) frames.push_back({t, "f"});
      co_return common::Fetched<std::vector<SunFrame>>{.value = frames, .fetchedAt = kNow};
    };
    s.fetchXrayFlux = [](Duration) -> QCoro::Task<std::vector<XrayFluxSample>> { co_return {}; };
    s.fetchRecentFlares = [](Duration) -> QCoro::Task<std::vector<SolarFlare>> { co_return {}; };
    s.preloadFrame = [](const SunFrame&, bool, std::int64_t) -> QCoro::Task<void> { co_return; };
    s.messages = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    s.showShortMessage = [](const std::string&) {};
    s.setPlanningTime = [this](DateTime time) { planningTimes_.push_back(time); };
    return s;
  }
  std::unique_ptr<LiveSunPageState> makeState(LiveSunPageServices s) {
    // The first callback reads shown_ at each call, so a test can hide the page after the state
    // has been built.
    return std::make_unique<LiveSunPageState>([this] { return shown_; }, [] {}, std::move(s));
  }

  bool shown_ = true;
  std::vector<std::string> momentRequests_;
  std::vector<std::pair<std::string, Duration>> listRequests_;
  std::vector<DateTime> planningTimes_;
};

TEST_F(SunPageRefreshTest, DefaultChannelIsTheFirstAia193) {
  // The result is an index into the given list, or -1 when it has no AIA 193 channel, the empty
  // list included.
  EXPECT_EQ(defaultSdoChannelIndex(table()), 2);
  EXPECT_EQ(defaultSdoChannelIndex({channelWithCode("AIA 171", "0171")}), -1);
  EXPECT_EQ(defaultSdoChannelIndex({}), -1);
}

TEST_F(SunPageRefreshTest, AJumpThreeDaysBackWidensTheWindowReloadsAndStopsOnTheMoment) {
  auto state = makeState(services());
  state->channelIndex = 1;  // AIA 171 stays: an AIA channel
  // Loads the one-day window first, so the jump has to replace a loaded time-lapse and not just
  // start one.
  platform::runDetached(state->loadSunTimelapse());
  QTRY_VERIFY(!state->frames.empty());
  // This is 12:20 on 7 May. Frames lie on full hours, so 12:00 at 20 minutes is nearer than 13:00
  // at 40.
  const DateTime moment = kNow - Duration::days(3) + Duration::minutes(20);
  state->showSunAt(moment);
  EXPECT_EQ(sunTimeWindow().value(), Duration::days(4));
  // More than 80 frames can only come from the four-day load, as the one-day list has 25.
  QTRY_VERIFY(!state->loadingFrames && state->frames.size() > 80);
  EXPECT_EQ(state->channelIndex, 1);
  EXPECT_EQ(listRequests_.back(), (std::pair<std::string, Duration>{"AIA 171", Duration::days(4)}));
  EXPECT_EQ(state->frames[state->frameIndex].time, kNow - Duration::days(3)) << "the nearest frame";
  EXPECT_FALSE(state->playing);
  EXPECT_FALSE(state->pendingJumpTime);
  ASSERT_EQ(planningTimes_.size(), 1u);
  // The planning time gets the exact moment asked for, not the rounded time of the frame.
  EXPECT_EQ(planningTimes_[0].toUtc(), moment);

  // Within the loaded window on the same channel: a jump in place.
  const std::size_t lists = listRequests_.size();
  state->showSunAt(kNow - Duration::hours(2));
  // Two hours back lies inside the four days already loaded, so no further list is requested.
  EXPECT_EQ(listRequests_.size(), lists);
  EXPECT_EQ(state->frames[state->frameIndex].time, kNow - Duration::hours(2));
}

// A jump that needs a time-lapse keeps an AIA channel and otherwise moves to AIA 193. Where the
// list has no such channel, the selected one stays and is loaded.
TEST_F(SunPageRefreshTest, ChannelChoiceForAJump) {
  struct Case {
    std::vector<SunImageryChannel> channels;
    int selected;
    int expected;
  };
  const Case cases[] = {
      {table(), 0, 2},   // Sunspots: to AIA 193
      {table(), 3, 2},   // LASCO: to AIA 193
      {table(), 1, 1},   // AIA 171 keeps
      {{channelWithCode("Sunspots", "HMIIC"), channelWithCode("AIA 171", "0171")}, 0, 0},  // no 0193
  };
  for (const Case& c : cases) {
    auto state = makeState(services(c.channels));
    state->channelIndex = c.selected;
    state->showSunAt(kNow - Duration::hours(3));  // inside the day window: a new load
    // Checked before the event loop runs: the channel switches within showSunAt itself, ahead of
    // the frames.
    EXPECT_EQ(state->channelIndex, c.expected) << c.selected;
    QTRY_VERIFY(!state->loadingFrames);
    EXPECT_EQ(state->frames[state->frameIndex].time, kNow - Duration::hours(3));
  }
}

TEST_F(SunPageRefreshTest, OldMomentsShowTheMomentFrameAndAWidenedWindowWaitsForPlay) {
  auto state = makeState(services());
  // Ten days back is shown as a single frame from fetchFrameAt, so neither the channel nor the
  // window has to change.
  state->showSunAt(kNow - Duration::days(10));
  ASSERT_EQ(planningTimes_.size(), 1u);
  QTRY_VERIFY(state->momentFrame.has_value());
  EXPECT_EQ(momentRequests_, (std::vector<std::string>{"Sunspots"})) << "the channel stays";
  EXPECT_EQ(state->channelIndex, 0);
  EXPECT_EQ(sunTimeWindow().value(), Duration::days(1)) << "the window stays";

  // No time-lapse: the widened window loads nothing until play.
  state->closeSunMoment();
  // 49 hours do not fit in one day, and the window goes to four days.
  state->showSunAt(kNow - Duration::days(2) - Duration::hours(1));
  EXPECT_EQ(sunTimeWindow().value(), Duration::days(4));
  // Gives queued work a chance to run, so the empty request list shows that no load was waiting to
  // start.
  QCoreApplication::processEvents();
  EXPECT_TRUE(listRequests_.empty());
  EXPECT_TRUE(state->pendingJumpTime);
  state->pressPlayButton();
  QTRY_VERIFY(!state->frames.empty() && !state->loadingFrames);
  // The load started by play uses up the pending jump: it stops on the requested hour and stays
  // paused, though play was pressed.
  EXPECT_EQ(state->frames[state->frameIndex].time, kNow - Duration::days(2) - Duration::hours(1));
  EXPECT_FALSE(state->playing);
}

TEST_F(SunPageRefreshTest, JumpRequestsBeforeAndAfterThePageOpensAndTheSameTimeTwice) {
  const DateTime moment = kNow - Duration::days(10);
  sunJumpRequest().setValue(moment);  // a flare tapped before the page exists
  auto state = makeState(services());
  // Starting to listen also handles a request that was already set, so the planning time is
  // recorded before the event loop runs.
  state->listenToJumpRequests();
  EXPECT_EQ(planningTimes_.size(), 1u);
  QTRY_VERIFY(!sunJumpRequest().value().has_value());
  QTRY_VERIFY(state->momentFrame.has_value());

  sunJumpRequest().setValue(moment);
  // The page clears the request after handling it. Waiting for that matters, because the next
  // setValue then changes nullopt to a time, even though it is the same time as before.
  QTRY_VERIFY(!sunJumpRequest().value().has_value());
  sunJumpRequest().setValue(moment);
  EXPECT_EQ(planningTimes_.size(), 3u) << "the same flare tapped twice reaches the page twice";

  // A hidden page leaves the request for later.
  QTRY_VERIFY(!sunJumpRequest().value().has_value());
  shown_ = false;
  sunJumpRequest().setValue(kNow);
  QCoreApplication::processEvents();
  EXPECT_EQ(planningTimes_.size(), 3u);
  // The request must stay set while the page is hidden, otherwise the jump would be lost.
  EXPECT_EQ(sunJumpRequest().value(), kNow);
}

TEST_F(SunPageRefreshTest, RefreshClearsFetchesAgainAndIgnoresASecondPress) {
  auto s = services();
  // Holds one unanswered completer per region request, which keeps a refresh running until the
  // test completes it. It is declared before the state, as summaries is, so both outlive the fakes
  // that refer to them.
  std::deque<platform::Completer<common::SourceResult<common::Fetched<std::vector<ActiveRegion>>>>> regionAnswers;
  s.fetchRegions = [&regionAnswers]() -> QCoro::Task<common::SourceResult<common::Fetched<std::vector<ActiveRegion>>>> {
    regionAnswers.emplace_back();
    // The coroutine waits on a copy, and completing the deque's element wakes it, as the copies
    // share one result.
    auto answer = regionAnswers.back();
    co_return co_await answer;
  };
  int summaries = 0;
  s.fetchSummary = [&summaries]() -> QCoro::Task<common::SourceResult<common::Fetched<SolarSummary>>> {
    ++summaries;
    co_return common::sourceErrorOfOutcome("test", FetchOutcome::unreachable);
  };
  auto state = makeState(s);
  // The failed fetch also gives summary a value, so this wait ends although the source was
  // unreachable.
  QTRY_VERIFY(state->summary.has_value());
  EXPECT_EQ(state->issueLog.issueLogEntries().size(), 1u) << "the start's failed summary";
  std::filesystem::create_directories(folder());
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the refresh deletes it.
  std::ofstream(folder() / "old.jpg") << "x";
  platform::runDetached(state->loadSunTimelapse());
  QTRY_VERIFY(!state->frames.empty());

  // Runs up to the unanswered region request, so the clearing of frames, the deletion of files and
  // the counter can be checked at once.
  platform::runDetached(state->refreshLiveSunData());
  EXPECT_TRUE(state->refreshing);
  EXPECT_TRUE(state->frames.empty());
  EXPECT_FALSE(std::filesystem::exists(folder() / "old.jpg"));
  EXPECT_EQ(state->imageReloadCounter, 1);
  platform::runDetached(state->refreshLiveSunData());  // ignored while one runs
  EXPECT_EQ(state->imageReloadCounter, 1);
  // A single request shows that the second press fetched nothing, and the start had not asked for
  // regions either.
  ASSERT_EQ(regionAnswers.size(), 1u);
  // The answer is marked as cached and two hours old, so it counts as data and not as an error,
  // while savedDataTime becomes 10:00.
  regionAnswers[0].complete(
      common::Fetched<std::vector<ActiveRegion>>{.value = std::vector<ActiveRegion>{{.regionNumber = 3664}},
                                                 .fetchedAt = kNow - Duration::hours(2),
                                                 .fromCache = true});
  QTRY_VERIFY(!state->refreshing);
  // One call came from the start and one from the refresh.
  EXPECT_EQ(summaries, 2);
  ASSERT_EQ(state->regions.size(), 1u);
  EXPECT_FALSE(state->regionsError);
  EXPECT_EQ(state->savedDataTime, kNow - Duration::hours(2));
  const auto entries = state->issueLog.issueLogEntries();
  ASSERT_EQ(entries.size(), 2u) << "the old entry is gone: the refreshed summary's error and the offline note";
}

TEST_F(SunPageRefreshTest, TheSunGeometryFollowsThePlaceAndTheClockOncePerSecond) {
  auto s = services();
  // The fakes keep the state's listeners here, so the test can fire a place change or a clock tick
  // by hand.
  std::function<void()> placeChanged;
  std::function<void()> ticked;
  s.listenToPlanningPlace = [&placeChanged](std::function<void()> listener) {
    placeChanged = std::move(listener);
    return platform::ListenerHandle();
  };
  s.listenToClockTick = [&ticked](std::function<void()> listener) {
    ticked = std::move(listener);
    return platform::ListenerHandle();
  };
  DateTime now = kNow;
  double latitude = 10;
  s.now = [&now] { return now; };
  s.latitude = [&latitude] { return latitude; };
  int changes = 0;
  // Built directly instead of through makeState, because this test needs a callback that counts
  // changes.
  auto state = std::make_unique<LiveSunPageState>([] { return true; }, [&changes] { ++changes; }, std::move(s));
  // Both listeners must be registered by the constructor; calling an empty std::function would
  // throw.
  ASSERT_TRUE(placeChanged && ticked);
  state->recomputeSunSkyState(false);
  EXPECT_EQ(state->sunSkyState->latitude, 10);

  latitude = 20;
  // A new place recomputes the geometry at once, even though the clock still stands at the same
  // second.
  placeChanged();
  EXPECT_EQ(state->sunSkyState->latitude, 20);
  const int afterPlace = changes;
  ticked();  // the same second: nothing
  EXPECT_EQ(changes, afterPlace);
  // 1.5 seconds later the clock is in another whole second, so the tick recomputes once. The state
  // keeps the full time with its milliseconds, not the rounded second.
  now = kNow + Duration::milliseconds(1500);
  ticked();
  EXPECT_EQ(changes, afterPlace + 1);
  EXPECT_EQ(state->sunSkyState->time, now);
}

}  // namespace
}  // namespace orvane::weather
