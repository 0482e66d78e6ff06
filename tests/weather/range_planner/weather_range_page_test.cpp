/*
 * Pushes a WeatherRangePage onto a Navigator in a plain window and checks what it shows, fetches
 * and stores. The services handed to the page are closures over fixture fields, so a test first
 * sets the place, forecast, failure, events or overhead profiles and then calls open(). After each
 * change to the page's state it calls settle(), and only then looks widgets up by object name.
 * Call counters tell loaded data that is used again from a new fetch. The planning time is fixed
 * at 20:30 on 15 June 2026, and the dates in the tests are chosen around it.
 */
#include "weather/range_planner/ui/weather_range_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/ui/window_title.h"
#include "weather/range_planner/ui/range_event_sheet.h"
#include "weather/range_planner/ui/range_plan_chart_card.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// A forecast of 12 hours from 18:00, clear and dark, with the three models.
PointForecast eveningForecast(int day = 15) {
  PointForecast forecast;
  for (int i = 0; i < 12; ++i) {
    ForecastHour h;
    // Adding hours carries over midnight: i = 6 is 00:00 of the next day and i = 11, the last
    // hour, is 05:00.
    h.localTime = DateTime::local(2026, 6, day, 18) + Duration::hours(i);
    h.cloudTotal = 10 + 5 * i;
    h.cloudLow = 5;
    h.temperature = 14;
    h.dewPoint = 6;
    h.windSpeed = 8;
    h.windGusts = 15;
    h.precipitationProbability = 5;
    // 18:00 to 20:00 have the sun at -4 and 21:00 onwards at -25, so a range that starts at 21:00
    // holds only the darker hours.
    h.sunAltitude = i < 3 ? -4 : -25;
    h.moonAltitude = -5;
    h.cloudSpread = 12;
    h.modelClouds["gfs_seamless"] = ModelCloud{20, 5, 5, 5, 0};
    h.modelClouds["icon_seamless"] = ModelCloud{60, 40, 5, 5, 0.2};
    h.modelClouds["ecmwf_ifs025"] = ModelCloud{35, 10, 5, 5, std::nullopt};
    forecast.hours.push_back(h);
  }
  return forecast;
}

