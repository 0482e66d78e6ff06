// The transit alerts on the poller's results: which cycles alert, the beeps
// and notifications they give, the imminent notifiers, the chime and the
// cancelled alert pool; and the watch pause of the web-view fetcher.
#include "aerospace/aircraft/aircraft_transit_alerts.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "aerospace/aircraft/embedded_web_view_json_fetcher.h"
#include "aerospace/aircraft/aircraft_nearby_fetch.h"
#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/core/aircraft_poll_schedule.h"
#include "aerospace/aircraft/core/transit_alert_rules.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/ports.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/beep_player.h"
#include "platform/services/local_notifications.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using platform::services::PendingLocalNotification;

class RecordingPlayer final : public platform::services::AudioPlayer {
 public:
  struct Play {
    std::string file;
    double volume;
  };
  void stop() override {}
  void play(const QString& path, double volume) override {
    plays.push_back({QFileInfo(path).fileName().toStdString(), volume});
  }
  std::vector<Play> plays;
};

AircraftTransitPrediction transitOf(const char* hex, double secondsAhead, SkyTargetKind target = SkyTargetKind::sun) {
  AircraftTransitPrediction prediction;
  prediction.aircraft.id = hex;
  prediction.aircraft.icao = hex;
  prediction.aircraft.callsign = std::string("FLY") + hex;
  prediction.target = target;
  prediction.secondsAhead = secondsAhead;
  prediction.separationDeg = 0.1;
  prediction.toleranceDeg = 0.5;
  prediction.targetAltitudeDeg = 35;
  return prediction;
}

TransitPredictionResult resultOf(std::optional<AircraftTransitPrediction> best) {
  TransitPredictionResult result;
  result.set.best = std::move(best);
  return result;
}

class AircraftTransitAlertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto service = std::make_unique<platform::services::TimedLocalNotifications>(
        [this](const PendingLocalNotification& n) { shown.push_back(n); });
    notifications = service.get();
    platform::services::installLocalNotifications(std::move(service));
    player = std::make_shared<RecordingPlayer>();
    platform::services::setAudioPlayer(player);
    platform::services::setBeepSynthesizer(synthesizeBeepClip);
    platform::services::clearBeepClipCache();
    poller = std::make_unique<AircraftFeedPoller>(AircraftFeedPoller::Clock{.timers = &clock});
    poller->localisation = messages.get();
    transitWatchEnabled().setValue(true);
  }
  void TearDown() override {
    transitPredictionHook() = {};
    transitWatchEnabled().setValue(false);
    poller.reset();
    platform::drainMicrotasks();
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::installLocalNotifications(std::make_unique<platform::services::UnavailableLocalNotifications>());
  }

  // Runs one cycle's alerts and lets the notification task end.
  void raise(std::optional<AircraftTransitPrediction> best) {
    raiseTransitAlerts(*poller, resultOf(std::move(best)));
    platform::drainMicrotasks();
    testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(20));
  }

  std::vector<std::string> beeps() const {
    std::vector<std::string> files;
    for (const auto& play : player->plays) files.push_back(play.file);
    return files;
  }

  std::shared_ptr<const common::AppLocalizations> messages = root::lookupCardMessages(common::parseLocaleName("en"));
  platform::services::TimedLocalNotifications* notifications = nullptr;
  std::vector<PendingLocalNotification> shown;
  std::shared_ptr<RecordingPlayer> player;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<AircraftFeedPoller> poller;
};

TEST_F(AircraftTransitAlertsTest, AnApproachingAircraftGetsAnEarlyAndAFinalAlert) {
  raise(transitOf("abc", 30));
  raise(transitOf("abc", 27));  // within 20 s of the early alert
  raise(transitOf("abc", 4));   // final
  raise(transitOf("abc", 2));   // no second final

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].id, kTransitNotificationId);
  EXPECT_EQ(shown[0].payload, "airplane_transit");
  EXPECT_EQ(shown[0].title, "Airplane transit incoming!");
  EXPECT_EQ(shown[0].body, "FLYabc crosses the Sun soon");
  EXPECT_EQ(shown[1].title, "Airplane transit now!");
  EXPECT_EQ(shown[1].body, "FLYabc is crossing the Sun now");
  EXPECT_EQ(beeps(), (std::vector<std::string>{"apt_beep_single_1000hz.wav", "apt_beep_double_1000hz.wav"}));
  EXPECT_EQ(poller->imminentAircraft.value(), (std::set<std::string>{"abc"}));
  ASSERT_NE(poller->imminentTransit.value(), nullptr);
  EXPECT_EQ(poller->imminentTransit.value()->aircraft.id, "abc");
}

