// The map usage reporter's timers, lifecycle and network reactions, driven by
// a clock and timers the test moves, and the locale part of its client
// description.
#include "user_data/session/usage_reports.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/net/online_flag.h"
#include "platform/services/app_lifecycle.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "user_data/session/client_locale_info.h"
#include "user_data/session/ports.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using platform::services::AppLifecycle;
using platform::services::AppLifecycleState;

// Timers that fire only when the test moves time.
class ManualTimers {
 public:
  // `due` is an absolute time on the scale of `now`. A one-shot timer that has fired stays in the
  // list, so positions and the count keep telling the order and number of starts.
  struct Timer {
    std::chrono::milliseconds interval;
    bool repeating;
    std::function<void()> tick;
    std::chrono::milliseconds due;
  };

  // The returned function holds `this`, so the object must stay at its address for as long as
  // anything can start timers through it. The first due time is one interval after the current
  // `now`, not at once.
  MapUsageTimerStart starter() {
    return [this](std::chrono::milliseconds interval, bool repeating, std::function<void()> tick) {
      timers.push_back({interval, repeating, std::move(tick), now + interval});
    };
  }
  // Fires every timer that falls due within `span`, in time order.
  void advance(std::chrono::milliseconds span) {
    // The end is fixed before the first tick, because `now` moves to each due time inside the
    // loop.
    const std::chrono::milliseconds end = now + span;
    while (true) {
      Timer* next = nullptr;
      for (Timer& timer : timers) {
        // `<=` lets a timer due exactly at the end fire, and the strict `<` between timers gives a
        // tie to the one started first. At 60 s the 5 s timer therefore runs before the 60 s one,
        // and the saved tally already holds the twelfth count: 60, not 55.
        if (timer.due <= end && (next == nullptr || timer.due < next->due)) next = &timer;
      }
      if (next == nullptr) break;
      now = next->due;
      // The next due time counts from this one, not from the end of the span, so advancing 59 s
      // fires the 5 s timer eleven times. A spent one-shot moves to the largest duration, beyond
      // the spans these tests use.
      next->due = next->repeating ? now + next->interval : std::chrono::milliseconds::max();
      next->tick();
    }
    // The rest of the span passes too: after 59 s the last tick was at 55 s, but the clock must
    // read 59 s for one more second to reach the minute.
    now = end;
  }

  std::vector<Timer> timers;
  std::chrono::milliseconds now{0};
};

// The reporter gets its date from `today` and its timers from `timers`, so both are declared
// before it and outlive it.
class MapUsageReporterTest : public ::testing::Test {
 protected:
  // The online flag and the lifecycle are shared by the whole process, so each test sets its own
  // start: offline and in the foreground. The reporter already exists here but has not been
  // started.
  void SetUp() override {
    common::onlineFlag().setValue(false);
    AppLifecycle::instance().report(AppLifecycleState::resumed);
  }
  void TearDown() override { common::onlineFlag().setValue(false); }

  // A missing preference reads as an empty string, so a check against "" means nothing has been
  // stored.
  std::string storedTally() { return platform::Preferences::instance().getString(std::string(kMapUsageDaysPreference)).value_or(""); }

  // The date moves only when a test assigns it; advancing the timers leaves it alone.
  base::DateTime today = base::DateTime::local(2025, 3, 1, 9);
  ManualTimers timers;
  MapUsageReporter reporter{platform::Preferences::instance(), {}, [this] { return today; }, timers.starter()};
  testing::ScopedPortFill<UsageReportPort> port{
      usageReportPort, [](UsageReportPort& reports) { reports.mapUsageKey = [] { return std::string("raster/osm"); }; }};
};

TEST_F(MapUsageReporterTest, StartingTwiceStartsOneSetOfTimers) {
  // The entry lies under the day before `today`, so finding it in the reporter's tally shows that
  // it came from storage.
  platform::Preferences::instance().setString(std::string(kMapUsageDaysPreference), R"({"2025-02-28":{"vr":35}})");
  reporter.startMapUsageStats();
  reporter.startMapUsageStats();
  EXPECT_TRUE(reporter.usageStarted());
  EXPECT_EQ(reporter.usageDay(), "2025-03-01");
  EXPECT_EQ(reporter.stats().mapUsageTally().at("2025-02-28").at("vr"), 35) << "the stored tally was loaded once";
  ASSERT_EQ(timers.timers.size(), 3u);
  // In the order they are started: the 5 s count, the one-minute save and the single upload after
  // half a minute. A second set would make six.
  const struct {
    std::chrono::milliseconds interval;
    bool repeating;
  } expected[] = {{5s, true}, {60s, true}, {30s, false}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(timers.timers[i].interval, expected[i].interval) << i;
    EXPECT_EQ(timers.timers[i].repeating, expected[i].repeating) << i;
  }
}

TEST_F(MapUsageReporterTest, ForegroundSecondsAreCountedAndSavedEveryMinuteAndOnLeaving) {
  reporter.startMapUsageStats();
  EXPECT_TRUE(reporter.usageInForeground());
  timers.advance(59s);
  // Eleven ticks, from 5 s to 55 s, of five seconds each.
  EXPECT_EQ(reporter.stats().mapUsageTally().at("2025-03-01").at("raster/osm"), 55);
  EXPECT_EQ(storedTally(), "") << "nothing is written before the minute";
  timers.advance(1s);
  EXPECT_EQ(storedTally(), R"({"2025-03-01":{"raster/osm":60}})");

  // Leaving the foreground saves at once and stops the count.
  timers.advance(10s);
  // Two more ticks bring the count to 70 at 70 s. The next minute save is due only at 120 s, so
  // the stored 70 comes from the pause itself.
  AppLifecycle::instance().report(AppLifecycleState::paused);
  EXPECT_FALSE(reporter.usageInForeground());
  EXPECT_EQ(storedTally(), R"({"2025-03-01":{"raster/osm":70}})");
  // The manual timers cannot be cancelled, so the 5 s tick still fires twelve times here. The
  // count stays at 70 because the reporter adds nothing while paused.
  timers.advance(60s);
  EXPECT_EQ(reporter.stats().mapUsageTally().at("2025-03-01").at("raster/osm"), 70);
  EXPECT_FALSE(reporter.stats().usageChanged());

  AppLifecycle::instance().report(AppLifecycleState::resumed);
  // One tick adds five seconds; the paused minute is not made up for.
  timers.advance(5s);
  EXPECT_EQ(reporter.stats().mapUsageTally().at("2025-03-01").at("raster/osm"), 75);
}

