/*
 * Checks the state behind the live sun page: loading, preloading, playing and clearing a
 * time-lapse, jumping to a time, the live H-alpha frame, saved-data notes and sun geometry. The
 * tests build a LiveSunPageState from services with a fixed clock and place; two of them let the
 * default fetchers talk to a local HTTP server, others put in coroutines that answer at once or
 * when told to. Results are read from the state's own fields, the collected short messages and the
 * notifier of the shown frame's time. The notifiers outlive a single test, so the fixture sets
 * them before each test and resets them afterwards.
 */
#include "weather/sun_imagery/live_sun_page_state.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "sun_data_test_server.h"
#include "sun_image_folder_fixture.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/goes_xray_source.h"
#include "weather/sun_imagery/sun_frame_image.h"
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::FetchOutcome;
using Response = orvane::testing::LocalHttpServer::Response;

// Noon on 10 May 2024 gives 20240510_120000. The year is cast to int because %d in a variadic call
// takes nothing else.
std::string sdoStamp(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", static_cast<int>(t.year()), t.month(), t.day(),
                t.hour(), t.minute(), t.second());
  return text;
}

// Writes each name twice, as link and as text, with the same date and size in every row. The date
// column therefore can't supply a frame's time; it has to come from the name.
std::string folderIndex(const std::vector<std::string>& names) {
  std::string html = "<html><body><pre>\n";
  for (const auto& name : names) html += "<a href=\"" + name + "\">" + name + "</a>  12-Mar-2024 10:00  80K\n";
  return html + "</pre></body></html>\n";
}

// The code must agree with the _0193.jpg ending of the names that the server tests list.
SunImageryChannel sdoChannel() {
  SunImageryChannel channel;
  channel.label = "AIA 193";
  channel.sdoCode = "0193";
  return channel;
}

SunImageryChannel gongChannel() {
  SunImageryChannel channel;
  channel.label = "H-alpha";
  channel.isGongHalpha = true;
  return channel;
}

// Has neither an SDO code nor the H-alpha flag, so a time-lapse load on it must end before the
// list fetcher is called.
SunImageryChannel noArchiveChannel() {
  SunImageryChannel channel;
  channel.label = "Latest only";
  return channel;
}

// The tests that use the local server name their files by the real clock instead, through
// secondsAgo().
const DateTime kNow = DateTime::utc(2024, 5, 10, 12);

// Messages as their keys, so that the tests see which text was chosen.
LiveSunPageServices testServices(std::vector<std::string>* shortMessages) {
  // The order matters: tests choose a channel by position, with 0 for SDO, 1 for H-alpha and 2 for
  // the one without past frames.
  LiveSunPageServices services = defaultLiveSunPageServices({sdoChannel(), gongChannel(), noArchiveChannel()},
                                                            nullptr);
  services.planningContextExists = [] { return false; };
  services.now = [] { return kNow; };
  services.latitude = [] { return 47.0; };
  services.longitude = [] { return 8.0; };
  services.height = [] { return 500.0; };
  services.pinnedPlanningTime = [] { return std::optional<DateTime>(); };
  // The state has to cope with these two being null. The test of the planning time puts a listener
  // function in place of the first.
  services.listenToPlanningClock = nullptr;
  services.fetchSummary = nullptr;
  services.messages = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  // Keeps a bare pointer, so the vector must outlive the state. The fixture's member does, as each
  // state is local to a test body.
  services.showShortMessage = [shortMessages](const std::string& text) { shortMessages->push_back(text); };
  return services;
}

