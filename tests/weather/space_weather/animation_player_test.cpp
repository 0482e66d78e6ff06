#include "weather/space_weather/animation_player.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/card_response_cache.h"
#include "platform/core/microtask_queue.h"
#include "space_weather_test_server.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/cards/image_bytes_cache.h"
#include "weather/space_weather/animation_frame_source.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::FetchOutcome;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

const DateTime kT0 = DateTime::utc(2024, 1, 15, 0, 0);

SpaceWeatherCardTexts englishTexts() {
  return {
      .outcome = [](FetchOutcome outcome) { return "outcome:" + std::string(common::fetchOutcomeName(outcome)); },
      .stale = [](const std::string& source, const std::string& elapsed) { return "stale:" + source + ":" + elapsed; },
      .empty = [](const std::string& source) { return "empty:" + source; },
  };
}

std::string pngBytes() {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A frame list of `count` frames every 20 minutes from kT0, the way SWPC
// writes it: a path under the service's origin and a time tag.
std::string frameList(const testing::SpaceWeatherTestServer& server, int count) {
  const std::string origin = urlOrigin(server.url("/"));
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    const DateTime time = kT0.add(Duration::minutes(20 * i));
    const std::string path = server.url("/images/f" + std::to_string(i) + ".png").substr(origin.size());
    json += std::string(i ? "," : "") + R"({"url": ")" + path + R"(", "time_tag": ")" +
            time.toIso8601String().substr(0, 19) + R"("})";
  }
  return json + "]";
}

class AnimationPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { common::markHomeScreenStateCreated(); }
  void TearDown() override {
    if (player_) player_->dispose();
    common::setPlanningTime(std::nullopt, false);
    // A frame download the disposed player started still ends on its own;
    // the test waits for it so that nothing is left suspended at exit.
    EXPECT_TRUE(orvane::testing::runLoopUntil([] {
      platform::drainMicrotasks();
      return inFlightImageFetches().idle() && runningFramePrecaches() == 0;
    }));
    platform::drainMicrotasks();
  }

  std::shared_ptr<AnimationPlayer> makePlayer(const AnimationPlayerVariant& variant) {
    player_ = AnimationPlayer::create(variant, englishTexts(), [this] { return now_; });
    rebuilds_ = 0;
    player_->setOnRebuild([this] { ++rebuilds_; });
    return player_;
  }
  // Starts the player and waits for its first load to end.
  void startAndLoad() {
    player_->start();
    ASSERT_TRUE(runLoopUntil([this] { return !player_->loading(); }));
  }
  void serveFrames(const std::string& path, int count) {
    server_->route(path, Response{.body = frameList(*server_, count)});
  }
  std::vector<std::string> issueTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : player_->issues().issueLogEntries()) texts.push_back(entry.message);
    return texts;
  }

  std::optional<testing::SpaceWeatherTestServer> server_{std::in_place};
  DateTime now_ = kT0.add(Duration::hours(20));
  std::shared_ptr<AnimationPlayer> player_;
  int rebuilds_ = 0;
};

TEST_F(AnimationPlayerTest, KeepsTheNewest96FramesOpensAtNowAndShowsTheLastListWhenTheServiceStops) {
  serveFrames(defaultAnimationProduct().framesPath, 150);
  makePlayer(modelAnimationVariant());
  EXPECT_TRUE(player_->loading());
  startAndLoad();
  ASSERT_EQ(player_->frames().size(), 96u);
  EXPECT_EQ(player_->frames().front().time, kT0.add(Duration::minutes(20 * 54))) << "frames 55 to 150";
  EXPECT_EQ(player_->frames().back().time, kT0.add(Duration::minutes(20 * 149)));
  EXPECT_EQ(player_->frames().front().url, server_->url("/images/f54.png")) << "the path under the service origin";
  // Now is kT0 + 20 h: frame 60 of the list, index 6 of the kept ones.
  EXPECT_EQ(player_->nowIndex(), 6);
  EXPECT_EQ(player_->index(), 6);
  EXPECT_FALSE(player_->warning());
  EXPECT_FALSE(player_->savedAt());
  EXPECT_TRUE(player_->issues().issueLogEntries().empty());

  const std::vector<AnimationFrame> shown = player_->frames();
  server_.reset();
  now_ = now_.add(Duration::hours(30));
  runTask(player_->load());
  EXPECT_EQ(player_->frames(), shown) << "the cached list";
  ASSERT_TRUE(player_->savedAt()) << "the saved-data badge with the list's age";
  EXPECT_FALSE(player_->warning()) << "no stale warning for a cached answer";
  EXPECT_EQ(issueTexts(), std::vector<std::string>{"outcome:offline"});
}

