/*
 * Tests how estimated use of a provider's free allowance is announced: first the message, then its
 * timing. One fixture opens a window with a messenger and checks wording, action and snapshots for
 * hand-made alerts. The other drives a monitor that reads usage from the credentials store, asks a
 * callback to show the alert and plans its next check from the answer. The store and the lifecycle
 * state are singletons, so that fixture puts both back around each test.
 */
#include <QAbstractButton>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_alert_monitor.h"
#include "map/regions/map_view_fixture.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using platform::services::AppLifecycle;
using platform::services::AppLifecycleState;

class ProviderUsageAlertTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    // The store is a shared instance, so what an earlier test left is dropped before it is loaded
    // afresh.
    store.resetForTesting();
    runTask(store.load());
    AppLifecycle::instance().report(AppLifecycleState::resumed);
  }
  void TearDown() override {
    // A test may end with the app paused; reporting resumed here keeps that state from reaching
    // the next test.
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    MapViewTest::TearDown();
    store.resetForTesting();
  }
  // Members are built before SetUp and destroyed after TearDown, so the in-memory store is in
  // place for the fixture's load and both resets.
  orvane::testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
};

// The alert as the messages of a page with snack bars show it.
class ProviderUsageAlertSnackTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    openMessengerWindow({900, 500}, new common::testing::SizedPage);
    // The expected strings are English, so both message sets are provided in that language.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
};

TEST_F(ProviderUsageAlertSnackTest, TheMessageNamesTheServiceAndItsActionOpensTheProvider) {
  struct Case {
    const char* provider;
    std::int64_t used;
    std::int64_t limit;
    int level;
    bool daily;
    const char* text;
    const char* snapshot;
  };
  // The level is the threshold reached, not the exact share: 95 of 100 is 95%, yet the text says
  // at least 90%. Level 100 switches to the sentence about a used-up allowance, and the daily flag
  // picks daily or monthly.
  const Case cases[] = {
      {"gpxz", 100, 100, 100, true,
       "GPXZ Elevation: estimated daily usage 100/100. Free allowance reached; further use may cost extra or be "
       "limited. Check the provider for actual usage.",
       "provider_usage_alert_daily_limit"},
      {"gpxz", 95, 100, 90, true,
       "GPXZ Elevation: estimated daily usage 95/100, at least 90% of the free allowance. Check the provider for "
       "actual usage.",
       nullptr},
      {"google_geocoding", 10000, 10000, 100, false,
       "Google Geocoding: estimated monthly usage 10000/10000. Free allowance reached; further use may cost extra or "
       "be limited. Check the provider for actual usage.",
       nullptr},
      {"google_geocoding", 8000, 10000, 80, false,
       "Google Geocoding: estimated monthly usage 8000/10000, at least 80% of the free allowance. Check the provider "
       "for actual usage.",
       "provider_usage_alert_monthly_near"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ProviderServiceDefinition* provider = findProviderDefinition(c.provider);
    ASSERT_NE(provider, nullptr);
    const ProviderUsageAlert alert{provider, c.used, c.limit, c.level, c.daily};
    EXPECT_EQ(providerUsageAlertText(home, alert), QString::fromUtf8(c.text));
    // Declared inside the loop, so an id left by an earlier case cannot satisfy the check at the
    // end.
    std::string opened;
    ASSERT_TRUE(showProviderUsageAlert(home, alert, [&](QWidget*, const std::string& id) { opened = id; }));
    // Events only: settling the manual clock would run the message's 12 s out.
    QCoreApplication::processEvents();
    // 400 ms is well short of 12 s, so the card is still up when it is read, grabbed and clicked.
    clock.advance(std::chrono::milliseconds(400));
    common::ToastCard* card = messenger->current();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), QString::fromUtf8(c.text));
    if (c.snapshot) {
      EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + QString::fromLatin1(c.snapshot) + ".png"));
    }
    QWidget* action = card->actionButton();
    ASSERT_NE(action, nullptr);
    common::testing::click(action, QPointF(action->rect().center()));
    QCoreApplication::processEvents();
    // The next case reads current() again and expects its own text, so this message has to be gone
    // by then.
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(opened, c.provider);
  }
  // Without a widget to show it on, the call returns false, the same answer that makes the monitor
  // below try again.
  EXPECT_FALSE(showProviderUsageAlert(nullptr, {findProviderDefinition("gpxz"), 80, 100, 80, true}, {}));
}

TEST_F(ProviderUsageAlertTest, ChecksWaitForTheForegroundAndRetryWhenNothingCouldShow) {
  runTask(store.setProviderCredential("gpxz", "key"));
  // 85 of the daily 100 lies between the 80 and 90 levels, so level 80 is the one due.
  store.recordProviderUsage("gpxz", 85);
  bool canShow = false;
  int shown = 0;
  // The result tells the monitor whether the alert was really shown; false leaves it due.
  ProviderUsageAlertMonitor monitor(store, [&](const ProviderUsageAlert&) {
    if (canShow) ++shown;
    return canShow;
  });
  monitor.scheduleCheck();
  EXPECT_EQ(monitor.pendingCheckDelay(), std::nullopt) << "nothing before start";
  monitor.start();
  EXPECT_EQ(monitor.pendingCheckDelay(), 1000ms);

  AppLifecycle::instance().report(AppLifecycleState::paused);
  runTask(monitor.check());
  EXPECT_EQ(shown, 0);
  // Back in the foreground: a check a second later, retried while no window shows it.
  AppLifecycle::instance().report(AppLifecycleState::resumed);
  EXPECT_EQ(monitor.pendingCheckDelay(), 1000ms);
  runTask(monitor.check());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(monitor.pendingCheckDelay(), 1000ms);
  canShow = true;
  runTask(monitor.check());
  EXPECT_EQ(shown, 1);
  // 13 s is the 12 s the message stays up plus the usual second.
  EXPECT_EQ(monitor.pendingCheckDelay(), 13000ms) << "the next alert after this one has gone";
  runTask(monitor.check());
  EXPECT_EQ(shown, 1) << "once per level and day";
  // A broken store of shown levels announces them again.
  platform::Preferences::instance().setString("cred_usage_alert_levels_v1", "{broken");
  // Usage is still 85, so the repeat comes from the unreadable record, which counts as no level
  // shown yet.
  runTask(monitor.check());
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace orvane::map