class LiveSunPageStateTest : public testing::SunImageFolderTest {
 protected:
  void SetUp() override {
    SunImageFolderTest::SetUp();
    // Eight hours hold the preload test's eight frames, the oldest of which is 3 h 35 min old, and
    // differ from the usual day, so that a test can see the chosen window reach the fetcher.
    sunTimeWindow().setValue(Duration::hours(8));
    shownSunFrameTime().setValue(std::nullopt);
  }
  void TearDown() override {
    // One day is also what the test of the window choices expects to find as the current value.
    sunTimeWindow().setValue(Duration::days(1));
    shownSunFrameTime().setValue(std::nullopt);
    SunImageFolderTest::TearDown();
  }
  // Both callbacks reach into the fixture: the state asks shown_ anew at each call, so a test
  // hides the page by flipping it, and each change notice adds one to changes_.
  std::unique_ptr<LiveSunPageState> makeState(LiveSunPageServices services) {
    return std::make_unique<LiveSunPageState>([this] { return shown_; }, [this] { ++changes_; },
                                              std::move(services));
  }
  // Minutes count from kNow and keep the given order: {0, 10} gives 12:00 as "frame0" and 12:10 as
  // "frame10". Callers pass them oldest first, as the nearest-frame and wrap checks expect.
  std::vector<SunFrame> framesAt(std::initializer_list<int> minutes) const {
    std::vector<SunFrame> list;
    for (int m : minutes) list.push_back({kNow + Duration::minutes(m), "frame" + std::to_string(m)});
    return list;
  }

  bool shown_ = true;
  int changes_ = 0;
  std::vector<std::string> shortMessages_;
};

// Whole seconds before now, as the archive names its files.
DateTime secondsAgo(Duration before) {
  // The milliseconds are dropped because a file name holds whole seconds; otherwise the time read
  // back from it would not equal this one.
  const DateTime t = DateTime::now().toUtc() - before;
  return DateTime::utc(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second());
}

TEST_F(LiveSunPageStateTest, LoadPreloadsEveryFrameThenPlaysFromTheNewest) {
  testing::SunDataTestServer server;
  std::vector<DateTime> times;
  // Oldest first, 30 minutes apart, from 215 minutes ago down to 5 minutes ago.
  for (int i = 7; i >= 0; --i) times.push_back(secondsAgo(Duration::minutes(30 * i + 5)));
  QImage picture(1024, 1024, QImage::Format_RGB32);
  picture.fill(Qt::darkYellow);
  // The files are named .jpg but hold PNG bytes, so the picture has to be recognised by its
  // content.
  const std::string png = testing::pngOf(picture).toStdString();
  // The window may cross midnight UTC, and each day has its own folder. At 02:00 the frames of
  // 22:25 to 23:55 belong to yesterday's index and those of 00:25 to 01:55 to today's, four in
  // each.
  for (const DateTime& day : utcDaysBetween(DateTime::now().toUtc() - Duration::hours(8), DateTime::now().toUtc())) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < times.size(); ++i) {
      // A name goes into the index of its own day alone; listed under both days it would point to
      // an address without a picture.
      if (sdoDayFolderPath(times[i]) != sdoDayFolderPath(day)) continue;
      const std::string name = sdoStamp(times[i]) + "_512_0193.jpg";
      names.push_back(name);
      // The third frame's image is missing: its preload fails and still counts.
      if (i != 2) server.route("/sdo" + sdoDayFolderPath(day) + name, Response{.body = png});
    }
    server.route("/sdo" + sdoDayFolderPath(day), Response{.body = folderIndex(names)});
  }
  // Has to exist before the load starts, or the line about the failed preload would be missed.
  orvane::testing::LogCapture log;
  auto services = testServices(&shortMessages_);
  std::vector<std::size_t> progress;
  auto state = makeState(services);
  state->pressPlayButton();
  // The flag is up as soon as the press returns, before the event loop has run, so a second press
  // can already be told from a first one.
  EXPECT_TRUE(state->loadingFrames);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loadingFrames; }, 15000));

  ASSERT_EQ(state->frames.size(), 8u);
  EXPECT_EQ(state->frames.front().time, times.front());
  EXPECT_EQ(state->preloadTotal, 8u);
  EXPECT_EQ(state->preloadedCount, 8u);
  // Index 7 is the last of eight frames, the newest.
  EXPECT_EQ(state->frameIndex, 7u);
  EXPECT_TRUE(state->playing);
  EXPECT_TRUE(state->playTimerActive());
  EXPECT_EQ(shownSunFrameTime().value(), times.back());
  EXPECT_TRUE(log.contains("precache sun frame failed: "));
  EXPECT_TRUE(shortMessages_.empty());

  // Paused, so that the wall-clock timer ticks no more while the test steps by hand.
  state->pressPlayButton();
  EXPECT_FALSE(state->playing);
  EXPECT_FALSE(state->playTimerActive());
  EXPECT_EQ(state->frameIndex, 7u) << "a pause keeps the frame";

  // The preloaded frames are in the cache at the viewer's width.
  server.route("/sdo" + sdoDayFolderPath(times[0]) + sdoStamp(times[0]) + "_512_0193.jpg", Response{.status = 500});
  // This address now answers 500, so the picture must come from the cache. It was served 1024 wide
  // and comes back 512 wide.
  const QImage cached = orvane::testing::runTask(loadSunFrameImage(sunFrameImage(state->frames[0].url, false, 0)));
  EXPECT_EQ(cached.width(), 512);

  // A tick past the newest frame wraps to the oldest; the next steps on.
  state->tick();
  // The step is taken although playback is paused: pausing stops the timer, while tick() itself
  // still moves from 7 to 0.
  EXPECT_EQ(state->frameIndex, 0u);
  EXPECT_EQ(shownSunFrameTime().value(), times.front());
  state->tick();
  EXPECT_EQ(state->frameIndex, 1u);
  state->pressPlayButton();  // play on
  EXPECT_TRUE(state->playing);
  EXPECT_TRUE(state->playTimerActive());
  // Playing on starts from the frame shown, with no new load and no jump to the newest.
  EXPECT_EQ(state->frameIndex, 1u);

  state->clearSunTimelapse();
  EXPECT_TRUE(state->frames.empty());
  EXPECT_FALSE(state->playTimerActive());
  // The shared time is emptied too, so that its listeners don't go on marking a frame that is
  // gone.
  EXPECT_FALSE(shownSunFrameTime().value());
}

