// The network-request sheet of the aircraft feeds: its row texts, icons and
// retry wording, the counters and chips, the status section, Reset, and the
// way in from the sources page's status chip.
#include "aerospace/aircraft/ui/aircraft_request_sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "aerospace/aircraft/ui/aircraft_source_page.h"
#include "aircraft_source_dialog_fixture.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/net/issue_log.h"
#include "common/widgets/cards/issue_log_indicator.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {
namespace {

using enum AirplaneAutoSourceAction;
using base::DateTime;
using base::Duration;

// Checks the request sheet at two levels: the functions that build a row's text and widget are
// called directly, and the whole sheet is opened through the sources page. Both levels read
// entries stamped by a fixed clock, so retry pauses come out the same on each run. The request log
// is a process-wide singleton, which the fixture empties around each test. Tests of the whole
// sheet fill the log first, open the sheet through openFromSourcesPage, then read its values or
// look labels up by object name in the window.
class AircraftRequestSheetTest : public testing::AircraftSourceDialogTest {
 protected:
  // The log starts empty and takes its time from now_, so a retry set 61 minutes ahead stays
  // exactly 61 minutes ahead however long the test runs.
  AircraftRequestSheetTest() {
    log().reset();
    log().setClockForTesting([this] { return now_; });
  }
  // The clock callback captures this fixture, so it has to be removed before the fixture is gone.
  // The reset keeps entries from reaching the next test that uses the singleton.
  ~AircraftRequestSheetTest() override {
    log().setClockForTesting(nullptr);
    log().reset();
  }

  static AircraftFeedRequestLog& log() { return AircraftFeedRequestLog::instance(); }
  l10n::cards::Messages messages() const { return l10n::cards::Messages(*common::appLocalizationsOf(navigator_)); }

  // Builds a rotation event as the log would hold it: only a recovery counts as a success, and the
  // retry time stays unset unless a pause is given.
  AircraftFeedRequestEntry event(AirplaneAutoSourceAction action, std::optional<Duration> retryIn) const {
    AircraftFeedRequestEntry entry{now_, "FlightRadar24", action == recovered, 0, "", action, std::nullopt};
    if (retryIn) entry.retryTime = now_.add(*retryIn);
    return entry;
  }

  // The sources page the user's way, its status chip tapped.
  AircraftRequestSheet* openFromSourcesPage() {
    auto* page = new AircraftSourcePage({
        .checkKind = [](AircraftSourceKind) -> QCoro::Task<AircraftSourceHealth> { co_return AircraftSourceHealth{}; },
        .checkSource = [](AircraftSourceConfig) -> QCoro::Task<AircraftSourceHealth> { co_return AircraftSourceHealth{}; },
        .reloadFeedSettings = [] {},
        .stopLiveData = [] {},
        .liveDataActive = [] { return false; },
        .liveDataWatched = {&liveData_},
        .feedIssues = &issues_,
    });
    // The task that push returns ends when the route closes, so it is not awaited here; waiting
    // for it would block before the chip could be tapped.
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "sources"}));
    EXPECT_TRUE(orvane::testing::runLoopUntil([page] { return page->isVisible(); }));
    QWidget* chip = nullptr;
    // The chip is looked up again on each pass, since it may appear only after the page itself is
    // visible.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      chip = page->findChild<QWidget*>("aircraftFeedStatusChip");
      return chip != nullptr && chip->isVisible();
    }));
    // An ASSERT cannot be used in a function that returns a value, so a missing chip has already
    // been reported above and null goes back to the caller, which asserts on it.
    if (chip == nullptr) return nullptr;
    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
    AircraftRequestSheet* sheet = nullptr;
    // The search starts at the window rather than the page, because the sheet need not be a child
    // of the page that opened it.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      sheet = window_.findChild<AircraftRequestSheet*>("aircraftRequestSheet");
      return sheet != nullptr && sheet->isVisible();
    }));
    return sheet;
  }

  // A missing label gives a null string, which compares equal to an empty one; a test for absence
  // has to use findChild itself.
  QString text(const char* name) const {
    const auto* label = window_.findChild<QLabel*>(name);
    return label ? label->text() : QString();
  }

  void snapshot(const QString& name) {
    // The sheet's entrance runs on the animation clock: let it end first.
    clock_.settle();
    QCoreApplication::processEvents();
    // Pictures go beside the test binary and are only written, not compared with a reference. The
    // test fails here only when saving fails.
    const QString dir = QCoreApplication::applicationDirPath() + "/aircraft_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window_.grab().save(dir + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock_;
  DateTime now_ = DateTime::utc(2026, 12, 29, 9, 0, 0);
  // Reaches the page by pointer. A test that leaves it empty gets a sheet without the status
  // section.
  common::IssueLog issues_;
  platform::ValueNotifier<bool> liveData_{false};
};