TEST_F(AnimationPlayerTest, AFailedLoadKeepsTheFramesAndClearsTheWarningAndSavedTime) {
  serveFrames(kEnlilFramesPath, 3);
  makePlayer(solarWindForecastVariant());
  startAndLoad();
  ASSERT_EQ(player_->frames().size(), 3u);
  ASSERT_TRUE(player_->warning()) << "the last frame is 19 h old";
  EXPECT_EQ(*player_->warning(), "stale:NOAA:19h 20m");
  // With no saved list to stand in for it, a list that does not read is a failed load.
  std::filesystem::remove(*common::cardCacheDirectory("space_weather") /
                          common::cardCacheFileName(server_->url(kEnlilFramesPath)));
  server_->route(kEnlilFramesPath, Response{.body = R"({"frames": []})"});
  orvane::testing::LogCapture log;
  runTask(player_->load());
  EXPECT_TRUE(log.contains("sunFetchJson parse failed (" + server_->url(kEnlilFramesPath) +
                           "): the frame list is a JSON object, not a list"));
  EXPECT_EQ(player_->frames().size(), 3u);
  EXPECT_FALSE(player_->warning());
  EXPECT_FALSE(player_->savedAt());
  EXPECT_EQ(issueTexts(), (std::vector<std::string>{"stale:NOAA:19h 20m", "outcome:badData"}))
      << "the forecast card keeps its issues until the refresh button";
  runTask(player_->refresh());
  EXPECT_EQ(issueTexts(), std::vector<std::string>{"outcome:badData"});
  EXPECT_FALSE(player_->refreshing());
}

TEST_F(AnimationPlayerTest, AnEmptyListEmptiesTheModelCardButNotTheForecastCard) {
  const struct {
    const AnimationPlayerVariant* variant;
    std::string path;
    std::size_t framesAfter;
    std::optional<std::string> warning;
  } cases[] = {
      {&modelAnimationVariant(), defaultAnimationProduct().framesPath, 0, "empty:NOAA"},
      {&solarWindForecastVariant(), kEnlilFramesPath, 2, std::nullopt},
  };
  now_ = kT0.add(Duration::minutes(30));
  for (const auto& c : cases) {
    serveFrames(c.path, 2);
    makePlayer(*c.variant);
    startAndLoad();
    ASSERT_EQ(player_->frames().size(), 2u);
    server_->route(c.path, Response{.body = "null"});
    runTask(player_->load());
    EXPECT_EQ(player_->frames().size(), c.framesAfter) << c.path;
    EXPECT_EQ(player_->warning(), c.warning) << c.path;
    player_->dispose();
  }
}

TEST_F(AnimationPlayerTest, TheStaleWarningComesAfter24HoursOnTheModelCardAnd12OnTheForecastCard) {
  const struct {
    const AnimationPlayerVariant* variant;
    std::string path;
    Duration age;
    bool stale;
  } cases[] = {
      {&modelAnimationVariant(), defaultAnimationProduct().framesPath, Duration::hours(24), false},
      {&modelAnimationVariant(), defaultAnimationProduct().framesPath, Duration::hours(24) + Duration::minutes(1), true},
      {&solarWindForecastVariant(), kEnlilFramesPath, Duration::hours(12), false},
      {&solarWindForecastVariant(), kEnlilFramesPath, Duration::hours(12) + Duration::minutes(1), true},
  };
  for (const auto& c : cases) {
    serveFrames(c.path, 1);
    now_ = kT0.add(c.age);
    makePlayer(*c.variant);
    startAndLoad();
    EXPECT_EQ(player_->warning().has_value(), c.stale) << c.path << " " << c.age.inMinutes();
    EXPECT_EQ(player_->issues().issueLogEntries().size(), c.stale ? 1u : 0u);
    player_->dispose();
  }
}