// The fixture owns the window, and the window as parent owns the navigator; navigator and page are
// plain pointers that dangle once the window is reset. The service closures capture the fixture,
// so the page has to be gone before the fixture is.
class WeatherRangePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences and the remembered cloud view both outlive a page. They are set anew before each
    // test, or a target or view chosen in one test could be what the next page starts with.
    platform::Preferences::reopenForTesting();
    rememberedRangeCloudView() = RangeCloudView::cover;
    const auto locale = common::parseLocaleName("en");
    cards = root::lookupCardMessages(locale);
    window = std::make_unique<QWidget>();
    window->resize(440, 2600);  // the whole page: the tool card page that scrolls it is not here
    common::LocalizationScope::provide(window.get(), cards, root::lookupAppLocalizations(locale));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
  }
  void TearDown() override {
    // The window goes first, and the page with it; the microtasks and deferred deletes still
    // waiting are then run here, so they do not spill into the next test.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The closures read the fields when they are called, not when they are made. A test can
  // therefore change failure or forecast after open(), and the next load uses the new value.
  WeatherRangeServices services() {
    WeatherRangeServices s;
    s.currentPlace = [this] { return place; };
    s.planningTime = [] { return DateTime::local(2026, 6, 15, 20, 30); };
    s.fetchForecast = [this](double, double, bool, bool) -> QCoro::Task<PointForecast> {
      // Counted before the possible throw, so a failed load counts as a call as well. The rethrow
      // happens inside the coroutine, so the error reaches the page through the task it awaits.
      ++forecastCalls;
      if (failure) std::rethrow_exception(failure);
      co_return PointForecast(forecast);  // co_return moves what it is given
    };
    // The comparison brings no forecasts of its own; the only data per model in these tests is
    // modelClouds in the hours.
    s.fetchComparison = [](DateTime, DateTime, bool, double, double)
        -> QCoro::Task<std::map<std::string, PointForecast>> { co_return std::map<std::string, PointForecast>{}; };
    s.fetchOverhead = [this](std::optional<std::string>, double, double, CloudProfileWindow,
                             bool) -> QCoro::Task<PressureProfileSet> {
      ++overheadCalls;
      co_return PressureProfileSet(overhead);
    };
    s.selectedModel = [] { return std::optional<std::string>(); };
    s.dayEvents = [this](DateTime day, double, double) -> QCoro::Task<std::vector<RangeEventOption>> {
      std::vector<RangeEventOption> out;
      for (const RangeEventOption& e : events) {
        // Compares the day of the month only, which is enough while the events of a test lie on
        // neighbouring days such as 15 and 16 June. Each call returns one day, so a sheet that
        // spans two days has to ask twice.
        if (e.time.day() == day.day()) out.push_back(e);
      }
      co_return out;
    };
    s.messages = [this] { return cards; };
    return s;
  }

  // Call this after the fields are set, because the page's first load runs inside it. When it
  // returns, that load has been given its rounds to finish and the window is visible, which
  // shown() depends on.
  WeatherRangePage* open() {
    page = new WeatherRangePage(services());
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "range"}));
    window->show();
    settle();
    return page;
  }
  void settle() {
    // One step can give work to another: a finished animation may queue a microtask, and its
    // continuation may build or delete widgets. So the steps are repeated for six rounds. That is
    // a fixed number, not a check that nothing is left, and tests with longer chains call settle()
    // twice.
    for (int i = 0; i < 6; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      // Sent by hand, since processEvents() outside a running event loop does not carry out
      // deleteLater().
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  template <typename T>
  T* shown(const char* name) const {
    // Several widgets can share a name, for example while an old one waits for deletion, so the
    // first visible one is taken. The result is null if none is visible, which is why tests assert
    // on it before using it. A widget counts as visible only if its parents are too.
    for (T* widget : window->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  void snapshot(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    // The picture is not compared with a reference; the check fails only if the file cannot be
    // written.
    EXPECT_TRUE(window->grab().save(dir + "/" + name + ".png"));
  }
  QString text(const char* key) const { return QString::fromStdString(cards->message(key)); }

  platform::ui::ManualAnimationClock clock;
  std::shared_ptr<const common::AppLocalizations> cards;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  WeatherRangePage* page = nullptr;
  // An empty value stands for having no planning point.
  std::optional<common::GeoPoint> place = common::GeoPoint{47.4, 8.5};
  PointForecast forecast = eveningForecast();
  std::exception_ptr failure;
  std::vector<RangeEventOption> events;
  int forecastCalls = 0;
  PressureProfileSet overhead;
  int overheadCalls = 0;
};

TEST_F(WeatherRangePageTest, APlanShowsItsVerdictSummaryCardAndTiles) {
  open();
  page->state().rangeStart = DateTime::local(2026, 6, 15, 21);
  // The end hour is not part of the mean. The hours 21:00, 22:00 and 23:00 have cloud 25, 30 and
  // 35, mean 30; counting the 40 of 00:00 as well would give 32.5.
  page->state().rangeEnd = DateTime::local(2026, 6, 16, 0);
  // Plain assignment to the fields tells nobody, so the change is announced by hand once both ends
  // are set.
  page->state().onChanged();
  settle();
  ASSERT_NE(shown<WindowTitle>("weatherRangeTitle"), nullptr);
  // The expected text comes from the same formatter and the window's own format context, so the
  // test does not depend on how a date is written.
  EXPECT_EQ(shown<WindowTitle>("weatherRangeTitle")->rangeText(),
            QString::fromStdString(formatDateTimeRange(common::formatContextOf(window.get()), page->state().rangeStart,
                                                       page->state().rangeEnd)));
  ASSERT_NE(shown<QLabel>("verdictBadge"), nullptr);
  EXPECT_EQ(shown<QLabel>("verdictBadge")->text(), "GO");
  ASSERT_NE(shown<QLabel>("rangeSummary"), nullptr);
  EXPECT_EQ(shown<QLabel>("rangeSummary")->text(), text("weather_range_summary_good"));  // mean cloud 30
  ASSERT_NE(shown<QLabel>("rangeDetail"), nullptr);
  // The target was left on automatic, and for these hours the page settles on the Milky Way.
  EXPECT_TRUE(shown<QLabel>("rangeDetail")->text().startsWith(text("text_milky_way") + " · "));
  EXPECT_TRUE(shown<QLabel>("rangeDetail")->text().endsWith(" · " + text("weather_conf_high")));
  EXPECT_NE(shown<QWidget>("rangePlanChartCard"), nullptr);
  ASSERT_NE(shown<QWidget>("rangePlanTiles"), nullptr);
  EXPECT_EQ(shown<QWidget>("rangePlanTiles")->findChildren<QWidget*>("rangeTile").size(), 10);
  EXPECT_EQ(shown<QWidget>("weatherModelConclusions"), nullptr) << "only in compare mode";
  snapshot("weather_range_page_plan");

  QTest::mouseClick(shown<QWidget>("weatherRangeCompare"), Qt::LeftButton);
  settle();
  settle();
  EXPECT_TRUE(page->state().compareModels);
  ASSERT_NE(shown<QWidget>("weatherModelConclusions"), nullptr);
  EXPECT_EQ(shown<QWidget>("weatherModelConclusions")->findChildren<QWidget*>("modelConclusion").size(), 3);
  ASSERT_NE(shown<common::DropdownPill>("weatherRangeBestMatch"), nullptr);
  EXPECT_EQ(shown<common::DropdownPill>("weatherRangeBestMatch")->params().label,
            text("weather_model") + ": " + text("weather_model_best"));
  snapshot("weather_range_page_compare");
}

TEST_F(WeatherRangePageTest, ARebuildWithTheSameHourListKeepsTheGridsAndANewListRebuildsThem) {
  open();
  page->state().rangeStart = DateTime::local(2026, 6, 15, 21);
  page->state().rangeEnd = DateTime::local(2026, 6, 16, 0);
  page->state().onChanged();
  settle();
  // A QPointer turns null when its widget is deleted. That tells a kept card from a new one, even
  // if the new one were to get the old address.
  QPointer<RangePlanChartCard> card = shown<RangePlanChartCard>("rangePlanChartCard");
  ASSERT_NE(card, nullptr);
  page->state().onChanged();  // nothing the grids show has changed
  settle();
  EXPECT_EQ(shown<RangePlanChartCard>("rangePlanChartCard"), card.data());
  // This search includes hidden widgets, so a second card left behind would be counted.
  EXPECT_EQ(window->findChildren<QWidget*>("rangePlanChartCard").size(), 1);

  // A reload brings a new hour list of equal content: the grids are built anew.
  shown<common::RefreshButton>("weatherRangeRefresh")->button()->click();
  settle();
  settle();
  EXPECT_TRUE(card.isNull());
  ASSERT_NE(shown<RangePlanChartCard>("rangePlanChartCard"), nullptr);

  // The view switch changes what the lower grid shows.
  QPointer<RangePlanChartCard> cover = shown<RangePlanChartCard>("rangePlanChartCard");
  // Unlike the plain fields, this setter needs no onChanged() call after it.
  page->state().setRangeCloudView(RangeCloudView::overhead);
  settle();
  EXPECT_TRUE(cover.isNull());
}

TEST_F(WeatherRangePageTest, TheOverheadViewDrawsTheHumidityStripOfTheProfile) {
  overhead.elevation = 420;
  overhead.columns.emplace_back();
  // The times and the single column grow in step, so equal indexes belong together: index 3 is
  // 21:00 in both. The six entries run from 18:00 to 23:00.
  for (int h = 18; h < 24; ++h) {
    overhead.times.push_back(DateTime::local(2026, 6, 15, h));
    overhead.columns.front().push_back(CloudProfile{{400, 3000, 12000}, {96, 96, 20}});
  }
  open();
  page->state().rangeStart = DateTime::local(2026, 6, 15, 21);
  page->state().rangeEnd = DateTime::local(2026, 6, 16, 0);
  page->state().setRangeCloudView(RangeCloudView::overhead);
  // The image may need more rounds than one settle() gives, so the loop runs until it is there.
  // The order of the conditions matters: the card and a non-empty list are checked before entry 0
  // is read.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    auto* card = shown<RangePlanChartCard>("rangePlanChartCard");
    return card && !card->rowEntries().empty() && card->rowEntries()[0].image;
  }));
  settle();
  settle();
  EXPECT_EQ(overheadCalls, 1);
  const auto& entry = shown<RangePlanChartCard>("rangePlanChartCard")->rowEntries()[0];
  // 24 px for three hours is 8 px an hour: 21:00, 22:00 and 23:00 count, the end at 00:00 does
  // not.
  EXPECT_EQ(entry.image->size(), QSize(24, 72));  // three hours
  EXPECT_DOUBLE_EQ(entry.groundElevation, 420);
  EXPECT_FALSE(entry.label);
  snapshot("weather_range_page_overhead");
  // Back to cover and to overhead again: the same key, no new fetch.
  page->state().setRangeCloudView(RangeCloudView::cover);
  settle();
  page->state().setRangeCloudView(RangeCloudView::overhead);
  settle();
  EXPECT_EQ(overheadCalls, 1);
}