TEST_F(AircraftTransitAlertsTest, BeepsFollowTheSecondsLeft) {
  raise(transitOf("a", 3, SkyTargetKind::moon));
  raise(transitOf("b", 10, SkyTargetKind::moon));
  raise(transitOf("c", 10.5, SkyTargetKind::moon));
  EXPECT_EQ(beeps(), (std::vector<std::string>{"apt_beep_long_1000hz.wav", "apt_beep_double_1000hz.wav",
                                               "apt_beep_single_1000hz.wav"}));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].body, "FLYa is crossing the Moon now");
  EXPECT_EQ(shown[1].body, "FLYb crosses the Moon soon");
}

TEST_F(AircraftTransitAlertsTest, NothingImminentRaisesNothingAndClearsTheNotifiers) {
  raise(transitOf("abc", 20));
  ASSERT_FALSE(poller->imminentAircraft.value().empty());
  shown.clear();
  player->plays.clear();

  raise(transitOf("abc", 50));  // beyond the 45 s window
  EXPECT_TRUE(poller->imminentAircraft.value().empty());
  EXPECT_EQ(poller->imminentTransit.value(), nullptr);

  AircraftTransitPrediction low = transitOf("def", 10);
  low.targetAltitudeDeg = -2;  // the Sun has set by the closest approach
  raise(low);
  raise(std::nullopt);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(player->plays.empty());
  EXPECT_TRUE(poller->imminentAircraft.value().empty());
}

TEST_F(AircraftTransitAlertsTest, ALaterTransitOfTheSameAircraftIsAlertedAgain) {
  raise(transitOf("abc", 4));
  EXPECT_TRUE(poller->finalAlertedKeys.contains("abc"));
  raise(std::nullopt);  // it passed
  EXPECT_FALSE(poller->finalAlertedKeys.contains("abc"));
  raise(transitOf("abc", 3, SkyTargetKind::moon));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "Airplane transit now!");
}

TEST_F(AircraftTransitAlertsTest, TheImminentTransitIsRepublishedOnlyForAnotherAircraftOrTarget) {
  int heard = 0;
  const auto handle = poller->imminentTransit.addListener([&] { ++heard; });
  int setsHeard = 0;
  const auto setHandle = poller->imminentAircraft.addListener([&] { ++setsHeard; });
  raise(transitOf("abc", 30));
  raise(transitOf("abc", 25));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(setsHeard, 1);
  raise(transitOf("abc", 20, SkyTargetKind::moon));
  EXPECT_EQ(heard, 2);
  raise(transitOf("xyz", 20, SkyTargetKind::moon));
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(setsHeard, 2);
}

TEST_F(AircraftTransitAlertsTest, TheCaptureHookSeesEveryBestPredictionFirst) {
  std::vector<std::optional<double>> seen;
  transitPredictionHook() = [&](const std::optional<AircraftTransitPrediction>& best) {
    seen.push_back(best ? std::optional<double>(best->secondsAhead) : std::nullopt);
    EXPECT_TRUE(shown.empty() || best == std::nullopt);
  };
  raise(transitOf("abc", 80));
  raise(std::nullopt);
  EXPECT_EQ(seen, (std::vector<std::optional<double>>{80.0, std::nullopt}));
}

TEST_F(AircraftTransitAlertsTest, CancellingWithdrawsOnlyTheAlertPool) {
  const base::ZonedDateTime later(base::DateTime::now().add(base::Duration::hours(1)));
  for (std::int64_t id = kTransitNotificationId; id <= kTransitNotificationId + 11; ++id) {
    testing::runTask(notifications->zonedSchedule({.id = id, .title = "t", .body = "b", .at = later, .payload = "p"}));
  }
  cancelTransitAlerts(*poller);
  ASSERT_TRUE(testing::runLoopUntil([&] { return notifications->pending().size() == 2; }));
  EXPECT_EQ(notifications->pending()[0].id, kTransitNotificationId);
  EXPECT_EQ(notifications->pending()[1].id, kTransitNotificationId + 11);
}