TEST_F(MapUsageReporterTest, ANewDayIsSavedAndCountedUnderItsOwnDate) {
  reporter.startMapUsageStats();
  timers.advance(5s);
  // The date jumps to three seconds past midnight while the timer clock stands at 5 s. The next
  // tick notices it, stores the old day and puts its whole five seconds under the new date, though
  // only three of them belong there.
  today = base::DateTime::local(2025, 3, 2, 0, 0, 3);
  timers.advance(5s);
  EXPECT_EQ(reporter.usageDay(), "2025-03-02");
  EXPECT_EQ(storedTally(), R"({"2025-03-01":{"raster/osm":5}})") << "saved as the day changed, before the new count";
  EXPECT_EQ(reporter.stats().mapUsageTally().at("2025-03-02").at("raster/osm"), 5);
  // The year is padded to four digits. `mapUsageDay()` reads the clock at the call, so no tick is
  // needed.
  today = base::DateTime::local(987, 11, 20, 12);
  EXPECT_EQ(reporter.mapUsageDay(), "0987-11-20");
}

TEST_F(MapUsageReporterTest, UploadsWaitForTheNetworkAndStartWhenItComesBack) {
  reporter.startMapUsageStats();
  orvane::testing::LogCapture log;
  // Offline the half-minute upload sends nothing.
  timers.advance(30s);
  // An upload would report through the event loop, so a few rounds give it the chance to log
  // before its absence is checked.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(log.contains("Map usage stats")) << "no upload while offline";
  // This backend has no address, so the first-seen record fails: proof that
  // the upload ran.
  common::onlineFlag().setValue(true);
  // The one-shot timer is spent and the manual clock stands still, so only the flag's change can
  // have started this upload.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return log.contains("Map usage stats post failed: "); }));
}

TEST(ClientLocaleInfo, TheRecordOfDeviceAndChosenLocales) {
  // The whole JSON text is compared, so key order counts as well. Underscores in device tags
  // become hyphens, and the app locale is the first device tag that can be matched: with "fi" and
  // "sv-FI" it is "sv", while `locale` stays "fi".
  const struct {
    const char* name;
    std::optional<common::LocaleParts> chosen;
    std::vector<std::string> device;
    std::string json;
  } cases[] = {
      {"device locales",
       std::nullopt,
       {"de-CH", "en-US"},
       R"({"locale":"de-CH","deviceLocales":["de-CH","en-US"],"appLocale":"de","appLocaleChoice":"system"})"},
      {"only the first five",
       std::nullopt,
       {"fi", "sv-FI", "en_GB", "ja", "ko", "fr", "it"},
       R"({"locale":"fi","deviceLocales":["fi","sv-FI","en-GB","ja","ko"],"appLocale":"sv","appLocaleChoice":"system"})"},
      {"no device locale",
       std::nullopt,
       {},
       R"({"locale":"","deviceLocales":[],"appLocale":"ar","appLocaleChoice":"system"})"},
      {"a chosen locale resolves alone",
       common::LocaleParts{"zh", "Hant", std::nullopt},
       {"en-US"},
       R"({"locale":"en-US","deviceLocales":["en-US"],"appLocale":"zh-Hant","appLocaleChoice":"chosen"})"},
      {"a region and a script",
       std::nullopt,
       {"zh-Hant-TW", "pt-BR"},
       R"({"locale":"zh-Hant-TW","deviceLocales":["zh-Hant-TW","pt-BR"],"appLocale":"zh-Hant","appLocaleChoice":"system"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(clientLocaleInfo(c.chosen, c.device).dump(), c.json) << c.name;
}

TEST_F(MapUsageReporterTest, TheClientDescriptionEndsWithTheLocalesAndTheChinaFlag) {
  testing::ScopedPortFill<UsageReportPort> locales{usageReportPort, [](UsageReportPort& reports) {
                                                     reports.deviceLocaleTags = [] {
                                                       return std::vector<std::string>{"de-CH", "en-US"};
                                                     };
                                                     // The chosen locale differs from both device
                                                     // locales, so "fr" in the result can only come from
                                                     // the choice.
                                                     reports.chosenLocale = [] {
                                                       return std::optional(common::LocaleParts{"fr", {}, {}});
                                                     };
                                                   }};
  const ordered_json info = reporter.buildMapUsageClientInfo();
  std::vector<std::string> keys;
  // `ordered_json` keeps insertion order, so the list below checks the order of the keys too. The
  // device's own values vary by machine and are not compared.
  for (const auto& [key, value] : info.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"statsId", "platform", "dist", "os", "maker", "model", "appVersion",
                                            "locale", "deviceLocales", "appLocale", "appLocaleChoice",
                                            "mainlandChina"}));
  EXPECT_EQ(info["appLocale"], "fr");
}

}  // namespace
}  // namespace orvane::user_data