// Pauses under 60 minutes are given in minutes. From 60 on they are rounded up to whole hours, so
// 61 gives 2 hr and 1439 gives 24 hr. From 1440 on the text is a flat 1 day, even for 4000
// minutes.
TEST_F(AircraftRequestSheetTest, RetryPauseReadsInMinutesHoursRoundedUpOrADay) {
  const l10n::cards::Messages texts = messages();
  const std::string paused = "Temporarily skipped after failure; retry in ";
  const std::pair<long long, std::string> cases[] = {
      {1, paused + "1 min."},    {59, paused + "59 min."},  {60, paused + "1 hr."},
      {61, paused + "2 hr."},    {1439, paused + "24 hr."}, {1440, paused + "1 day."},
      {4000, paused + "1 day."},
  };
  for (const auto& [minutes, expected] : cases) {
    EXPECT_EQ(aircraftRetryEventText(texts, temporarilyRemoved, minutes), expected) << minutes;
  }
  // The other three actions have fixed sentences, so the 5 passed in must not show up in them.
  EXPECT_EQ(aircraftRetryEventText(texts, retrying, 5), "Retry wait ended; checking this source again.");
  EXPECT_EQ(aircraftRetryEventText(texts, permanentlyRemoved, 5),
            "Retry failed; permanently removed from Auto polling for this session.");
  EXPECT_EQ(aircraftRetryEventText(texts, recovered, 5), "Retry succeeded; restored to Auto polling.");
}

TEST_F(AircraftRequestSheetTest, RowTextsNameTheSourceAndTheEventWithItsNextRetry) {
  const l10n::cards::Messages texts = messages();
  // Without an action the entry is an ordinary request, and its row shows the source followed by
  // the logged result.
  const AircraftFeedRequestEntry plain{now_, "adsb.lol", false, 812, "HTTP 429", std::nullopt, std::nullopt};
  EXPECT_EQ(aircraftRequestDetailText(navigator_, plain, texts), QString::fromUtf8("adsb.lol · HTTP 429"));
  // An event with no retry time ends after its sentence, with no Next Retry part.
  EXPECT_EQ(aircraftRequestDetailText(navigator_, event(retrying, std::nullopt), texts),
            QString::fromUtf8("FlightRadar24 · Retry wait ended; checking this source again."));

  struct Case {
    Duration retryIn;
    std::string pause;
  };
  // The pause is worked out from the retry time and the log's clock, then worded by the same rules
  // as above: 24 hours are 1440 minutes and therefore read as 1 day.
  const Case cases[] = {
      {Duration::minutes(61), "retry in 2 hr."},
      {Duration::minutes(59), "retry in 59 min."},
      {Duration::hours(24), "retry in 1 day."},
      {Duration::seconds(30), "retry in 1 min."},  // a part of a minute counts whole
  };
  for (const Case& c : cases) {
    const AircraftFeedRequestEntry entry = event(temporarilyRemoved, c.retryIn);
    const QString shown = aircraftRequestDetailText(navigator_, entry, texts);
    // Retry times are kept in UTC but shown in local time. Converting here too lets the test pass
    // in whatever time zone it runs.
    const DateTime local = entry.retryTime->toLocal();
    // The expected date and time come from the shared formatters, so this checks how the row puts
    // its parts together and not the date format itself.
    const QString when = QString::fromStdString(common::formatDisplayDate(common::formatContextOf(navigator_), local)) +
                         " " + formatLocalTimeOfDay(local, navigator_);
    EXPECT_EQ(shown, QString::fromUtf8("FlightRadar24 · Temporarily skipped after failure; ") +
                         QString::fromStdString(c.pause) + QString::fromUtf8(" · Next Retry: ") + when);
  }
}