TEST_F(AircraftTransitAlertsTest, TheDataChimeNeedsChimeAndWatchAndHonoursASkip) {
  playDataChime(*poller);  // chime off
  EXPECT_TRUE(player->plays.empty());
  poller->dataChime = true;
  poller->skipNextChime = true;
  playDataChime(*poller);
  EXPECT_TRUE(player->plays.empty());
  EXPECT_FALSE(poller->skipNextChime);
  playDataChime(*poller);
  ASSERT_EQ(player->plays.size(), 1u);
  EXPECT_EQ(player->plays[0].file, "apt_beep_single_1000hz.wav");
  EXPECT_DOUBLE_EQ(player->plays[0].volume, 0.45);
  transitWatchEnabled().setValue(false);
  playDataChime(*poller);
  EXPECT_EQ(player->plays.size(), 1u);
}

TEST_F(AircraftTransitAlertsTest, TargetNamesComeFromTheMessages) {
  EXPECT_EQ(transitTargetName(*messages, SkyTargetKind::sun), "Sun");
  EXPECT_EQ(transitTargetName(*messages, SkyTargetKind::moon), "Moon");
  EXPECT_EQ(transitTargetName(*messages, SkyTargetKind::sundog), "Sundog");
  EXPECT_EQ(transitTargetName(*messages, SkyTargetKind::rainbow), "Rainbow");
  const auto german = root::lookupCardMessages(common::parseLocaleName("de"));
  EXPECT_EQ(transitTargetName(*german, SkyTargetKind::sundog), "Nebensonne");
}

TEST_F(AircraftTransitAlertsTest, WithoutItsOwnMessagesThePollerSpeaksTheInterfaceLanguage) {
  poller->localisation = nullptr;
  const testing::ScopedPortFill fill(common::l10nCataloguesPort, [](common::L10nCataloguesPort& port) {
    port.resolveCardsLocale = &root::lookupCardMessages;
  });
  const auto previous = common::chosenLocaleNotifier().value();
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("de"));
  raise(transitOf("abc", 4));
  common::chosenLocaleNotifier().setValue(previous);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Flugzeugtransit jetzt!");
  EXPECT_EQ(shown[0].body, "FLYabc überquert gerade den Sonne");
}

TEST_F(AircraftTransitAlertsTest, AFailedNotificationIsLoggedAndTheBeepStillPlays) {
  platform::services::installLocalNotifications(std::make_unique<platform::services::UnavailableLocalNotifications>());
  const testing::LogCapture log;
  raise(transitOf("abc", 30));
  ASSERT_TRUE(testing::runLoopUntil([&] { return log.contains("Failed to show notification: "); }));
  EXPECT_EQ(player->plays.size(), 1u);
}

TEST_F(AircraftTransitAlertsTest, TheWebViewPausesTheWatchAndGivesItBack) {
  pauseWatchForWebView(*poller);
  EXPECT_FALSE(transitWatchEnabled().value());
  EXPECT_TRUE(poller->savedWatchFlag);
  resumeWatchAfterWebView(*poller);
  EXPECT_TRUE(transitWatchEnabled().value());
  EXPECT_FALSE(poller->savedWatchFlag);

  // Watch off while the live feed polls: the poller is refreshed instead.
  transitWatchEnabled().setValue(false);
  poller->polling = true;
  pauseWatchForWebView(*poller);
  const long long generation = poller->settingsGeneration;
  resumeWatchAfterWebView(*poller);
  EXPECT_FALSE(transitWatchEnabled().value());
  EXPECT_EQ(poller->settingsGeneration, generation + 1);
  ASSERT_TRUE(testing::runLoopUntil([&] { return !poller->fetchRunning; }));
  poller->polling = false;
}

}  // namespace
}  // namespace orvane::aerospace