TEST_F(LiveSunPageStateTest, ArchiveAnswersMissingThenTheStoredListingPlaysOffline) {
  // Held in an optional so that the test can take the server away halfway and go on offline.
  std::optional<testing::SunDataTestServer> server{std::in_place};
  auto state = makeState(testServices(&shortMessages_));
  // Nothing is routed yet, so the day folders are reported as not found.
  orvane::testing::runTask(state->loadSunTimelapse());
  EXPECT_FALSE(state->loadingFrames);
  EXPECT_TRUE(state->frames.empty());
  // One load gives one message, even when the window touches two day folders.
  ASSERT_EQ(shortMessages_.size(), 1u);
  EXPECT_EQ(shortMessages_[0], "<sun_err_not_found>");
  ASSERT_EQ(state->issueLog.issueLogEntries().size(), 1u);
  EXPECT_EQ(state->issueLog.issueLogEntries()[0].level, common::CardSeverity::error);

  // One frame listed and served; then the server goes and the stored listing
  // and picture still give the time-lapse.
  const DateTime t = secondsAgo(Duration::minutes(20));
  const std::string folder = "/sdo" + sdoDayFolderPath(t);
  const std::string name = sdoStamp(t) + "_512_0193.jpg";
  QImage picture(256, 256, QImage::Format_RGB32);
  picture.fill(Qt::darkRed);
  // Both days of a window across midnight get an index, and the day without the frame gets one
  // that lists nothing, so neither folder is missing.
  for (const DateTime& day : utcDaysBetween(DateTime::now().toUtc() - Duration::hours(8), DateTime::now().toUtc())) {
    server->route("/sdo" + sdoDayFolderPath(day),
                  Response{.body = folderIndex(sdoDayFolderPath(day) == sdoDayFolderPath(t)
                                                   ? std::vector<std::string>{name}
                                                   : std::vector<std::string>{})});
  }
  server->route(folder + name, Response{.body = testing::pngOf(picture).toStdString()});
  orvane::testing::runTask(state->loadSunTimelapse());
  ASSERT_EQ(state->frames.size(), 1u);
  // Cleared before the server goes, so the frame found below must come from the second load and
  // not be left over from the first.
  state->clearSunTimelapse();
  server.reset();
  orvane::testing::runTask(state->loadSunTimelapse());
  ASSERT_EQ(state->frames.size(), 1u);
  EXPECT_EQ(state->frames[0].time, t);
  // The count alone would not prove that the picture was found, since a failed preload counts as
  // well; the width check below does.
  EXPECT_EQ(state->preloadedCount, 1u);
  const QImage cached = orvane::testing::runTask(loadSunFrameImage(sunFrameImage(state->frames[0].url, false, 0)));
  EXPECT_EQ(cached.width(), 256) << "a narrower picture is never enlarged";
}

