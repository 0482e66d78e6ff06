/*
 * Checks the figures drawn from the network log and the sheet that shows them for a tide card. The
 * counting functions are tried on logs of their own. The sheet tests record calls in the
 * application's log and issues in the fixture's own issue log, tap the card's footer and read the
 * tiles, chips and rows of the sheet that opens. As the application's log outlives a test, each
 * test records under a source of its own. After a tap or a later change, settle() has to run
 * before the sheet is read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/net/network_log_counts.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "weather/tides/ui/api_activity_sheet.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

using common::NetworkLog;
using common::NetworkSources;

std::set<std::string> only(std::string source) { return {std::move(source)}; }

TEST(NetworkLogCounts, FiguresOverTheSelectedEntries) {
  NetworkLog log;
  log.recordNetworkFetch("tides", true, 120, "HTTP 200");
  log.recordNetworkFetch("weather", true, 80, "HTTP 200");
  log.recordNetworkFetch("tides", false, 3000, "HTTP 503; stale");
  log.recordCacheHit("tides", "fresh cache");
  log.recordNetworkFetch("aurora", false, 15, "HTTP 404");

  const NetworkSources tides = only("tides");
  // Tides has three entries: two fetches, one good and one failed, and a cache hit that is left
  // out of the calls.
  EXPECT_EQ(common::networkCallCount(log, tides), 2);
  EXPECT_EQ(common::okCallCount(log, tides), 1);
  EXPECT_EQ(common::failedCallCount(log, tides), 1);
  // A saved copy is only skipped: no call, no success, no chip.
  EXPECT_EQ(common::cacheHitCount(log, tides), 1);
  EXPECT_EQ(common::networkCallsBySource(log, tides), (std::vector<std::pair<std::string, int>>{{"tides", 2}}));
  const auto recent = common::networkLogEntriesNewestFirst(log, tides);
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent.front().note, "fresh cache");
  EXPECT_EQ(recent.back().note, "HTTP 200");

  // Without a set every entry counts; sources in order of first appearance.
  EXPECT_EQ(common::networkCallCount(log), 4);
  EXPECT_EQ(common::networkCallsBySource(log),
            (std::vector<std::pair<std::string, int>>{{"tides", 2}, {"weather", 1}, {"aurora", 1}}));

  // A set that matches nothing reads as an empty log.
  const NetworkSources none = only("satellites");
  // Added up in one go: counts are not negative, so a sum of zero means that each of them is zero.
  EXPECT_EQ(common::networkCallCount(log, none) + common::okCallCount(log, none) + common::failedCallCount(log, none) +
                common::cacheHitCount(log, none),
            0);
  EXPECT_TRUE(common::networkCallsBySource(log, none).empty());
  EXPECT_TRUE(common::networkLogEntriesNewestFirst(log, none).empty());
}

TEST(NetworkLogCounts, OnlyTheKeptEntriesCount) {
  NetworkLog log;
  for (int i = 0; i < 20; ++i) log.recordNetworkFetch("old", false, 1, "HTTP 500");
  // The log keeps 120 entries, so these push out all 20 failures recorded before them. Counts over
  // the entries forget those, while failures() still knows them.
  for (int i = 0; i < 120; ++i) log.recordNetworkFetch("tides", true, 1, "HTTP 200");
  EXPECT_EQ(common::failedCallCount(log), 0);
  EXPECT_EQ(common::networkCallCount(log, only("old")), 0);
  EXPECT_EQ(common::networkCallCount(log), 120);
  EXPECT_EQ(log.failures(), 20);  // the lifetime counter is not what the sheet shows
}

// A window with a navigator, the English catalogues, a card footer on its
// home page and a manual animation clock.
class ApiActivitySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    weather::registerWeatherModule();
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    // Attached to the window before the footer and the navigator's pages are built inside it.
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages({"en", std::nullopt, std::nullopt}),
                                       root::lookupAppLocalizations({"en", std::nullopt, std::nullopt}));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    // The footer belongs to the home page and is given the fixture's issue log, so issues added
    // later in a test show up in its count.
    footer = new common::DataStatusFooter(
        issues, common::DataStatusFooterParams{.sourceName = "NOAA CO-OPS", .cardTitle = "Tide station",
                                               .sources = only(source)},
        home);
    footer->setGeometry(12, 700, 396, 24);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }

  void TearDown() override {
    // The window goes first; the microtasks and deferred deletions this leaves behind then run
    // while the clock and the issue log still exist.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void settle() {
    // One pass is not enough, because a step can queue work for an earlier one: an ending
    // animation may lead to a microtask, and that to a deletion. Deferred deletions are sent
    // explicitly, since processEvents() called outside a running event loop does not deliver them.
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // Opens the sheet the user's way: a tap on the footer's counts.
  ApiActivitySheet* tapFooter() {
    // The click goes to the native window at the footer's position, so it takes the usual way
    // through Qt's hit testing and would miss a footer covered by something else.
    const QPoint at = footer->mapTo(window.get(), footer->tapArea().center().toPoint());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    settle();
    // The views here carry no Q_OBJECT: found by name, then cast.
    return dynamic_cast<ApiActivitySheet*>(window->findChild<QWidget*>("apiActivitySheet"));
  }

  void snapshot(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/weather_tides_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->grab().save(dir + "/" + name + ".png"));
  }

  // Each test counts calls of its own source, so entries other tests put in
  // the application's log never reach it.
  const std::string source = "tides-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::ui::ManualAnimationClock clock;
  // Declared before the window and so destroyed after it, which keeps it alive for the views that
  // use it.
  common::IssueLog issues;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  common::DataStatusFooter* footer = nullptr;
};

TEST_F(ApiActivitySheetTest, EmptyLogShowsZeroTilesAndNoCalls) {
  EXPECT_EQ(footer->fetchCount(), 0);
  EXPECT_EQ(footer->issueCount(), 0);
  ApiActivitySheet* sheet = tapFooter();
  ASSERT_NE(sheet, nullptr) << "the footer's tap opens the sheet";
  // The tiles are, in order, calls, successes, failures and cache hits.
  EXPECT_EQ(sheet->tileValues(), (QStringList{"0", "0", "0", "0"}));
  EXPECT_TRUE(sheet->sourceChips().isEmpty());
  const auto* none = sheet->findChild<QLabel*>("apiNoCalls");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), "No calls yet this session.");
  EXPECT_EQ(sheet->description(), "This card's network calls · cached calls shown when instrumented");
  const auto* title = sheet->findChild<QLabel*>("apiActivityTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Tide station · API activity");
  snapshot("api_activity_empty");
}

TEST_F(ApiActivitySheetTest, CallsIssuesAndLiveUpdates) {
  common::networkLog().recordNetworkFetch(source, true, 120, "HTTP 200");
  common::networkLog().recordNetworkFetch(source, false, 3012, "HTTP 503; stale");
  common::networkLog().recordCacheHit(source, "fresh cache");
  issues.addIssueWarning("Tide data is 7 h old");
  issues.addIssueError("Server error, try again later");
  // Three entries were recorded, but the cache hit is no fetch.
  EXPECT_EQ(footer->fetchCount(), 2);
  EXPECT_EQ(footer->issueCount(), 2);

  ApiActivitySheet* sheet = tapFooter();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->tileValues(), (QStringList{"2", "1", "1", "1"}));
  EXPECT_EQ(sheet->sourceChips(), QStringList{QString::fromStdString(source) + QString::fromUtf8(" ×2")});
  // Newest first; a cache hit has no duration and reads "Cached" instead.
  EXPECT_EQ(sheet->recentCallDetails(), (QStringList{"Cached", "3012 ms", "120 ms"}));
  EXPECT_EQ(sheet->findChildren<QWidget*>("apiIssueLine").size(), 2u);
  EXPECT_EQ(sheet->findChild<QLabel*>("apiNoCalls"), nullptr);
  snapshot("api_activity_calls");

  // An open sheet follows new calls.
  common::networkLog().recordNetworkFetch(source, true, 45, "HTTP 200");
  settle();
  // One more success raises the first two tiles only, in the same sheet and without a new tap.
  EXPECT_EQ(sheet->tileValues(), (QStringList{"3", "2", "1", "1"}));
  EXPECT_EQ(sheet->recentCallDetails().front(), "45 ms");
}

TEST_F(ApiActivitySheetTest, FailuresOnly) {
  common::networkLog().recordNetworkFetch(source, false, 20012, "TimeoutError; stale");
  common::networkLog().recordNetworkFetch(source, false, 230, "HTTP 404");
  issues.addIssueError("Request timed out");
  ApiActivitySheet* sheet = tapFooter();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->tileValues(), (QStringList{"2", "0", "2", "0"}));
  snapshot("api_activity_failures");
}

TEST_F(ApiActivitySheetTest, WithoutASourceSetTheWholeLogIsDescribed) {
  common::networkLog().recordNetworkFetch(source, true, 10, "HTTP 200");
  // On the stack although it has a parent: it is destroyed at the end of the test, before TearDown
  // deletes the home page, and so is not deleted twice.
  ApiActivitySheet sheet(issues, "Weather", std::nullopt, nullptr, home);
  sheet.show();
  EXPECT_EQ(sheet.description(), "Shared network cache · direct HTTP calls shown when instrumented");
  // Compared with the log's own count, because calls of earlier tests may be in it. Only the one
  // recorded above is certain.
  EXPECT_EQ(sheet.tileValues().front().toInt(), common::networkCallCount(common::networkLog()));
  EXPECT_GE(sheet.tileValues().front().toInt(), 1);
}

TEST_F(ApiActivitySheetTest, TheSheetClosesWithItsCard) {
  ApiActivitySheet* opened = tapFooter();
  ASSERT_NE(opened, nullptr);
  // Turns null when the sheet is deleted, where the plain pointer would dangle.
  QPointer<ApiActivitySheet> sheet(opened);
  delete footer;
  footer = nullptr;
  // The card's log may be gone with it: a later call must not read it.
  common::networkLog().recordNetworkFetch(source, true, 5, "HTTP 200");
  settle();
  EXPECT_TRUE(sheet.isNull());
}

}  // namespace
}  // namespace orvane::weather
