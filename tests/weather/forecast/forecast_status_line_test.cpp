/*
 * Checks the status line under a forecast and the activity sheet that a tap on it opens. Requests
 * go into the shared request log and issues into the fixture's own log; the line shows their
 * counts, and the sheet turns them into tiles, source chips, call rows and notices. The fixture
 * runs a window with a navigator on a manual animation clock, so a test places the line, taps it
 * and lets queued work settle before it reads widgets. The closing tests look at single request
 * rows.
 */
#include "weather/forecast/ui/forecast_status_line.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "l10n/generated/cards_messages.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/ui/forecast_api_activity.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/tides/ui/api_activity_sheet.h"

namespace orvane::weather {
namespace {

using base::DateTime;

const QColor kGreen = QColor::fromRgb(0x3F, 0xB9, 0x50);
const QColor kRed = QColor::fromRgb(0xFF, 0x5D, 0x5D);

// Good calls to two endpoints go in mixed, so grouping has to keep the order of first appearance:
// forecast 5, air 2, 7timer 1. The failed call counts like the others.
TEST(ForecastRequestLogViews, CountsByEndpointInFirstSeenOrderAndNewestFirst) {
  ForecastRequestLog log;
  for (const char* endpoint : {"forecast", "air", "forecast", "forecast", "air", "forecast", "forecast"}) {
    log.recordForecastRequest(endpoint, true, 10, "HTTP 200");
  }
  log.recordForecastRequest("7timer", false, 10, "timeout");
  EXPECT_EQ(forecastRequestCountsByEndpoint(log),
            (std::vector<std::pair<std::string, int>>{{"forecast", 5}, {"air", 2}, {"7timer", 1}}));
  const auto newest = recentForecastRequests(log);
  ASSERT_EQ(newest.size(), 8u);
  EXPECT_EQ(newest.front().endpoint, "7timer");
  EXPECT_EQ(newest.back().endpoint, "forecast");
  EXPECT_TRUE(forecastRequestCountsByEndpoint(ForecastRequestLog{}).empty());
}

// A window with a navigator and the English catalogues; its home page ends
// with a forecast status line. Each test starts from an empty request log and
// an open quota block, on a clock of its own.
class ForecastStatusLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForecastRequestsForTesting();
    setForecastClockForTesting([this] { return now; });
    weatherModelChoice().setValue(std::nullopt);
    // With no key set, the sheet describes the free public endpoint.
    forecastServiceSettings().weatherApiKey.clear();
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    // Provided on the window before a page is built, so that widgets below it can find the
    // catalogues.
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages({"en", std::nullopt, std::nullopt}),
                                       root::lookupAppLocalizations({"en", std::nullopt, std::nullopt}));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(window.get()).colors().background);
    home->setPalette(palette);
    home->setAutoFillBackground(true);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }

  void TearDown() override {
    // The widgets go first, while the clock, the log and the settings they may use still hold.
    // Queued work and deferred deletions then run before the shared state is reset.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forecastServiceSettings().weatherApiKey.clear();
    weatherModelChoice().setValue(std::nullopt);
    setForecastClockForTesting(nullptr);
    resetForecastRequestsForTesting();
  }

  // A round finishes animations, then microtasks, deferred deletions and events. One step can
  // queue work for another, so a single round might leave some behind; three are run.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      // processEvents alone can leave deferred deletions pending, so they are sent by type.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // The line as a view places it: at the foot of its page.
  common::DataStatusFooter* placeLine(std::optional<DateTime> cachedAt = std::nullopt) {
    line = buildForecastStatusLine(cachedAt, "Open-Meteo", issues, "Weather", home);
    // The bottom edge stays at y = 724 whatever the height h, since 700 - h + 24 + h = 724; a
    // taller line therefore grows upwards. The width of 396 leaves 12 on both sides of the 420.
    line->setGeometry(12, 700 - line->sizeHint().height() + 24, 396, line->sizeHint().height());
    line->show();
    settle();
    return line;
  }

  // Opens the sheet the user's way: a tap on the line's counts.
  ApiActivitySheet* tapLine() {
    const QPoint at = line->mapTo(window.get(), line->tapArea().center().toPoint());
    // The click goes to the native window in window coordinates, so it passes normal hit testing
    // and would miss the line if another widget covered it.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    settle();
    return dynamic_cast<ApiActivitySheet*>(window->findChild<QWidget*>("apiActivitySheet"));
  }

  l10n::cards::Messages cardsMessages() const {
    // The catalogue is kept in the fixture because the returned Messages is built from a reference
    // to it and must not outlive it. The member is mutable since this method is const.
    localizations = common::appLocalizationsOf(window.get());
    return l10n::cards::Messages(*localizations);
  }

  static QString labelText(const QWidget* sheet, const char* name) {
    const auto* label = sheet->findChild<QLabel*>(name);
    // A missing label gives a null string, so comparing it with an expected text fails without a
    // crash. Tests that need a label to be absent look for it directly.
    return label ? label->text() : QString();
  }

  void snapshot(QWidget* view, const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/weather_forecast_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + name + ".png"));
  }

  DateTime now = DateTime::utc(2024, 6, 1, 21, 30);
  platform::ui::ManualAnimationClock clock;
  common::IssueLog issues;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  common::DataStatusFooter* line = nullptr;
  mutable std::shared_ptr<const common::AppLocalizations> localizations;
};

