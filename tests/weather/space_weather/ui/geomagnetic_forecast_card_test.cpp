/*
 * Drives the short-term Kp card against a local HTTP server that answers for its two feeds, Kp
 * values as JSON and the three-day forecast as text. A test routes the answers, shows the card,
 * which starts the fetches, and waits for the state's loading flag to drop before it reads
 * widgets, warnings or the issue log. The card takes the present from a fixture member, so data is
 * aged by moving that member, while fetch times come from the real clock. The number of history
 * days is shared beyond one card and is put back after each test.
 */
#include "weather/space_weather/ui/geomagnetic_forecast_card_view.h"

#include <QTest>

#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/tool_card_catalogue.h"
#include "kp_card_test_support.h"
#include "map/state/network_restored_signal.h"
#include "weather/space_weather/geomagnetic_forecast_source.h"
#include "weather/space_weather/kp_forecast_source.h"
#include "weather/space_weather/kp_history_days.h"
#include "weather/space_weather/ui/kp_forecast_chart.h"
#include "weather/space_weather/ui/kp_outlook_card_view.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::CardSeverity;
using Response = orvane::testing::LocalHttpServer::Response;
using testing::kpListJson;
using testing::kpRows;
using testing::threeDayForecastText;

// Three-hourly values from Jan 13 00:00 to Jan 17 21:00 UTC, observed up to
// Jan 15 21:00, estimated at Jan 16 00:00, predicted after.
const DateTime kFirstKp = DateTime::utc(2024, 1, 13);
// The newest observed row: 24 rows at three-hour steps from Jan 13 00:00 end 23 × 3 = 69 hours
// later, at Jan 15 21:00. The staleness cases count from here, so a new observed count in kKpList
// has to move this too.
const DateTime kLastObserved = DateTime::utc(2024, 1, 15, 21);
const std::string kKpList = kpListJson(kpRows(kFirstKp, 40, 24));
// Issued Jan 15 22:05 UTC; percentages on both sides of each colour step.
const std::string kForecast = threeDayForecastText("2024 Jan 15 2205 UTC", "Jan 16    Jan 17    Jan 18", "60/35/15",
                                                   "14/59/34", "01/00/99", "00/05/10");
// Four hours after the issue, five after the last observed value.
const DateTime kNow = DateTime::utc(2024, 1, 16, 2);

// Compared as a prefix, since an age that differs from case to case follows it.
constexpr const char* kStaleStart = "NOAA hasn't updated this feed in ";
// Compared in full with the card's warning and with the message in the issue log, so a change of
// the wording has to be made here as well.
constexpr const char* kEmptyWarning =
    "NOAA returned no data for this feed, likely a temporary source outage. However, if it lasts for several days, "
    "please submit a bug report.";