TEST_F(LiveSunPageStateTest, FailedAndEmptyListsEndTheLoad) {
  struct Case {
    const char* name;
    SunFrameListResult result;
    std::string message;
    // A failed fetch is shown and also written to the issue log, while an empty list is an
    // ordinary answer that is shown and not logged.
    bool logged;
  };
  const std::vector<Case> cases = {
      {"timeout", common::sourceErrorOfOutcome("test", FetchOutcome::timeout), "<sun_err_timeout>", true},
      {"empty", common::Fetched<std::vector<SunFrame>>{.value = {}, .fetchedAt = kNow}, "<sun_no_frames>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The message list belongs to the fixture and would carry over from the case before; the issue
    // log starts empty with each new state.
    shortMessages_.clear();
    auto services = testServices(&shortMessages_);
    // The result is copied into the lambda. A coroutine made from a lambda reads its captures from
    // the lambda object, so that object must live until the coroutine is done with them; the
    // services keep it.
    services.fetchFrameList = [result = c.result](SunImageryChannel, Duration) -> QCoro::Task<SunFrameListResult> {
      co_return result;
    };
    services.fetchXrayFlux = [](Duration) -> QCoro::Task<std::vector<XrayFluxSample>> { co_return {}; };
    services.fetchRecentFlares = [](Duration) -> QCoro::Task<std::vector<SolarFlare>> { co_return {}; };
    auto state = makeState(services);
    orvane::testing::runTask(state->loadSunTimelapse());
    EXPECT_FALSE(state->loadingFrames);
    EXPECT_TRUE(state->frames.empty());
    EXPECT_EQ(shortMessages_, std::vector<std::string>{c.message});
    EXPECT_EQ(state->issueLog.issueLogEntries().size(), c.logged ? 1u : 0u);
  }
}

TEST_F(LiveSunPageStateTest, FluxAndFlaresOfTheWindowComeBesideTheFrames) {
  auto services = testServices(&shortMessages_);
  // Holds the frame list back until the test completes it, which leaves time to look at the state
  // in the middle of a load.
  platform::Completer<SunFrameListResult> list;
  std::optional<Duration> askedWindow;
  services.fetchFrameList = [&](SunImageryChannel, Duration window) -> QCoro::Task<SunFrameListResult> {
    askedWindow = window;
    co_return co_await list;
  };
  services.fetchXrayFlux = [](Duration) -> QCoro::Task<std::vector<XrayFluxSample>> {
    co_return std::vector<XrayFluxSample>{{kNow, 1e-6}};
  };
  services.fetchRecentFlares = [](Duration) -> QCoro::Task<std::vector<SolarFlare>> {
    // B9.1 is below the classes shown and must be dropped; the small letter of "m1.5" must not
    // cost it its place.
    co_return std::vector<SolarFlare>{{.peakTime = kNow, .flareClass = "B9.1"},
                                      {.peakTime = kNow, .flareClass = "m1.5"},
                                      {.peakTime = kNow, .flareClass = "C2"}};
  };
  services.preloadFrame = [](const SunFrame&, bool, std::int64_t) -> QCoro::Task<void> { co_return; };
  auto state = makeState(services);
  // Runs the load as far as it gets without the list. The flux and flare fetchers answer without
  // waiting, so their results are there when the call returns.
  platform::runDetached(state->loadSunTimelapse());
  EXPECT_EQ(askedWindow, Duration::hours(8));
  ASSERT_EQ(state->xrayFlux.size(), 1u);
  ASSERT_EQ(state->windowFlares.size(), 2u);
  EXPECT_EQ(state->windowFlares[0].flareClass, "m1.5");
  EXPECT_EQ(state->windowFlares[1].flareClass, "C2");
  // A second press while loading cancels; the first load's frames are dropped.
  state->pressPlayButton();
  EXPECT_FALSE(state->loadingFrames);
  // The cancelled load still waits for this answer. It wakes up now and has to notice that it is
  // no longer the current one before it writes any frames.
  list.complete(common::Fetched<std::vector<SunFrame>>{.value = framesAt({0, 10}), .fetchedAt = kNow});
  // Gives queued continuations their turn; without it the check below could pass merely because
  // nothing had run yet.
  QCoreApplication::processEvents();
  EXPECT_TRUE(state->frames.empty());
}

TEST_F(LiveSunPageStateTest, AWindowChangeReloadsALoadedTimelapseOnly) {
  auto services = testServices(&shortMessages_);
  int loads = 0;
  services.fetchFrameList = [&](SunImageryChannel, Duration) -> QCoro::Task<SunFrameListResult> {
    ++loads;
    co_return common::Fetched<std::vector<SunFrame>>{.value = std::vector<SunFrame>{}, .fetchedAt = kNow};
  };
  services.fetchXrayFlux = [](Duration) -> QCoro::Task<std::vector<XrayFluxSample>> { co_return {}; };
  services.fetchRecentFlares = [](Duration) -> QCoro::Task<std::vector<SolarFlare>> { co_return {}; };
  auto state = makeState(services);
  // With no frames loaded a new window changes the setting and fetches nothing.
  sunTimeWindow().setValue(Duration::days(2));
  EXPECT_EQ(loads, 0);
  // Frames put in by hand are enough for the state to take a time-lapse as loaded.
  state->frames = framesAt({0, 10});
  sunTimeWindow().setValue(Duration::days(4));
  // The fetcher never waits, so the reload has already called it when setValue() returns.
  EXPECT_EQ(loads, 1);
  // A channel without past frames loads nothing.
  state->channelIndex = 2;
  orvane::testing::runTask(state->loadSunTimelapse());
  EXPECT_EQ(loads, 1);
}

TEST_F(LiveSunPageStateTest, JumpsAndThePlanningTimePickTheNearestFrame) {
  std::optional<DateTime> pinned;
  std::function<void()> clockChanged;
  auto services = testServices(&shortMessages_);
  services.pinnedPlanningTime = [&] { return pinned; };
  services.listenToPlanningClock = [&](std::function<void()> listener) {
    // Keeps the state's listener so that the test can call it like a clock change. The handle's
    // function empties it again, which shows at the end that the state has let go.
    clockChanged = std::move(listener);
    return platform::ListenerHandle([&] { clockChanged = nullptr; });
  };
  auto state = makeState(services);
  state->frames = framesAt({0, 10, 20, 30});
  state->frameIndex = 3;
  state->playSunTimelapse();

  // 15 minutes lies as far from 10 as from 20: the older wins.
  state->pendingJumpTime = kNow + Duration::minutes(15);
  state->jumpToPendingTime();
  EXPECT_EQ(state->frameIndex, 1u);
  // A jump also pauses playback and uses up the pending time, so the same jump is not made twice.
  EXPECT_FALSE(state->playing);
  EXPECT_FALSE(state->playTimerActive());
  EXPECT_FALSE(state->pendingJumpTime);
  EXPECT_EQ(shownSunFrameTime().value(), kNow + Duration::minutes(10));

  state->syncTimelapseToPlanningTime();  // no pinned time
  EXPECT_EQ(state->frameIndex, 1u);
  // 28 lies 2 minutes from 30 and 8 from 20, so index 3 is expected. The time is given as local
  // time to check that instants are compared, not clock readings.
  pinned = (kNow + Duration::minutes(28)).toLocal();
  state->playSunTimelapse();
  // Set by hand to look like a running load, during which the frame must stay where it is.
  state->loadingFrames = true;
  state->syncTimelapseToPlanningTime();  // nothing while loading
  EXPECT_EQ(state->frameIndex, 1u);
  state->loadingFrames = false;
  ASSERT_TRUE(clockChanged);
  clockChanged();  // the planning clock moved
  EXPECT_EQ(state->frameIndex, 3u);
  EXPECT_FALSE(state->playTimerActive());
  EXPECT_EQ(shownSunFrameTime().value(), kNow + Duration::minutes(30));
  state.reset();
  EXPECT_FALSE(clockChanged) << "the page's state stops listening when it goes";
}

TEST_F(LiveSunPageStateTest, OneFramePlaysInPlaceAndAHiddenPageDoesNotStep) {
  auto state = makeState(testServices(&shortMessages_));
  state->frames = framesAt({0});
  state->playSunTimelapse();
  // With a single frame the step from 0 wraps straight back to 0.
  state->tick();
  EXPECT_EQ(state->frameIndex, 0u);
  state->frames = framesAt({0, 10});
  shown_ = false;
  // No events have run since the play started, so this call is the one step tried, and the hidden
  // page refuses it.
  state->tick();
  EXPECT_EQ(state->frameIndex, 0u);
  shown_ = true;
  // Hiding the page did not stop the timer: once the page is shown again, its next tick moves to
  // frame 1 without another press.
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->frameIndex == 1u; }, 2000)) << "the 90 ms timer steps";
}