// An action decides the icon and colour ahead of the success flag: a temporary removal is a failed
// entry too, yet it shows the caution timer and not the error icon. Only ordinary requests show
// their duration before the arrow, since an event has none to show.
TEST_F(AircraftRequestSheetTest, RowIconColourAndTrailingTextFollowTheEntry) {
  const l10n::cards::Messages texts = messages();
  const auto& colors = platform::ui::Theme::of(navigator_).colors();
  struct Case {
    AircraftFeedRequestEntry entry;
    std::string icon;
    QColor color;
    QString trailing;
  };
  const Case cases[] = {
      {{now_, "adsb.lol", true, 120, "HTTP 200", std::nullopt, std::nullopt}, "check_circle_outline",
       colors.statusGood, QString::fromUtf8("120 ms  ›")},
      {{now_, "adsb.fi", false, 80, "HTTP 503", std::nullopt, std::nullopt}, "error_outline", colors.statusBad,
       QString::fromUtf8("80 ms  ›")},
      {event(temporarilyRemoved, Duration::minutes(5)), "timer", colors.statusCaution, QString::fromUtf8("›")},
      {event(retrying, std::nullopt), "refresh", colors.accent, QString::fromUtf8("›")},
      {event(permanentlyRemoved, std::nullopt), "remove_circle_outline", colors.statusBad, QString::fromUtf8("›")},
      {event(recovered, std::nullopt), "check_circle_outline", colors.statusGood, QString::fromUtf8("›")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    std::unique_ptr<common::RequestLogRow> row(buildAircraftRequestRow(navigator_, c.entry, texts));
    // Detaching the row leaves the unique_ptr as its only owner.
    row->setParent(nullptr);
    EXPECT_EQ(row->icon(), c.icon);
    // An icon is stored by name, so the name must also exist in the icon table. Comparing names
    // alone would pass for a misspelling made on both sides.
    EXPECT_TRUE(platform::ui::materialIconCodepoint(row->icon()).has_value());
    EXPECT_EQ(row->color(), c.color);
    EXPECT_EQ(row->detail(), c.trailing);
    EXPECT_EQ(row->label(), aircraftRequestDetailText(navigator_, c.entry, texts));
  }
}

TEST_F(AircraftRequestSheetTest, SourcesPageChipOpensTheSheetWithCountersChipsRowsAndIssues) {
  // Three requests and one rotation event go in. The order matters, because the rows are later
  // expected from newest to oldest.
  log().logFeedRequest("adsb.lol", true, 120, "HTTP 200");
  log().logFeedRequest("adsb.fi", false, 80, "HTTP 429");
  log().logRotationEvent({AircraftSourceKind::adsbFi, temporarilyRemoved, now_.add(Duration::minutes(61)), "HTTP 429"});
  log().logFeedRequest("adsb.lol", false, 95, "HTTP 503");
  issues_.addIssueWarning("adsb.fi throttled the feed");
  AircraftRequestSheet* sheet = openFromSourcesPage();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(text("aircraftRequestTitle"), QString::fromUtf8("Aircraft · Network requests"));
  EXPECT_TRUE(text("aircraftRequestHint").startsWith("How often we've polled the flight-tracking providers."));
  // The first tile is 3 although four entries were logged, as the rotation event is not a request.
  EXPECT_EQ(sheet->tileValues(), (QStringList{"3", "1", "2", "1"}));
  // The retry event is listed but not counted for its source.
  EXPECT_EQ(sheet->sourceChips(), (QStringList{QString::fromUtf8("adsb.lol ×2"), QString::fromUtf8("adsb.fi ×1")}));
  ASSERT_EQ(sheet->rowTexts().size(), 4);
  EXPECT_EQ(sheet->rowTexts().front(), QString::fromUtf8("adsb.lol · HTTP 503")) << "newest first";
  // The event was logged second to last, so it is the second row; its 61 minutes round up to 2
  // hours.
  EXPECT_TRUE(sheet->rowTexts()[1].contains("retry in 2 hr."));
  EXPECT_NE(window_.findChild<QLabel*>("aircraftRequestStatus"), nullptr);
  snapshot("aircraft_request_sheet");

  // The open sheet follows the log.
  log().logFeedRequest("adsb.fi", true, 60, "HTTP 200");
  // The sheet may redraw later than the log changes, so the test waits for the first tile to go
  // from 3 to 4 before it reads the chips.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return sheet->tileValues().front() == "4"; }));
  // Both sources now stand at 2 requests, and adsb.fi keeps its place at the end.
  EXPECT_EQ(sheet->sourceChips().back(), QString::fromUtf8("adsb.fi ×2"));

  // Reset empties the log at once and the sheet shows its empty texts.
  auto* reset = window_.findChild<QPushButton*>("aircraftRequestReset");
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->text(), "Reset");
  QTest::mouseClick(reset, Qt::LeftButton);
  // The log must be empty as soon as the click returns, whereas the sheet is given time to catch
  // up in the waits that follow.
  EXPECT_TRUE(log().entries().empty());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return sheet->tileValues() == QStringList{"0", "0", "0", "0"}; }));
  EXPECT_TRUE(sheet->sourceChips().isEmpty());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return text("aircraftRequestNone") == "No requests yet"; }));
  snapshot("aircraft_request_sheet_reset");
}