// Adds the two feed routes, the card and an adjustable present to the shared Kp fixture. Routes go
// in before showCard(), because showing the card starts the requests. Charts and pills are looked
// up again after a change, as the card may have rebuilt its widgets.
class GeomagneticForecastCardTest : public testing::KpCardTest {
 protected:
  // The history choice outlives the card. One test leaves it at 3, and without the reset a later
  // test would open with 39 bars where it expects the 23 of a single day.
  void TearDown() override {
    setKpHistoryDays(1);
    KpCardTest::TearDown();
  }
  // Sets both answers at once. A second call during a test changes what the next reload or refresh
  // gets.
  void serve(const std::string& kp, const std::string& forecast) {
    server->route(kKpForecastPath, Response{.body = kp});
    server->route(kGeomagneticForecastPath, Response{.body = forecast});
  }
  // The lambda reads the member when it is called instead of keeping a copy, so a test may move
  // the time before showing the card or between showing and refreshing it.
  void showCard() {
    card = new GeomagneticForecastCardView([this] { return now; });
    homeLayout->addWidget(card);
    settle();
  }
  void waitLoaded() {
    waitUntil([&] { return !card->state()->loading(); });
  }
  // Starts the refresh detached, since a test body cannot co_await, and waits for its flag to
  // drop. Unlike the reload after a network return, a refresh empties the issue log, so the
  // entries seen afterwards belong to this run.
  void refresh() {
    platform::runDetached(card->state()->refresh());
    waitUntil([&] { return !card->state()->refreshing(); });
  }
  // Null while a spinner or the unavailable caption takes the chart's place: findChild() then
  // gives null and dynamic_cast passes it on.
  KpForecastChart* chart() const { return dynamic_cast<KpForecastChart*>(card->findChild<QWidget*>("kpForecastChart")); }
  // Reduces the log to level and message, in log order, so that a whole log can be compared in a
  // single EXPECT_EQ.
  std::vector<std::pair<CardSeverity, std::string>> issues() const {
    std::vector<std::pair<CardSeverity, std::string>> out;
    for (const auto& entry : card->state()->issues().issueLogEntries()) out.emplace_back(entry.level, entry.message);
    return out;
  }
  // Finds the first descendant of a C++ type, or null. The dynamic_cast runs over plain QWidget
  // children, so T needs no Q_OBJECT of its own, which findChild<T*>() would ask for.
  template <typename T>
  T* findView() const {
    for (QWidget* child : card->findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<T*>(child)) return view;
    }
    return nullptr;
  }

  DateTime now = kNow;
  GeomagneticForecastCardView* card = nullptr;
};