TEST_F(AnimationPlayerTest, PlaybackLoopsAndScrubbingStopsItAndSetsThePlanningTime) {
  serveFrames(defaultAnimationProduct().framesPath, 5);
  now_ = kT0.add(Duration::minutes(80));
  makePlayer(modelAnimationVariant());
  startAndLoad();
  ASSERT_EQ(player_->index(), 4);
  player_->toggleFramePlayback();
  EXPECT_TRUE(player_->playing());
  EXPECT_TRUE(player_->playbackTimerRunning());
  ASSERT_TRUE(runLoopUntil([this] { return player_->index() == 0; })) << "play on the last frame goes on with the first";
  player_->scrubToFrame(2.4);
  EXPECT_FALSE(player_->playing());
  EXPECT_FALSE(player_->playbackTimerRunning());
  EXPECT_EQ(player_->index(), 2);
  const auto& pinned = common::PlanningContext::instance().clock().pinnedTime();
  ASSERT_TRUE(pinned);
  EXPECT_EQ(pinned->microsecondsSinceEpoch(), kT0.add(Duration::minutes(40)).microsecondsSinceEpoch());
  EXPECT_FALSE(pinned->isUtc()) << "the planning time is local";
  platform::drainMicrotasks();
  EXPECT_EQ(player_->index(), 2) << "the scrubbed frame stays";
  for (const auto& [value, index] : std::vector<std::pair<double, int>>{{-3, 0}, {99, 4}, {3.5, 4}}) {
    player_->scrubToFrame(value);
    EXPECT_EQ(player_->index(), index) << value;
  }
  // The timer's tick itself: index + 1 modulo the count.
  player_->advancePlayback();
  EXPECT_EQ(player_->index(), 0);
}

TEST_F(AnimationPlayerTest, APausedPlayerFollowsThePlanningTimeAndAPlayingOneDoesNot) {
  serveFrames(defaultAnimationProduct().framesPath, 5);
  now_ = kT0;
  makePlayer(modelAnimationVariant());
  startAndLoad();
  ASSERT_EQ(player_->index(), 0);
  common::setPlanningTime(kT0.add(Duration::minutes(61)).toLocal(), false);
  platform::drainMicrotasks();
  EXPECT_EQ(player_->index(), 3);
  player_->toggleFramePlayback();
  const int playingAt = player_->index();
  common::setPlanningTime(kT0.add(Duration::minutes(20)).toLocal(), false);
  platform::drainMicrotasks();
  EXPECT_EQ(player_->index(), playingAt) << "a playing player is not moved";
  player_->stopFramePlayback();
  EXPECT_FALSE(player_->playing());
  common::setPlanningTime(std::nullopt, false);
  platform::drainMicrotasks();
  EXPECT_EQ(player_->index(), playingAt) << "following now moves nothing";
}

TEST_F(AnimationPlayerTest, AnotherProductStopsPlaybackAndLoadsItsListAndTheSameOneChangesNothing) {
  const AnimationProduct& lasco = modelAnimationProducts().front();
  serveFrames(defaultAnimationProduct().framesPath, 3);
  serveFrames(lasco.framesPath, 4);
  makePlayer(modelAnimationVariant());
  startAndLoad();
  player_->toggleFramePlayback();
  player_->selectAnimationProduct(defaultAnimationProduct());
  EXPECT_TRUE(player_->playing()) << "the product already shown";
  EXPECT_EQ(server_->requestCount(defaultAnimationProduct().framesPath), 1u);
  player_->selectAnimationProduct(lasco);
  EXPECT_FALSE(player_->playing());
  EXPECT_FALSE(player_->playbackTimerRunning());
  EXPECT_EQ(player_->product().id, "lasco_c2");
  ASSERT_TRUE(runLoopUntil([this] { return !player_->loading() && player_->frames().size() == 4; }));
  EXPECT_EQ(server_->requestCount(lasco.framesPath), 1u);
}