TEST_F(LiveSunPageStateTest, LiveHalphaFrameOnlyTheNewestFetchIsWritten) {
  auto services = testServices(&shortMessages_);
  std::deque<platform::Completer<SunFrameResult>> answers;
  services.fetchFrameAt = [&](SunImageryChannel, DateTime) -> QCoro::Task<SunFrameResult> {
    answers.emplace_back();
    // The coroutine waits on its own copy while the test completes the one in the deque; this
    // works because copies of a completer share one answer.
    platform::Completer<SunFrameResult> answer = answers.back();
    co_return co_await answer;
  };
  auto state = makeState(services);
  state->refreshGongLiveFrame();  // not an H-alpha channel
  EXPECT_TRUE(answers.empty());

  state->channelIndex = 1;
  state->refreshGongLiveFrame();
  // The forced call starts a second fetch although the first is still open.
  state->refreshGongLiveFrame(true);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(state->liveFrameLoading);
  // Answered in reverse order: the second request finishes first, and the late answer of the first
  // must not replace its frame.
  answers[1].complete(common::Fetched<SunFrame>{.value = SunFrame{kNow, "second"}, .fetchedAt = kNow});
  answers[0].complete(common::Fetched<SunFrame>{.value = SunFrame{kNow, "first"}, .fetchedAt = kNow});
  QCoreApplication::processEvents();
  ASSERT_TRUE(state->liveFrame);
  EXPECT_EQ(state->liveFrame->url, "second");
  EXPECT_FALSE(state->liveFrameLoading);

  state->refreshGongLiveFrame();  // held: no new fetch unless forced
  EXPECT_EQ(answers.size(), 2u);

  // A frame from the cache: the frame and the saved-data note.
  state->refreshGongLiveFrame(true);
  answers.back().complete(common::Fetched<SunFrame>{
      .value = SunFrame{kNow, "stored"}, .fetchedAt = kNow - Duration::hours(3), .fromCache = true});
  QCoreApplication::processEvents();
  ASSERT_TRUE(state->liveFrame);
  EXPECT_EQ(state->liveFrame->url, "stored");
  EXPECT_EQ(state->savedDataTime, kNow - Duration::hours(3));

  // A failure: no frame and an error; the saved-data note stays.
  state->refreshGongLiveFrame(true);
  answers.back().complete(common::sourceErrorOfOutcome("test", FetchOutcome::unreachable));
  QCoreApplication::processEvents();
  EXPECT_FALSE(state->liveFrame);
  EXPECT_FALSE(state->liveFrameLoading);
  const auto entries = state->issueLog.issueLogEntries();
  // One entry for the frame from the cache and one for the failure, in that order; the fresh frame
  // before them left none.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].level, common::CardSeverity::warning);
  EXPECT_EQ(entries[0].message, "<sun_err_offline>");
  EXPECT_EQ(entries[1].level, common::CardSeverity::error);
  EXPECT_EQ(entries[1].message, "<sun_err_unreachable>");
  EXPECT_EQ(state->savedDataTime, kNow - Duration::hours(3));

  // A frame left behind while another kind of channel is chosen is dropped by the refresh, not
  // shown on the wrong channel.
  state->liveFrame = SunFrame{kNow, "x"};
  state->channelIndex = 0;
  state->refreshGongLiveFrame();
  EXPECT_FALSE(state->liveFrame);
}