// Looks both ids up after registering the weather module and builds the page of each entry. The
// unique_ptr deletes the page, and the dynamic_cast tells the two cards apart, so swapped pages
// fail here even when the texts are right.
TEST_F(GeomagneticForecastCardTest, TheCatalogueEntriesOpenBothKpCardsWithTheirDescriptions) {
  weather::registerWeatherModule();
  const auto messages = root::lookupCardMessages(common::parseLocaleName("en"));
  const struct {
    const char* id;
    const char* title;
    const char* description;
    bool outlook;
  } cases[] = {
      {"kp_forecast", "Short-Term Kp", "Observed and forecast geomagnetic activity.", false},
      {"kp_long_term", "Long-Term Kp", "27-day geomagnetic activity outlook.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const home::ToolCardEntry* entry = home::findToolCard(c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->title(*messages), c.title);
    EXPECT_EQ(entry->subtitle(*messages), c.description);
    std::unique_ptr<QWidget> page(entry->page());
    if (c.outlook) {
      EXPECT_NE(dynamic_cast<KpOutlookCardView*>(page.get()), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<GeomagneticForecastCardView*>(page.get()), nullptr);
    }
  }
}

TEST_F(GeomagneticForecastCardTest, SpinnersShowWhileTheFirstAnswersAreOut) {
  // The 800 ms delay holds both answers back past showCard(), whose settle() might otherwise bring
  // them in before the spinners are checked.
  server->route(kKpForecastPath, Response{.body = kKpList, .delay = std::chrono::milliseconds(800)});
  server->route(kGeomagneticForecastPath, Response{.body = kForecast, .delay = std::chrono::milliseconds(800)});
  showCard();
  EXPECT_TRUE(card->state()->loading());
  EXPECT_NE(card->findChild<QWidget*>("kpForecastLoading"), nullptr);
  EXPECT_NE(card->findChild<QWidget*>("kpProbabilityLoading"), nullptr);
  EXPECT_EQ(labelText(card, "kpCardTitle"), "Short-Term Kp Forecast");
  EXPECT_EQ(labelText(card, "kpProbabilityTitle"), "Storm Probabilities");
  snapshot(card, "kp_forecast_loading");
  waitLoaded();
  EXPECT_EQ(card->findChild<QWidget*>("kpForecastLoading"), nullptr);
  EXPECT_NE(chart(), nullptr);
}

TEST_F(GeomagneticForecastCardTest, ShowsTheLastDayOfValuesWithTheForecastAndTheWholeProbabilityTable) {
  serve(kKpList, kForecast);
  showCard();
  waitLoaded();
  // One request per feed shows that building and showing the card don't each start a load of their
  // own.
  EXPECT_EQ(server->requestCount(kKpForecastPath), 1u);
  EXPECT_EQ(server->requestCount(kGeomagneticForecastPath), 1u);
  EXPECT_FALSE(card->state()->warning());
  EXPECT_EQ(card->findChild<QWidget*>("kpForecastWarning"), nullptr);
  EXPECT_TRUE(issues().empty());
  EXPECT_FALSE(card->state()->savedAt());
  EXPECT_EQ(findView<common::SavedDataBadge>(), nullptr);

  ASSERT_NE(chart(), nullptr);
  const KpForecastChartPainter& inputs = chart()->chartPainter();
  // One day back from 02:00: Jan 15 03:00 onwards, the forecast always.
  ASSERT_EQ(inputs.points.size(), 23u);
  // The window opens at Jan 15 02:00, between two rows, so the first bar is the one at 03:00. That
  // is index 17 of the 40 rows (two days of eight, plus one), which leaves 23.
  EXPECT_EQ(inputs.points.front().time, DateTime::utc(2024, 1, 15, 3));
  EXPECT_EQ(inputs.points.back().time, DateTime::utc(2024, 1, 17, 21));
  EXPECT_EQ(inputs.now, kNow);
  EXPECT_FALSE(inputs.everyNthLabels);
  EXPECT_EQ(inputs.leftLabel, QString("Measured"));
  EXPECT_EQ(inputs.rightLabel, QString("Forecast"));
  EXPECT_EQ(inputs.latitude, 64.14);
  EXPECT_EQ(inputs.longitude, -21.94);
  EXPECT_FALSE(inputs.planningTime);
  // The expected colours are read from the card's own theme, so these checks hold whichever theme
  // the fixture sets.
  EXPECT_EQ(inputs.gridColour, platform::ui::Theme::of(card).colors().border);
  EXPECT_EQ(inputs.labelColour, platform::ui::Theme::of(card).colors().dimText);
  EXPECT_EQ(inputs.cursorColour, platform::ui::Theme::of(card).colors().text);
  EXPECT_EQ(inputs.timeLabel(DateTime::local(2024, 1, 16, 12)), "January 16");

  // The table, whole: day dates, row labels in order, each percentage in
  // its colour (60 orange, 35 to 59 yellow, 15 to 34 light green, under 15 dim).
  EXPECT_EQ(labelText(card, "kpProbabilityDay0"), "January 16");
  EXPECT_EQ(labelText(card, "kpProbabilityDay1"), "January 17");
  EXPECT_EQ(labelText(card, "kpProbabilityDay2"), "January 18");
  const QStringList rowLabels{QString::fromUtf8("≥ Kp4"), QString::fromUtf8("≥ Kp5 · G1"),
                              QString::fromUtf8("≥ Kp6 · G2"), QString::fromUtf8("≥ Kp7 · G3+")};
  const QColor orange(0xFB8C00), yellow(0xFDD835), green(0x9CCC65);
  const QColor dim = platform::ui::Theme::of(card).colors().dimText;
  // Each row is one string of kForecast split at the slashes. In 14/59/34 the values lie one below
  // the light green, the orange and the yellow step, while 60, 35 and 15 in the first row lie
  // exactly on the steps.
  const struct {
    const char* text;
    QColor colour;
  } cells[4][3] = {
      {{"60%", orange}, {"35%", yellow}, {"15%", green}},
      {{"14%", dim}, {"59%", yellow}, {"34%", green}},
      {{"1%", dim}, {"0%", dim}, {"99%", orange}},
      {{"0%", dim}, {"5%", dim}, {"10%", dim}},
  };
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(labelText(card, QStringLiteral("kpProbabilityLabel%1").arg(row)), rowLabels[row]);
    for (int day = 0; day < 3; ++day) {
      SCOPED_TRACE(::testing::Message() << "row " << row << " day " << day);
      auto* cell = card->findChild<QLabel*>(QStringLiteral("kpProbability%1_%2").arg(row).arg(day));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->text(), cells[row][day].text);
      EXPECT_EQ(cell->palette().color(QPalette::WindowText), cells[row][day].colour);
    }
  }
  snapshot(card, "kp_forecast_data");
}