TEST_F(ForecastStatusLineTest, NoCallsAndNoIssues) {
  placeLine();
  EXPECT_EQ(line->fetchCount(), 0);
  EXPECT_EQ(line->issueCount(), 0);
  EXPECT_EQ(line->statusDotColor(), kGreen);
  snapshot(line, "status_line_empty");

  ApiActivitySheet* sheet = tapLine();
  ASSERT_NE(sheet, nullptr) << "a tap on the counts opens the sheet";
  EXPECT_EQ(labelText(sheet, "apiActivityTitle"), "Weather · API activity");
  EXPECT_EQ(labelText(sheet, "apiEndpointLine"), "Free public endpoint · Model: Best match (auto)");
  // The tiles are, in order, all calls, good calls, failed calls and blocked requests; later tests
  // tell them apart with 7, 5, 2, 0 and 0, 0, 0, 1.
  EXPECT_EQ(sheet->tileValues(), (QStringList{"0", "0", "0", "0"}));
  EXPECT_TRUE(sheet->sourceChips().isEmpty());
  EXPECT_EQ(labelText(sheet, "apiNoCalls"), "No calls yet this session.");
  EXPECT_EQ(sheet->findChild<QLabel*>("apiQuotaNotice"), nullptr);
  EXPECT_TRUE(sheet->findChildren<QWidget*>("apiIssueLine").isEmpty());
  snapshot(window.get(), "api_activity_sheet_empty");
}

TEST_F(ForecastStatusLineTest, IssuesCountAndTheWorstLevelColoursTheDot) {
  placeLine();
  const double emptyWidth = line->tapArea().width();
  issues.addIssueWarning("Cloud layers unavailable");
  issues.addIssueWarning("Sounding is 6 h old");
  issues.addIssueWarning("Ensemble spread missing");
  EXPECT_EQ(line->issueCount(), 3);
  // The dot follows the worst level, not the majority: three warnings give this yellow, and a
  // single error then turns it red.
  EXPECT_EQ(line->statusDotColor(), QColor::fromRgb(0xE3, 0xB3, 0x41));
  issues.addIssueError("Forecast request failed");
  EXPECT_EQ(line->issueCount(), 4);
  EXPECT_EQ(line->statusDotColor(), kRed);
  // The count takes its place in the tap area, between the chart icon and the dot.
  EXPECT_GT(line->tapArea().width(), emptyWidth);
  snapshot(line, "status_line_issues");

  ApiActivitySheet* sheet = tapLine();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->findChildren<QWidget*>("apiIssueLine").size(), 4);
}