TEST_F(AnimationPlayerTest, TheModelCardsLoadStopsPlaybackAndTheForecastCardsDoesNot) {
  for (const AnimationPlayerVariant* variant : {&modelAnimationVariant(), &solarWindForecastVariant()}) {
    serveFrames(variant->framesPath ? *variant->framesPath : defaultAnimationProduct().framesPath, 3);
    makePlayer(*variant);
    startAndLoad();
    player_->toggleFramePlayback();
    runTask(player_->load());
    EXPECT_EQ(player_->playing(), !variant->loadClearsAndStops) << variant->titleKey;
    EXPECT_EQ(player_->playbackTimerRunning(), !variant->loadClearsAndStops) << variant->titleKey;
    player_->dispose();
    EXPECT_FALSE(player_->playbackTimerRunning()) << "dispose cancels the timer";
  }
}

TEST_F(AnimationPlayerTest, TheViewersIndexIsTakenClamped) {
  serveFrames(defaultAnimationProduct().framesPath, 10);
  makePlayer(modelAnimationVariant());
  startAndLoad();
  for (const auto& [returned, index] : std::vector<std::pair<std::optional<int>, int>>{
           {7, 7}, {42, 9}, {-1, 0}, {std::nullopt, 0}}) {
    player_->applyViewerIndex(returned);
    EXPECT_EQ(player_->index(), index);
  }
}

TEST_F(AnimationPlayerTest, FramesArePrecachedOneAfterTheOtherAndFailuresAreLogged) {
  serveFrames(defaultAnimationProduct().framesPath, 3);
  const std::string png = pngBytes();
  // The first image takes a while; the second is asked for only once it has come.
  QElapsedTimer firstAsked;
  std::optional<qint64> secondAskedAfter;
  server_->route("/images/f0.png", [&](const auto&) {
    firstAsked.start();
    return Response{.headers = {{"Content-Type", "image/png"}}, .body = png, .delay = std::chrono::milliseconds(150)};
  });
  server_->route("/images/f1.png", [&](const auto&) {
    secondAskedAfter = firstAsked.isValid() ? firstAsked.elapsed() : -1;
    return Response{.status = 404, .body = "gone"};
  });
  server_->route("/images/f2.png", Response{.headers = {{"Content-Type", "image/png"}}, .body = png});
  orvane::testing::LogCapture log;
  makePlayer(modelAnimationVariant());
  startAndLoad();
  ASSERT_TRUE(runLoopUntil([this] { return server_->requestCount("/images/f2.png") == 1; }));
  EXPECT_EQ(server_->requestCount("/images/f0.png"), 1u);
  EXPECT_EQ(server_->requestCount("/images/f1.png"), 1u) << "a failed frame is not retried";
  ASSERT_TRUE(secondAskedAfter);
  EXPECT_GE(*secondAskedAfter, 150) << "one download at a time";
  EXPECT_TRUE(runLoopUntil([&] { return log.contains("precache swpc model frame failed: "); }));
}

TEST_F(AnimationPlayerTest, PrecachingStopsOnceTheCardIsGone) {
  bool shown = true;
  int served = 0;
  server_->route("/images/a.png", [&](const auto&) {
    ++served;
    shown = false;  // the card goes while the first image downloads
    return Response{.status = 404};
  });
  const std::vector<AnimationFrame> frames{{kT0, server_->url("/images/a.png")},
                                           {kT0.add(Duration::minutes(20)), server_->url("/images/b.png")}};
  runTask(precacheFrames([&] { return shown; }, frames, "precache enlil frame failed: "));
  EXPECT_EQ(served, 1);
  EXPECT_EQ(server_->requestCount("/images/b.png"), 0u);
}

TEST_F(AnimationPlayerTest, AFrameOneSecondAfterNowIsAForecast) {
  makePlayer(solarWindForecastVariant());
  EXPECT_TRUE(player_->isForecast({now_.add(Duration::seconds(1)), "x"}));
  EXPECT_FALSE(player_->isForecast({now_, "x"}));
}

}  // namespace
}  // namespace orvane::weather