// Picks the third choice with a real click, which has to travel from the list through the shared
// setting to the chart. The first choice carries the same label as the pill, which shows that one
// day is the current value.
TEST_F(GeomagneticForecastCardTest, TheHistoryPillSetsTheDaysEveryCardShows) {
  serve(kKpList, kForecast);
  showCard();
  waitLoaded();
  auto* pill = findView<common::DropdownPill>();
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->params().leadingIcon, std::optional<std::string>("date_range_rounded"));
  const QString oneDay = pill->params().label;
  QTest::mouseClick(pill, Qt::LeftButton);
  settle();
  auto* list = window->findChild<common::ChoiceListView*>("choices");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->row(0).label, oneDay);
  EXPECT_EQ(list->selectedIndex(), 0);
  EXPECT_EQ(labelText(window.get(), "title"), "History days (3-day forecast always shown)");
  // Aims at the middle of the third row: a row that starts at 96 px and is 48 px high would be hit
  // at 120.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    QPoint(list->viewport()->width() / 2, list->rowTop(2) + list->rowHeight(2) / 2));
  waitUntil([&] { return kpHistoryDays().value() == 7; });
  ASSERT_NE(chart(), nullptr);
  EXPECT_EQ(chart()->chartPainter().points.size(), 40u) << "a week back reaches the first value";
  EXPECT_NE(findView<common::DropdownPill>()->params().label, oneDay);

  // Three days back from Jan 16 02:00: Jan 13 03:00 onwards.
  setKpHistoryDays(3);
  // The setting was changed from outside the card, so the chart has to follow the shared value. A
  // start at Jan 13 02:00 cuts off just the 00:00 row, and 40 − 1 = 39.
  settle();
  EXPECT_EQ(chart()->chartPainter().points.size(), 39u);
}