TEST_F(WeatherRangePageTest, AWindowWithoutForecastHoursSaysSo) {
  // The load succeeds, but its hours lie on 20 and 21 June while planning happens on the 15th, so
  // none falls into the page's range.
  forecast = eveningForecast(20);
  open();
  ASSERT_NE(shown<QLabel>("weatherRangeNoData"), nullptr);
  EXPECT_EQ(shown<QLabel>("weatherRangeNoData")->text(), "No hourly forecast covers this range.");
  EXPECT_EQ(shown<QWidget>("rangePlanSection"), nullptr);
  snapshot("weather_range_page_empty");
}

TEST_F(WeatherRangePageTest, AFailedLoadLeavesTheNoDataTextAndItsIssue) {
  failure = std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::timeout, "slow"));
  open();
  // The failure path has to end the loading state too; the error is kept as one logged issue.
  EXPECT_FALSE(page->state().loading);
  ASSERT_NE(shown<QLabel>("weatherRangeNoData"), nullptr);
  EXPECT_EQ(page->state().requestStatus.issues().issueLogEntries().size(), 1u);
  snapshot("weather_range_page_error");
  // The refresh button loads again, forced.
  const int before = forecastCalls;
  // Cleared before the click, because the fetch looks at it as soon as it is called.
  failure = nullptr;
  auto* refresh = shown<common::RefreshButton>("weatherRangeRefresh");
  ASSERT_NE(refresh, nullptr);
  refresh->button()->click();
  settle();
  EXPECT_EQ(forecastCalls, before + 1);
  // A load that succeeds also removes the issue of the failed one.
  EXPECT_TRUE(page->state().requestStatus.issues().issueLogEntries().empty());
}