// The whole road: the poller's fetch cycle on a manual clock against a local
// feed, with the alerts installed as at start-up.
namespace orvane::aerospace {
namespace {

using namespace std::chrono_literals;

class PollerTransitAlertsTest : public AircraftTransitAlertsTest {
 protected:
  void SetUp() override {
    AircraftTransitAlertsTest::SetUp();
    transitWatchEnabled().setValue(false);
    platform::Preferences& prefs = platform::Preferences::instance();
    prefs.setString(kAirplanesLiveUrlKey, server.url("/airplanes?lat={lat}&lon={lon}&dist={radius}"));
    prefs.setStringList(kAircraftTargetsKey, {"sun"});
    poller = std::make_unique<AircraftFeedPoller>(
        AircraftFeedPoller::Clock{.now = [this] { return wallNow(); }, .timers = &clock});
    poller->localisation = messages.get();
    poller->observer = [] { return TransitObserver{0, 0, 0}; };
    poller->alertHooks = aircraftTransitAlertHooks();
    poller->loadAircraftSourceSettings();
  }

  base::DateTime wallNow() const { return start.add(base::Duration({.microseconds = clock.now().count()})); }

  // An aircraft at 35,000 ft flying 400 kt across the line of sight to the
  // Sun, which it reaches `secondsAhead` after the clock's present.
  void serveAircraftCrossingTheSunIn(double secondsAhead) {
    const long long crossingMs = wallNow().millisecondsSinceEpoch() + static_cast<long long>(secondsAhead * 1000);
    const TargetSkySample sun = targetSkySamples(0, 0, crossingMs, 1, {SkyTargetKind::sun}).front();
    const double heightM = 35000 * 0.3048;
    const double groundM = heightM / std::tan(*sun.sunAltitude * std::numbers::pi / 180);
    const auto [crossLat, crossLon] = destinationPointMetres(*sun.sunAzimuth, 0, 0, groundM);
    const double track = std::fmod(*sun.sunAzimuth + 90, 360);
    const double speedMs = 400 * 1852.0 / 3600;
    const auto [lat, lon] = destinationPointMetres(track + 180, crossLat, crossLon, speedMs * secondsAhead);
    const nlohmann::json body = {{"ac",
                                  {{{"hex", "abc123"},
                                    {"flight", "SUN1"},
                                    {"lat", lat},
                                    {"lon", lon},
                                    {"alt_baro", 35000},
                                    {"alt_geom", 35000},
                                    {"gs", 400},
                                    {"track", track},
                                    {"seen_pos", 0}}}}};
    server.route("GET", "/airplanes", {.headers = {{"Content-Type", "application/json"}}, .body = body.dump()});
  }

  void settle() {
    ASSERT_TRUE(testing::runLoopUntil([this] { return !poller->fetchRunning; }));
    platform::drainMicrotasks();
    testing::runLoopUntil([] { return false; }, 20ms);
  }

  testing::LocalHttpServer server;
  base::DateTime start = base::DateTime::utc(2026, 12, 29, 12, 0, 0);
};

TEST_F(PollerTransitAlertsTest, AFetchedAircraftCrossingTheSunIsAlertedEarlyThenFinally) {
  serveAircraftCrossingTheSunIn(8);
  transitWatchEnabled().setValue(true);
  testing::runTask(poller->fetchAircraftNow());
  settle();
  ASSERT_EQ(server.requestCount("/airplanes"), 1u);
  ASSERT_TRUE(poller->currentWatchState()->best.has_value());
  EXPECT_NEAR(poller->currentWatchState()->best->secondsAhead, 8, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Airplane transit incoming!");
  EXPECT_EQ(shown[0].body, "SUN1 crosses the Sun soon");
  EXPECT_EQ(beeps(), (std::vector<std::string>{"apt_beep_double_1000hz.wav"}));
  EXPECT_EQ(poller->imminentAircraft.value(), (std::set<std::string>{"abc123"}));
  EXPECT_TRUE(poller->fastPolling);

  // The next fetch, one active period later, finds it 2 s from the Sun.
  clock.advance(std::chrono::seconds(poller->pollPeriodSeconds()) - 1s);
  serveAircraftCrossingTheSunIn(1 + 2);
  clock.advance(1s);
  settle();
  ASSERT_EQ(server.requestCount("/airplanes"), 2u);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "Airplane transit now!");
  EXPECT_EQ(shown[1].body, "SUN1 is crossing the Sun now");
  EXPECT_EQ(beeps().back(), "apt_beep_long_1000hz.wav");
}

}  // namespace
}  // namespace orvane::aerospace