TEST_F(ForecastStatusLineTest, CallsPerEndpointRecentRowsAndLiveUpdates) {
  // A set key switches the endpoint line to the commercial wording, with the first nine characters
  // of the key in brackets.
  forecastServiceSettings().weatherApiKey = "customer-key";
  weatherModelChoice().setValue("icon_seamless");
  ForecastRequestLog& log = forecastRequestLog();
  // The third of the five calls fails. With one good and one failed air call that makes 7 calls, 5
  // good and 2 failed. The durations differ, so the order of the rows can be told from them.
  for (int i = 0; i < 5; ++i) log.recordForecastRequest("forecast", i != 2, 100 + i, i != 2 ? "HTTP 200" : "HTTP 503");
  log.recordForecastRequest("air", true, 80, "HTTP 200");
  log.recordForecastRequest("air", false, 20003, "weather_error_quota");
  placeLine(now.add(base::Duration::minutes(-45)));
  EXPECT_EQ(line->fetchCount(), 7);

  ApiActivitySheet* sheet = tapLine();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(labelText(sheet, "apiEndpointLine").toStdString(),
            "Commercial endpoint (customer-) · Model: " + forecastModelLabel(cardsMessages(), "icon_seamless"));
  EXPECT_EQ(sheet->tileValues(), (QStringList{"7", "5", "2", "0"}));
  EXPECT_EQ(sheet->sourceChips(), (QStringList{QString::fromUtf8("forecast ×5"), QString::fromUtf8("air ×2")}));
  ASSERT_EQ(sheet->recentCallDetails().size(), 7);
  EXPECT_EQ(sheet->recentCallDetails().front(), "20003 ms") << "newest first";
  EXPECT_EQ(sheet->recentCallDetails().back(), "100 ms");
  const auto rows = sheet->findChildren<common::RequestLogRow*>("apiCallRow");
  ASSERT_FALSE(rows.isEmpty());
  const auto quotaRow = std::find_if(rows.begin(), rows.end(), [](const auto* row) { return row->detail() == "20003 ms"; });
  ASSERT_NE(quotaRow, rows.end());
  // The detail code reads as its message.
  EXPECT_TRUE((*quotaRow)->label().endsWith(QString::fromUtf8(" · quota limit"))) << (*quotaRow)->label().toStdString();
  EXPECT_TRUE((*quotaRow)->label().startsWith("air · ")) << (*quotaRow)->label().toStdString();
  snapshot(window.get(), "api_activity_sheet_calls");

  // The open sheet and the line follow a new request.
  log.recordForecastRequest("forecast", true, 42, "HTTP 200");
  settle();
  EXPECT_EQ(sheet->tileValues(), (QStringList{"8", "6", "2", "0"}));
  EXPECT_EQ(sheet->sourceChips().front(), QString::fromUtf8("forecast ×6"));
  EXPECT_EQ(line->fetchCount(), 8);
}

TEST_F(ForecastStatusLineTest, QuotaBlockShowsItsNoticeEvenWithAnEmptyLog) {
  blockForecastQuotaUntilNextUtcDay();
  // Raises the blocked tile but adds no entry to the log, so the sheet still says that there were
  // no calls.
  forecastRequestLog().countQuotaBlockedRequest();
  placeLine();
  EXPECT_EQ(line->fetchCount(), 0) << "a request refused here is no call";
  ApiActivitySheet* sheet = tapLine();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(labelText(sheet, "apiQuotaNotice").toStdString(), quotaMessage(cardsMessages()));
  EXPECT_EQ(sheet->tileValues(), (QStringList{"0", "0", "0", "1"}));
  EXPECT_EQ(labelText(sheet, "apiNoCalls"), "No calls yet this session.");
  snapshot(window.get(), "api_activity_sheet_quota");

  // At the block's end the notice goes with the next rebuild.
  now = DateTime::utc(2024, 6, 2);
  // Moving the clock notifies nobody; the new request is what makes the sheet rebuild and find the
  // block over.
  forecastRequestLog().recordForecastRequest("forecast", true, 90, "HTTP 200");
  settle();
  EXPECT_EQ(sheet->findChild<QLabel*>("apiQuotaNotice"), nullptr);
}