TEST_F(WeatherRangePageTest, TheStartSheetListsTheDaysEventsAndAPickMovesTheStart) {
  // Sunrise at 05:40 lies before the current start of 20:00 and is still listed: the start sheet
  // offers the whole day.
  events = {{DateTime::local(2026, 6, 15, 5, 40), EventType::Sunrise},
            {DateTime::local(2026, 6, 15, 21, 20), EventType::Sunset}};
  open();
  page->state().rangeStart = DateTime::local(2026, 6, 15, 20);
  page->state().rangeEnd = DateTime::local(2026, 6, 15, 23);
  // The coroutine ends only after a row is picked, so it is started without waiting for it; the
  // pick follows below.
  platform::runDetached(page->pickRangeStartEvent());
  settle();
  const auto rows = window->findChildren<RangeEventRow*>("rangeEventRow");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(shown<QLabel>("rangeEventSheetTitle")->text(), text("text_start"));
  snapshot("weather_range_event_sheet");
  rows[1]->click();
  settle();
  // The start takes the event's exact time, 21:20, and is not rounded to a forecast hour.
  EXPECT_EQ(page->state().rangeStart, DateTime::local(2026, 6, 15, 21, 20));
  EXPECT_EQ(page->state().startEvent, EventType::Sunset);
  EXPECT_EQ(shown<QWidget>("rangeEventSheet"), nullptr) << "the sheet closed";
  EXPECT_EQ(platform::Preferences::instance().getString(kRangeStartEventKey), "Sunset");
}