TEST_F(LiveSunPageStateTest, SavedDataTimeAndIssueNotes) {
  auto state = makeState(testServices(&shortMessages_));
  // Data straight from the source leaves no note, even though a time is given.
  state->noteCachedSunData(false, kNow);
  EXPECT_FALSE(state->savedDataTime);
  state->noteCachedSunData(true, std::nullopt);
  EXPECT_EQ(state->savedDataTime, kNow) << "neither a time nor an earlier one: now";
  state->noteCachedSunData(true, kNow - Duration::hours(2));
  EXPECT_EQ(state->savedDataTime, kNow - Duration::hours(2));
  state->noteCachedSunData(true, std::nullopt);
  EXPECT_EQ(state->savedDataTime, kNow - Duration::hours(2)) << "the earlier saved time stays";

  // Starts from an empty log, so the check at the end speaks for the calls below alone.
  state->issueLog.clearIssueLog();
  // Without an outcome there is nothing to report.
  state->reportSunFetchError(std::nullopt);
  shown_ = false;
  // While the page is hidden, neither an error nor a saved-data note reaches the log.
  state->reportSunFetchError(FetchOutcome::server);
  state->noteCachedSunData(true, kNow);
  EXPECT_TRUE(state->issueLog.issueLogEntries().empty());
}