TEST_F(ForecastStatusLineTest, SavedDataBadgeStandsAboveTheLine) {
  const int plain = placeLine()->sizeHint().height();
  // The first line has to go before a second is placed on the same page; placeLine then overwrites
  // the dangling pointer.
  delete line;
  placeLine(now.add(base::Duration::hours(-3)));
  EXPECT_GT(line->sizeHint().height(), plain);
  EXPECT_GT(line->tapArea().top(), 0);
  snapshot(line, "status_line_cached");
}

}  // namespace
}  // namespace orvane::weather

namespace orvane::weather {
namespace {

// Each request reads as its endpoint, model and detail, in the good or the
// bad colour by its outcome.
TEST_F(ForecastStatusLineTest, RequestRowsNameEndpointModelAndDetailInTheOutcomesColour) {
  const auto& colors = platform::ui::Theme::of(window.get()).colors();
  struct Case {
    ForecastRequestEntry entry;
    std::string icon;
    QColor color;
    std::string text;
  };
  // Built as local time, so the shown 09:05:07 doesn't depend on the machine's time zone.
  const DateTime at = DateTime::local(2024, 6, 1, 9, 5, 7);
  // The entry fields are, in order, time, endpoint, model, outcome, duration in milliseconds and
  // detail. A missing model reads as the automatic choice, and an empty detail leaves the
  // separator at the end.
  const Case cases[] = {
      {{at, "forecast", std::nullopt, true, 412, "HTTP 200"}, "check_circle_outline", colors.statusGood,
       "forecast · Best match (auto) · HTTP 200"},
      {{at, "air", "icon_seamless", false, 20003, "weather_error_quota"}, "error_outline", colors.statusBad,
       "air · " + forecastModelLabel(cardsMessages(), "icon_seamless") + " · quota limit"},
      {{at, "sounding", "gfs_hrrr", false, 80, "weather_error_no_coverage"}, "error_outline", colors.statusBad,
       "sounding · " + forecastModelLabel(cardsMessages(), "gfs_hrrr") + " · no coverage"},
      // Only the exact codes are translated; other details stay as they came.
      {{at, "profile", std::nullopt, false, 5, "HTTP 500 weather_error_quota?"}, "error_outline", colors.statusBad,
       "profile · Best match (auto) · HTTP 500 weather_error_quota?"},
      {{at, "7timer", std::nullopt, true, 0, ""}, "check_circle_outline", colors.statusGood,
       "7timer · Best match (auto) · "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Owned here although home is passed in: the row is deleted at the end of each pass, long
    // before TearDown destroys the window and its pages.
    std::unique_ptr<common::RequestLogRow> row(buildForecastRequestRow(home, c.entry));
    EXPECT_EQ(row->icon(), c.icon);
    EXPECT_EQ(row->color(), c.color);
    EXPECT_EQ(row->timeText(), "09:05:07");
    EXPECT_EQ(row->label().toStdString(), c.text);
    EXPECT_EQ(row->detail(), QString::number(c.entry.durationMs) + " ms");
  }
}

// A long text wraps onto a second line and no further.
TEST_F(ForecastStatusLineTest, RequestRowTextTakesAtMostTwoLines) {
  const DateTime at = DateTime::local(2024, 6, 1, 9, 5, 7);
  std::unique_ptr<common::RequestLogRow> shortRow(
      buildForecastRequestRow(home, {at, "air", std::nullopt, true, 9, "HTTP 200"}));
  // The run of 300 letters has no space to break at and is far too wide for 360 pixels, so the
  // second line has to be cut with an ellipsis.
  std::unique_ptr<common::RequestLogRow> longRow(buildForecastRequestRow(
      home, {at, "forecast", std::nullopt, false, 9, std::string(40, 'x') + " " + std::string(300, 'y') + " end"}));
  EXPECT_EQ(shortRow->labelLines(360).size(), 1);
  const QStringList lines = longRow->labelLines(360);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.back().endsWith(QString::fromUtf8("…"))) << lines.back().toStdString();
  EXPECT_GT(longRow->heightForWidth(360), shortRow->heightForWidth(360));
}

}  // namespace
}  // namespace orvane::weather