TEST_F(WeatherRangePageTest, TheEndSheetKeepsTheEventsAfterTheStartUpToNextNoon) {
  // One event for each side of both limits. With the start at 20:00, the one at 19:00 is too early
  // and the one at 13:00 next day is past noon; 21:20 and 05:40 remain.
  events = {{DateTime::local(2026, 6, 15, 19, 0), EventType::GoldenSet},
            {DateTime::local(2026, 6, 15, 21, 20), EventType::Sunset},
            {DateTime::local(2026, 6, 16, 5, 40), EventType::Sunrise},
            {DateTime::local(2026, 6, 16, 13, 0), EventType::Moonset}};
  open();
  page->state().rangeStart = DateTime::local(2026, 6, 15, 20);
  page->state().rangeEnd = DateTime::local(2026, 6, 15, 23);
  platform::runDetached(page->pickRangeEndEvent());
  settle();
  const auto rows = window->findChildren<RangeEventRow*>("rangeEventRow");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]->type(), EventType::Sunset);
  EXPECT_EQ(rows[1]->type(), EventType::Sunrise);
  // Rows of the start day show the clock time; the next day's carry the date.
  const common::FormatContext format = common::formatContextOf(window.get());
  EXPECT_EQ(rows[0]->timeText(), QString::fromStdString(common::formatClockTime(format, DateTime::local(2026, 6, 15, 21, 20))));
  const DateTime morning = DateTime::local(2026, 6, 16, 5, 40);
  EXPECT_EQ(rows[1]->timeText(), QString::fromStdString(common::formatLongDate(format, morning) + " " +
                                                        common::formatClockTime(format, morning)));
  EXPECT_EQ(rows[1]->labelText(), text("event_sunrise"));
  rows[1]->click();
  settle();
  EXPECT_EQ(page->state().rangeEnd, DateTime::local(2026, 6, 16, 5, 40));
  EXPECT_EQ(page->state().endEvent, EventType::Sunrise);
}

TEST_F(WeatherRangePageTest, TheTargetPillOffersTheFourTargetsAndSavesTheChoice) {
  open();
  auto* pill = shown<common::DropdownPill>("weatherRangeTarget");
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->params().label, text("weather_range_target") + ": " + text("text_auto"));
  QTest::mouseClick(pill, Qt::LeftButton);
  settle();
  auto* list = window->findChild<common::ChoiceListView*>("choices");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 4);
  const QString labels[] = {text("text_auto"), text("body_sun"), text("body_moon"), text("text_milky_way")};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list->row(i).label, labels[i]);
  EXPECT_EQ(list->selectedIndex(), 0) << "exactly the current target is marked";
  // Choosing the current target again closes the sheet and still saves the choice.
  const QPoint current(list->viewport()->width() / 2, list->rowTop(0) + list->rowHeight(0) / 2 - list->scrollOffset());
  // With the key removed first, the "auto" read below can only come from this click.
  platform::Preferences::instance().remove(kRangeTargetKey);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, current);
  settle();
  EXPECT_EQ(window->findChild<common::ChoiceListView*>("choices"), nullptr);
  EXPECT_EQ(page->state().target, WeatherRangeTarget::automatic);
  EXPECT_EQ(platform::Preferences::instance().getString(kRangeTargetKey), "auto");
  // The pill is looked up again, since a rebuild after the choice may have replaced the earlier
  // one.
  QTest::mouseClick(shown<common::DropdownPill>("weatherRangeTarget"), Qt::LeftButton);
  settle();
  list = window->findChild<common::ChoiceListView*>("choices");
  ASSERT_NE(list, nullptr);
  // Row 2 is the moon, following the order checked above: auto, sun, moon, Milky Way.
  const QPoint at(list->viewport()->width() / 2, list->rowTop(2) + list->rowHeight(2) / 2 - list->scrollOffset());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  settle();
  EXPECT_EQ(page->state().target, WeatherRangeTarget::moon);
  EXPECT_EQ(platform::Preferences::instance().getString(kRangeTargetKey), "moon");
  ASSERT_NE(shown<common::DropdownPill>("weatherRangeTarget"), nullptr);
  EXPECT_EQ(shown<common::DropdownPill>("weatherRangeTarget")->params().label,
            text("weather_range_target") + ": " + text("body_moon"));
}

TEST_F(WeatherRangePageTest, WithoutAPlanningPointTheSheetsSayTheForecastIsUnavailable) {
  // Done before open(), so the page has no place from the start. The sheet still opens, with a
  // text where the rows would be.
  place.reset();
  open();
  platform::runDetached(page->pickRangeStartEvent());
  settle();
  EXPECT_TRUE(window->findChildren<RangeEventRow*>("rangeEventRow").isEmpty());
  ASSERT_NE(shown<QLabel>("rangeEventSheetEmpty"), nullptr);
  EXPECT_EQ(shown<QLabel>("rangeEventSheetEmpty")->text(), "Forecast unavailable for this location.");
}

}  // namespace
}  // namespace orvane::weather