// Kp values are judged by the last observed row: nine hours is still fresh, ten is stale. The
// forecast is judged by its issue time, and Jan 14 12:00 lies 38 hours before kNow. A forecast
// without an issue time has no age and raises no warning.
TEST_F(GeomagneticForecastCardTest, FeedWarningsFollowTheAgeOfTheObservedValuesAndOfTheIssue) {
  const std::string oldIssue = threeDayForecastText("2024 Jan 14 1200 UTC", "Jan 16    Jan 17    Jan 18", "60/35/15",
                                                    "14/59/34", "01/00/99", "00/05/10");
  const std::string noIssue = threeDayForecastText(std::nullopt, "Jan 16    Jan 17    Jan 18", "60/35/15",
                                                   "14/59/34", "01/00/99", "00/05/10");
  const struct {
    const char* name;
    std::string forecast;
    DateTime now;
    bool kpStale;
    bool forecastStale;
  } cases[] = {
      {"both fresh", kForecast, kNow, false, false},
      {"observed 9 h old exactly", kForecast, kLastObserved.add(Duration::hours(9)), false, false},
      {"observed 10 h old", kForecast, kLastObserved.add(Duration::hours(10)), true, false},
      {"issued 38 h ago", oldIssue, kNow, false, true},
      {"both old", oldIssue, DateTime::utc(2024, 1, 16, 8), true, true},
      {"no issue time, observed fresh", noIssue, kNow, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.emplace();
    serve(kKpList, c.forecast);
    now = c.now;
    showCard();
    waitLoaded();
    const std::optional<std::string> warning = card->state()->warning();
    // Each stale feed adds one line to a single warning, so the number of stale feeds is also the
    // number of lines.
    const int expected = int(c.kpStale) + int(c.forecastStale);
    if (expected == 0) {
      EXPECT_FALSE(warning) << *warning;
      EXPECT_TRUE(issues().empty());
    } else {
      ASSERT_TRUE(warning);
      std::vector<std::string> lines;
      // Splits at the line breaks. For the last piece find() gives npos, and substr() cuts the
      // oversized length back to the end of the text, so that piece is stored before the loop
      // ends.
      for (std::size_t start = 0;;) {
        const std::size_t end = warning->find('\n', start);
        lines.push_back(warning->substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      ASSERT_EQ(lines.size(), std::size_t(expected));
      for (const std::string& line : lines) EXPECT_EQ(line.rfind(kStaleStart, 0), 0u) << line;
      // The Kp line comes first and the forecast line last; with a single line, front and back are
      // the same. When both are old, at 08:00, the Kp age is 11 hours and is written in hours,
      // while the issue's 44 hours are written from one day up.
      if (c.kpStale) EXPECT_NE(lines.front().find("h —"), std::string::npos) << lines.front();
      if (c.forecastStale) EXPECT_NE(lines.back().find("1d"), std::string::npos) << lines.back();
      EXPECT_EQ(issues(), (std::vector<std::pair<CardSeverity, std::string>>{{CardSeverity::warning, *warning}}));
      ASSERT_NE(card->findChild<QWidget*>("kpForecastWarning"), nullptr);
    }
    // The old card goes before the next case, so that two cards don't load from the same server
    // side by side.
    delete card;
    settle();
  }
}

TEST_F(GeomagneticForecastCardTest, OnlyPredictedValuesRaiseTheEmptyWarningWhileTheBarsShow) {
  // Sixteen rows with an observed count of 0. The empty warning depends on observed rows, while
  // the chart draws the points it is given, so both appear together.
  serve(kpListJson(kpRows(DateTime::utc(2024, 1, 16), 16, 0)), kForecast);
  // No row observed, the first estimated: none counts as measured.
  showCard();
  waitLoaded();
  EXPECT_EQ(card->state()->warning(), std::optional<std::string>(kEmptyWarning));
  ASSERT_NE(chart(), nullptr);
  EXPECT_EQ(chart()->chartPainter().points.size(), 16u);
}

TEST_F(GeomagneticForecastCardTest, EmptyAnswersShowTheUnavailableCaptionsAndTheEmptyWarning) {
  serve("[]", "");
  showCard();
  waitLoaded();
  EXPECT_EQ(chart(), nullptr);
  EXPECT_EQ(labelText(card, "kpForecastUnavailable"), "Solar wind data unavailable.");
  EXPECT_EQ(labelText(card, "kpProbabilityUnavailable"), "Solar wind data unavailable.");
  EXPECT_EQ(card->state()->warning(), std::optional<std::string>(kEmptyWarning));
  // The empty text is no forecast: an error; the empty list is a success
  // without data: the warning.
  ASSERT_EQ(issues().size(), 2u);
  EXPECT_EQ(issues()[0].first, CardSeverity::error);
  EXPECT_EQ(issues()[1], (std::pair<CardSeverity, std::string>{CardSeverity::warning, kEmptyWarning}));
  snapshot(card, "kp_forecast_empty");
}

TEST_F(GeomagneticForecastCardTest, WithTheServiceGoneTheLastAnswersShowWithTheirAge) {
  serve(kKpList, kForecast);
  showCard();
  waitLoaded();
  // Taken after the load, so the stored answers were fetched at or before this moment. A later
  // savedAt would mean that the failed refresh had stamped them anew.
  const DateTime firstFetch = DateTime::now();
  server.reset();
  // Days later the stored answers would be stale; from the cache they raise
  // no stale warning.
  now = kNow.add(Duration::days(3));
  // The present is now Jan 19 02:00, so the one-day window opens at Jan 18 02:00, five hours after
  // the last row. Both feeds fail in this refresh, yet the log gets a single offline entry.
  refresh();
  ASSERT_TRUE(card->state()->savedAt());
  EXPECT_LE(card->state()->savedAt()->millisecondsSinceEpoch(), firstFetch.millisecondsSinceEpoch());
  EXPECT_FALSE(card->state()->warning());
  EXPECT_EQ(issues(), (std::vector<std::pair<CardSeverity, std::string>>{
                          {CardSeverity::warning, "No internet connection"}}))
      << (issues().empty() ? "" : issues()[0].second);
  ASSERT_NE(findView<common::SavedDataBadge>(), nullptr);
  ASSERT_NE(chart(), nullptr);
  EXPECT_EQ(chart()->chartPainter().points.size(), 40u)
      << "no value lies in the last day: the chart shows them all";
  snapshot(card, "kp_forecast_saved_data");
}

TEST_F(GeomagneticForecastCardTest, FailedAnswersAddOneErrorEachAndKeepWhatIsShown) {
  serve(kKpList, kForecast);
  showCard();
  waitLoaded();
  // A 404 or 403 counts as an error and doesn't fall back to the cache, so savedAt stays empty and
  // the values of the first load stay on the card. A 503, as in the next test, brings the stored
  // answer and the offline warning instead.
  server->route(kKpForecastPath, Response{.status = 404, .body = "gone"});
  // Two different outcomes: the log folds a repeat of its last entry.
  server->route(kGeomagneticForecastPath, Response{.status = 403, .body = "no"});
  refresh();
  ASSERT_EQ(issues().size(), 2u);
  EXPECT_NE(issues()[0].second, issues()[1].second);
  EXPECT_EQ(issues()[0].first, CardSeverity::error);
  EXPECT_EQ(issues()[1].first, CardSeverity::error);
  EXPECT_FALSE(card->state()->savedAt());
  EXPECT_FALSE(card->state()->warning());
  EXPECT_EQ(card->state()->kpPoints().size(), 40u);
  EXPECT_TRUE(card->state()->forecast());
  EXPECT_NE(chart(), nullptr);
  EXPECT_EQ(labelText(card, "kpProbability0_0"), "60%");
}

TEST_F(GeomagneticForecastCardTest, AFreshKpAnswerBesideACachedForecastGivesTheBadgeTheKpFetchTime) {
  serve(kKpList, kForecast);
  showCard();
  waitLoaded();
  server->route(kGeomagneticForecastPath, Response{.status = 503, .body = "busy"});
  // The stored forecast was fetched before this moment, so a savedAt at or after it can come from
  // the new Kp answer but not from the cache.
  const DateTime beforeRefresh = DateTime::now();
  refresh();
  ASSERT_TRUE(card->state()->savedAt());
  EXPECT_GE(card->state()->savedAt()->millisecondsSinceEpoch(), beforeRefresh.millisecondsSinceEpoch())
      << "the Kp answer's fetch time, not the stored forecast's";
  ASSERT_EQ(issues().size(), 1u);
  EXPECT_EQ(issues()[0].first, CardSeverity::warning) << "only the offline warning";
  EXPECT_NE(findView<common::SavedDataBadge>(), nullptr);
}

TEST_F(GeomagneticForecastCardTest, ComingBackOnlineReloadsWithoutClearingTheIssues) {
  serve(kKpList, "");
  showCard();
  waitLoaded();
  ASSERT_EQ(issues().size(), 1u);
  serve(kKpList, kForecast);
  map::signalNetworkRestored();
  // The signal starts a load in the background. Waiting for the second forecast request too keeps
  // the test from reading loading() before that load has begun.
  waitUntil([&] { return server->requestCount(kGeomagneticForecastPath) == 2u && !card->state()->loading(); });
  EXPECT_TRUE(card->state()->forecast());
  EXPECT_EQ(issues().size(), 1u) << "the earlier error stays until the refresh button";
  refresh();
  EXPECT_TRUE(issues().empty());
}

TEST_F(GeomagneticForecastCardTest, ATapSetsThePlanningTimeToTheBarUnderIt) {
  serve(kKpList, kForecast);
  showCard();
  waitLoaded();
  KpForecastChart* bars = chart();
  ASSERT_NE(bars, nullptr);
  // A copy, because the tap changes the chart's inputs while the expected times are still needed.
  const std::vector<KpPoint> points = bars->chartPainter().points;
  // The chart keeps 22 px free on the left and 6 on the right, together 28. Going 4.5 slots into
  // the plot gives the middle of index 4: at a width of 304 with 23 points a slot is 276 / 23 = 12
  // px, and the tap lands at 22 + 54 = 76.
  const double plot = bars->width() - 28.0;
  const struct {
    const char* name;
    int x;
    std::size_t index;
  } taps[] = {
      {"left of the plot", 2, 0},
      {"right of the plot", bars->width() - 1, points.size() - 1},
      {"inside the fifth slot", int(22 + plot * 4.5 / double(points.size())), 4},
  };
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.name);
    QTest::mouseClick(bars, Qt::LeftButton, {}, QPoint(tap.x, 75));
    settle();
    const common::PlanningClock& clock = common::PlanningContext::instance().clock();
    ASSERT_TRUE(clock.isPinned());
    // The pinned time is local and the bar's time is UTC, so they are compared as moments.
    EXPECT_TRUE(clock.pinnedTime()->isAtSameMomentAs(points[tap.index].time));
    EXPECT_FALSE(clock.pinnedTime()->isUtc()) << "shown in local time";
    EXPECT_EQ(bars->chartPainter().planningTime, clock.pinnedTime()) << "the chart follows the planning clock";
  }
}

TEST_F(GeomagneticForecastCardTest, AnswersThatArriveAfterTheCardLeftChangeNothing) {
  server->route(kKpForecastPath, Response{.body = kKpList, .delay = std::chrono::milliseconds(300)});
  server->route(kGeomagneticForecastPath, Response{.body = kForecast, .delay = std::chrono::milliseconds(300)});
  // Captured by reference and raised after the inner await, so the test has to stay until it reads
  // 2. Leaving earlier would let a late coroutine write to a variable that is gone.
  int answered = 0;
  GeomagneticForecastCard::Sources sources{
      .kp = [&answered]() -> QCoro::Task<common::SourceResult<common::Fetched<std::vector<KpPoint>>>> {
        auto answer = co_await fetchKpForecast();
        ++answered;
        co_return answer;
      },
      .forecast = [&answered]() -> QCoro::Task<common::SourceResult<common::Fetched<GeomagneticForecast>>> {
        auto answer = co_await fetchGeomagneticForecast();
        ++answered;
        co_return answer;
      }};
  card = new GeomagneticForecastCardView([this] { return now; }, std::move(sources));
  homeLayout->addWidget(card);
  settle();
  // A share of the state keeps it readable after the card is deleted. Deleting the view marks the
  // state as not shown, and answers that come in after that have to be dropped, not stored or
  // logged.
  const std::shared_ptr<GeomagneticForecastCard> state = card->state();
  ASSERT_TRUE(state->shown());
  delete card;
  card = nullptr;
  EXPECT_FALSE(state->shown());
  waitUntil([&] { return answered == 2; });
  EXPECT_TRUE(state->kpPoints().empty());
  EXPECT_FALSE(state->forecast());
  EXPECT_TRUE(state->issues().issueLogEntries().empty());
}

TEST_F(GeomagneticForecastCardTest, ADayWithoutADateHeadsItsColumnWithADash) {
  // Xyz is no month, so the third column gets no date. The percentages go by their position in the
  // row, so they don't depend on it.
  serve(kKpList, threeDayForecastText("2024 Jan 15 2205 UTC", "Jan 16    Jan 17    Xyz 18", "60/35/15", "14/59/34",
                                      "01/00/99", "00/05/10"));
  showCard();
  waitLoaded();
  EXPECT_EQ(labelText(card, "kpProbabilityDay0"), "January 16");
  EXPECT_EQ(labelText(card, "kpProbabilityDay1"), "January 17");
  EXPECT_EQ(labelText(card, "kpProbabilityDay2"), QString::fromUtf8("—"));
  EXPECT_EQ(labelText(card, "kpProbability0_2"), "15%") << "the day's percentages still show";
}

}  // namespace
}  // namespace orvane::weather