TEST_F(LiveSunPageStateTest, SunGeometryForNowAtThePlanningPlaceOrTheOrigin) {
  bool context = false;
  auto services = testServices(&shortMessages_);
  services.planningContextExists = [&] { return context; };
  auto state = makeState(services);
  // Taken after the state is built, so that notices from building it don't count.
  const int before = changes_;
  // False asks for the new values without a change notice, so the count stays as it was.
  state->recomputeSunSkyState(false);
  ASSERT_TRUE(state->sunSkyState);
  // Without a planning context the place is 0, 0, although the services offer 47 and 8.
  EXPECT_EQ(state->sunSkyState->latitude, 0);
  EXPECT_EQ(state->sunSkyState->longitude, 0);
  // The moment is kept in whole seconds: 1715342400 for kNow.
  EXPECT_EQ(state->sunSkySecond, kNow.millisecondsSinceEpoch() / 1000);
  EXPECT_EQ(changes_, before);
  context = true;
  state->recomputeSunSkyState();
  EXPECT_EQ(state->sunSkyState->latitude, 47.0);
  EXPECT_EQ(changes_, before + 1);
}

TEST(SunTimeWindowChoices, TheFiveWindowsInOrder) {
  EXPECT_EQ(sunTimeWindowChoices(), (std::array<Duration, 5>{Duration::hours(8), Duration::days(1), Duration::days(2),
                                                              Duration::days(4), Duration::days(7)}));
  // Holds both when this test runs first and when it runs after the fixture, which puts the window
  // back to one day.
  EXPECT_EQ(sunTimeWindow().value(), Duration::days(1));
}

TEST(IsFlareClassShown, CAndAbove) {
  // B9.9 lies just below the limit and C1.0 on it. A small letter counts like a capital one, and a
  // text without a class is not shown.
  for (const auto& [text, shown] : std::vector<std::pair<std::string, bool>>{
           {"C1.0", true}, {"m5", true}, {"X10", true}, {"B9.9", false}, {"A1", false}, {"", false}}) {
    EXPECT_EQ(isFlareClassShown(text), shown) << text;
  }
}

}  // namespace
}  // namespace orvane::weather