// A lone event still gets its row, but no request was made: the tiles stay at 0 and the chip
// container is not built at all. Nothing was added to the issue log, so the status label is
// missing too.
TEST_F(AircraftRequestSheetTest, EventsAloneGiveNoChipsAndAnEmptyIssueLogNoStatusSection) {
  log().logRotationEvent({AircraftSourceKind::fr24, permanentlyRemoved, std::nullopt, std::nullopt});
  AircraftRequestSheet* sheet = openFromSourcesPage();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->sourceChips().isEmpty());
  EXPECT_EQ(window_.findChild<QWidget*>("aircraftRequestChips"), nullptr);
  EXPECT_EQ(sheet->rowTexts().size(), 1);
  EXPECT_EQ(window_.findChild<QLabel*>("aircraftRequestStatus"), nullptr);
  EXPECT_EQ(sheet->tileValues(), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(AircraftRequestSheetTest, TappingARowOpensItsDetail) {
  log().logFeedRequest("adsb.lol", false, 812, "HTTP 429");
  AircraftRequestSheet* sheet = openFromSourcesPage();
  ASSERT_NE(sheet, nullptr);
  common::RequestLogRow* row = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    // One entry was logged, so the first widget with this name is the row wanted. The cast gives
    // null while there is none, which keeps the wait going.
    row = dynamic_cast<common::RequestLogRow*>(window_.findChild<QWidget*>("aircraftRequestRow"));
    return row != nullptr && row->isVisible();
  }));
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    const auto* detail = window_.findChild<QWidget*>("requestDetailDialog");
    return detail != nullptr && detail->isVisible();
  }));
  EXPECT_EQ(text("requestDetailTitle"), QString::fromUtf8("adsb.lol · Network requests"));
  EXPECT_EQ(text("requestDetailText"), QString::fromUtf8("adsb.lol · HTTP 429"));
  auto* done = window_.findChild<QPushButton*>("requestDetailDone");
  ASSERT_NE(done, nullptr);
  QTest::mouseClick(done, Qt::LeftButton);
  // A dialog that is deleted and one that is merely hidden both count as closed, so the test does
  // not depend on when the widget is destroyed.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    const auto* detail = window_.findChild<QWidget*>("requestDetailDialog");
    return detail == nullptr || !detail->isVisible();
  }));
}

}  // namespace
}  // namespace orvane::aerospace
