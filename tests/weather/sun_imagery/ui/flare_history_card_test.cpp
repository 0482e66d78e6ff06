// The flare history card against the SWPC flare list, region odds and 3-day
// forecast served locally: the window's flares, the odds, the forecast, the
// two-way link with the Sun page, the shared window, the stored answers once
// the server is gone, and the empty answers.
#include "weather/sun_imagery/ui/flare_history_card.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "common/widgets/view_test_support.h"
#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/loading_spinner.h"
#include "map/state/network_restored_signal.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/sun_imagery/core/flare_forecast_fixture.h"
#include "weather/sun_imagery/core/solar_flare.h"
#include "weather/sun_imagery/sun_data_test_server.h"
#include "weather/sun_imagery/sun_data_times.h"
#include "weather/sun_imagery/sun_page_notifiers.h"
#include "weather/sun_imagery/ui/flare_list_view.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runLoopUntil;
using testing::swpcTimeText;
using testing::wholeSecondsBeforeNow;
using Response = orvane::testing::LocalHttpServer::Response;

// Paths on the local test server, one for each block of the card: the flare list, the odds and the
// forecast.
constexpr const char* kEventsPath = "/swpc/json/edited_events.json";
constexpr const char* kRegionsPath = "/swpc/json/solar_regions.json";
constexpr const char* kForecastPath = "/swpc/text/3-day-forecast.txt";

// Two regions, so that the chips must combine their odds. For C, the larger value alone would give
// 98 and not 99; for M, a plain sum would give 30 and not 28.
constexpr const char* kRegionsBody = R"([
  {"observed_date": "2024-05-10", "region": 3664, "location": "S18W10", "number_spots": 41, "spot_class": "Fkc",
   "c_flare_probability": 98, "m_flare_probability": 20, "x_flare_probability": 10},
  {"observed_date": "2024-05-10", "region": 3666, "location": "S05E12", "number_spots": 3, "spot_class": "Bxo",
   "c_flare_probability": 50, "m_flare_probability": 10, "x_flare_probability": 1}
])";

// One XRA event as the edited-events product writes it.
struct Event {
  std::string flareClass;
  DateTime peak;
  std::optional<Duration> length{};  // begin at the peak minus half, end after
  std::optional<int> region{};
};

// Writes the events in the order given, which need not be by time. An event without a length or
// region leaves those keys out altogether, and an empty list gives "[]".
std::string eventsBody(const std::vector<Event>& events) {
  std::string body = "[";
  for (const Event& event : events) {
    // The body starts with the bracket, so a size above 1 means that an event has been written and
    // a comma is due.
    if (body.size() > 1) body += ",";
    body += R"({"type": "XRA", "particulars1": ")" + event.flareClass + R"(", "max_datetime": ")" +
            swpcTimeText(event.peak) + "\"";
    // The begin is 30 seconds before the peak whatever the length, and the end is counted from the
    // begin. A length of 90 seconds runs from 30 seconds before the peak to 60 after it.
    if (event.length) {
      body += R"(, "begin_datetime": ")" + swpcTimeText(event.peak - Duration::seconds(30)) + "\"";
      body += R"(, "end_datetime": ")" + swpcTimeText(event.peak - Duration::seconds(30) + *event.length) + "\"";
    }
    if (event.region) body += R"(, "region": )" + std::to_string(*event.region);
    body += "}";
  }
  return body + "]";
}

// Holds the server, the window and the card. A test first calls serve(), then open(), then
// waitSettled(); after that the helpers read the card's widgets by type or object name. The card
// belongs to the window, so card_ is a plain pointer that must not be used once the window is
// gone.
class FlareHistoryCardTest : public ::testing::Test {
 protected:
  // The three shared values belong to the process, so they are set to a known state before the
  // card can read them. The messages are provided before a card exists, too.
  void SetUp() override {
    sunTimeWindow().setValue(Duration::days(1));
    shownSunFrameTime().setValue(std::nullopt);
    sunJumpRequest().setValue(std::nullopt);
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    // The constructor installs the layout on the window, which then owns it.
    new QVBoxLayout(window_.get());
    window_->resize(420, 860);
  }
  void TearDown() override {
    // The window goes first and takes the card with it, so the resets below do not reach a card
    // that would start loading again.
    window_.reset();
    sunTimeWindow().setValue(Duration::days(1));
    shownSunFrameTime().setValue(std::nullopt);
    sunJumpRequest().setValue(std::nullopt);
  }
  // Sets the three routes with one common delay. A delay keeps the card in its loading state long
  // enough for a test to look at it or to act meanwhile.
  void serve(const std::string& events, const std::string& regions = kRegionsBody,
             const std::string& forecast = fixtures::kThreeDayForecast,
             std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    server_->route(kEventsPath, Response{.body = events, .delay = delay});
    server_->route(kRegionsPath, Response{.body = regions, .delay = delay});
    server_->route(kForecastPath,
                   Response{.headers = {{"Content-Type", "text/plain"}}, .body = forecast, .delay = delay});
  }
  FlareHistoryCard* open() {
    card_ = new FlareHistoryCard(window_.get());
    window_->layout()->addWidget(card_);
    window_->show();
    return card_;
  }
  bool settled() const { return card_->flaresSettled() && card_->oddsSettled() && card_->forecastSettled(); }
  // Waits for the three blocks and for a running refresh, then pumps so that the helpers find the
  // rebuilt widgets. A failed ASSERT here leaves this helper only; the test itself goes on.
  void waitSettled() {
    ASSERT_TRUE(runLoopUntil([&] { return settled() && !card_->refreshing(); }));
    pump();
  }
  // Runs the queued rebuild and deletes what it replaced.
  static void pump() {
    QCoreApplication::processEvents();
    // processEvents() alone can leave widgets waiting in deleteLater(). Without this line
    // findChildren() could still return replaced rows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The first widget of type T inside `root` (the widgets of the common
  // library are not all QObject-registered types).
  template <typename T>
  static T* find(const QWidget* root) {
    // Goes through the widgets by dynamic_cast and returns null when none fits. The root itself is
    // not looked at, and it must not be null.
    for (QWidget* widget : root->findChildren<QWidget*>())
      if (auto* found = dynamic_cast<T*>(widget)) return found;
    return nullptr;
  }
  common::DropdownPill* pill() const { return find<common::DropdownPill>(card_); }
  // A missing label gives a text with its name, so a failed comparison tells which one was absent
  // and nothing is read through a null pointer.
  QString labelText(const char* name) const {
    const auto* label = card_->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none: %1>").arg(name);
  }
  // Gives an empty list when the card shows no flare list, as while loading or without flares, so
  // a size check is enough in the tests.
  std::vector<FlareRow*> rows() const {
    const auto* list = card_->findChild<FlareListView*>();
    return list ? list->rows() : std::vector<FlareRow*>{};
  }
  QString chip(const char* letter) const {
    // The chips paint their text and name themselves by it.
    const auto* widget = card_->findChild<QWidget*>(QStringLiteral("flareOdds") + letter);
    return widget ? widget->accessibleName() : QStringLiteral("<none>");
  }
  void snapshot(const char* name) {
    window_->layout()->activate();
    // Several rounds, because handling one batch of events can queue another, such as a layout
    // after a rebuild.
    for (int i = 0; i < 3; ++i) pump();
    const QString shots = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(shots)) window_->grab().save(shots + "/" + name + ".png");
  }

  // Optional so that a test can stop the server with reset() and start a fresh one with emplace().
  std::optional<testing::SunDataTestServer> server_{std::in_place};
  std::unique_ptr<QWidget> window_ = std::make_unique<QWidget>();
  FlareHistoryCard* card_ = nullptr;
};

// The class is judged by its first character alone. " X" therefore gets the same blue as B and the
// empty text, since its first character is a space.
TEST(FlareClassColourTest, FirstLetterUpperCasedChoosesTheColour) {
  const struct {
    const char* flareClass;
    QColor colour;
  } cases[] = {
      {"X2.8", QColor(0xFF, 0x4D, 0x4D)}, {"x1", QColor(0xFF, 0x4D, 0x4D)}, {"M1.5", QColor(0xFF, 0x9F, 0x40)},
      {"m", QColor(0xFF, 0x9F, 0x40)},    {"C3.0", QColor(0xFF, 0xD2, 0x3F)}, {"c9", QColor(0xFF, 0xD2, 0x3F)},
      {"B5.0", QColor(0x8F, 0xB7, 0xFF)}, {"", QColor(0x8F, 0xB7, 0xFF)},     {" X", QColor(0x8F, 0xB7, 0xFF)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QColor::fromRgba(flareClassColour(c.flareClass)), c.colour) << '"' << c.flareClass << '"';
    EXPECT_EQ(qAlpha(flareClassColour(c.flareClass)), 255);
  }
}

TEST_F(FlareHistoryCardTest, FlaresOfTheWindowTheOddsAndTheForecast) {
  // The peaks are counted back from now because the card's window ends at the present; fixed dates
  // would drop out of it.
  const DateTime newest = wholeSecondsBeforeNow(Duration::hours(2));
  const DateTime middle = wholeSecondsBeforeNow(Duration::hours(5));
  const DateTime oldest = wholeSecondsBeforeNow(Duration::hours(9));
  // The events are out of time order on purpose of the checks below. B5.0 is inside the window but
  // too weak, and M9.0 at 40 hours is strong but outside the 24 hours, so three of five remain.
  serve(eventsBody({{"M2.1", middle, std::nullopt, std::nullopt},
                    {"B5.0", newest, Duration::minutes(10), 3664},
                    {"X1.2", newest - Duration::minutes(20), Duration::seconds(90), 3664},
                    {"C3.0", oldest, Duration::minutes(47), 3666},
                    {"M9.0", wholeSecondsBeforeNow(Duration::hours(40)), std::nullopt, 3664}}),
        kRegionsBody, fixtures::kThreeDayForecast, std::chrono::milliseconds(1500));
  open();
  // The server holds its answers for 1.5 seconds, so the loading blocks can be seen. The assertion
  // also makes sure that the list's block exists before find() searches it.
  ASSERT_TRUE(runLoopUntil([&] { return card_->findChild<QWidget*>("flareListLoading") != nullptr; }));
  EXPECT_NE(card_->findChild<QWidget*>("flareOddsLoading"), nullptr);
  EXPECT_NE(card_->findChild<QWidget*>("flareForecastLoading"), nullptr);
  EXPECT_EQ(find<common::LoadingSpinner>(card_->findChild<QWidget*>("flareListLoading"))->width(), 16);
  snapshot("flare_card_loading");
  waitSettled();

  const std::vector<FlareRow*> shown = rows();
  ASSERT_EQ(shown.size(), 3u) << "B-class and flares before the window are left out";
  // The peaks lie 2 h 20 min, 5 h and 9 h back, so the rows run X1.2, M2.1, C3.0.
  EXPECT_EQ(shown[0]->flare().flareClass, "X1.2") << "newest peak first";
  EXPECT_EQ(shown[1]->flare().flareClass, "M2.1");
  EXPECT_EQ(shown[2]->flare().flareClass, "C3.0");
  EXPECT_EQ(shown[0]->regionText(), "3664");
  EXPECT_EQ(shown[1]->regionText(), QString::fromUtf8("—"));
  EXPECT_EQ(shown[0]->durationText(), QString::fromStdString(common::formatDurationText(card_, Duration::minutes(1))))
      << "90 s is cut to one whole minute";
  EXPECT_EQ(shown[1]->durationText(), QString::fromUtf8("—")) << "no begin or end time";
  EXPECT_EQ(shown[2]->durationText(), QString::fromStdString(common::formatDurationText(card_, Duration::minutes(47))));
  EXPECT_EQ(shown[0]->peakText(), flarePeakText(card_, newest - Duration::minutes(20)));
  EXPECT_EQ(labelText("flareCount"), "3 flares");
  EXPECT_EQ(labelText("sun_col_class"), "Class");
  EXPECT_EQ(labelText("sun_col_peak"), "Peak");
  ASSERT_EQ(card_->shownFlares().size(), 3u);
  // The rows are sorted for display, while shownFlares() keeps the order of the answer, where M2.1
  // comes first.
  EXPECT_EQ(card_->shownFlares()[0].flareClass, "M2.1") << "the service's order";

  // 1 - (0.02 × 0.5), 1 - (0.8 × 0.9), 1 - (0.9 × 0.99).
  EXPECT_EQ(chip("C"), "C 99%");
  EXPECT_EQ(chip("M"), "M 28%");
  EXPECT_EQ(chip("X"), "X 11%");

  EXPECT_EQ(labelText("flareForecastDay0"), "May 11");
  EXPECT_EQ(labelText("flareForecastDay2"), "May 13");
  EXPECT_EQ(labelText("flareForecastM_0"), "75%");
  EXPECT_EQ(labelText("flareForecastM_2"), "65%");
  EXPECT_EQ(labelText("flareForecastX_0"), "30%");
  EXPECT_EQ(labelText("flareForecastX_2"), "20%");
  EXPECT_EQ(labelText("flareHistoryTitle"), "Solar Activity");
  // Fresh answers leave no entry in the log and no time of saved data; both appear only in the
  // test with the stopped server.
  EXPECT_EQ(card_->issueLog().issueLogEntries().size(), 0u);
  EXPECT_FALSE(card_->savedDataTime());
  snapshot("flare_card_data");
}

TEST_F(FlareHistoryCardTest, TapAsksTheSunPageAndTheHighlightFollowsTheShownFrame) {
  const DateTime first = wholeSecondsBeforeNow(Duration::hours(6));
  const DateTime second = first + Duration::minutes(10);
  serve(eventsBody({{"M1.0", first}, {"C2.0", second}}));
  open();
  waitSettled();
  ASSERT_EQ(rows().size(), 2u);

  // The rows run from the newest peak down, so the older flare is the second one. The click sends
  // its peak to the Sun page and moves the highlight at once; the row's own mark follows after
  // pump(), with the queued rebuild.
  QTest::mouseClick(rows()[1], Qt::LeftButton);  // the older flare
  EXPECT_EQ(sunJumpRequest().value(), first);
  ASSERT_TRUE(card_->highlightedFlare());
  EXPECT_EQ(card_->highlightedFlare()->flareClass, "M1.0");
  pump();
  EXPECT_TRUE(rows()[1]->highlighted());
  EXPECT_FALSE(rows()[0]->highlighted());

  // The frames run from the first peak towards the second: the highlight
  // moves once the second is at least 90 s closer (distance difference
  // 2 × offset − 600 s).
  const struct {
    Duration offset;
    const char* highlighted;
  } steps[] = {
      {Duration::seconds(0), "M1.0"},
      {Duration::seconds(301), "M1.0"},
      {Duration::milliseconds(344'999), "M1.0"},
      {Duration::seconds(345), "C2.0"},
      {Duration::seconds(300), "C2.0"},  // back to the middle: no move without 90 s
      {Duration::seconds(254), "M1.0"},
  };
  // The steps build on each other. At 344.999 s the distances are 344.999 and 255.001, a
  // difference of 89.998, so M1.0 stays; at 345 s it is exactly 90 and C2.0 takes over. At 300 s
  // both are equally far and C2.0 stays. At 254 s M1.0 is 92 s closer and gets the highlight back.
  for (const auto& step : steps) {
    shownSunFrameTime().setValue(first + step.offset);
    ASSERT_TRUE(card_->highlightedFlare());
    EXPECT_EQ(card_->highlightedFlare()->flareClass, step.highlighted) << step.offset.inMilliseconds();
  }
  pump();
  EXPECT_TRUE(rows()[1]->highlighted());

  shownSunFrameTime().setValue(std::nullopt);
  EXPECT_EQ(card_->highlightedFlare()->flareClass, "M1.0") << "never cleared";
}

TEST_F(FlareHistoryCardTest, TheTimeWindowIsSharedWithTheSunPage) {
  // One flare lies 3 hours back and one 3 days, so a window of one day shows one row and a window
  // of four days shows both.
  serve(eventsBody({{"M1.0", wholeSecondsBeforeNow(Duration::hours(3))},
                    {"X1.0", wholeSecondsBeforeNow(Duration::days(3))}}));
  open();
  waitSettled();
  EXPECT_EQ(rows().size(), 1u);
  ASSERT_NE(pill(), nullptr);
  EXPECT_EQ(pill()->params().label, "24h");

  sunTimeWindow().setValue(Duration::days(4));
  // Waiting for the settled state alone could end on the old list, so the condition asks for two
  // rows as well. It pumps on each round because the new rows appear only after the queued
  // rebuild.
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return card_->flaresSettled() && rows().size() == 2u;
  }));
  EXPECT_EQ(server_->requestCount(kEventsPath), 2u);
  EXPECT_EQ(server_->requestCount(kRegionsPath), 1u) << "only the flare list follows the window";
  EXPECT_EQ(pill()->params().label, "4d");
}

TEST_F(FlareHistoryCardTest, StoppedServerShowsTheLastAnswerWithItsAge) {
  const DateTime peak = wholeSecondsBeforeNow(Duration::hours(4));
  serve(eventsBody({{"X2.0", peak, Duration::minutes(12), 3664}}));
  open();
  waitSettled();
  ASSERT_EQ(rows().size(), 1u);

  // From here on requests find no server, and the card must fall back to the answers stored by the
  // first load.
  server_.reset();
  card_->refreshFlareHistory();
  EXPECT_TRUE(card_->refreshing());
  card_->refreshFlareHistory();  // ignored while one runs
  waitSettled();
  ASSERT_EQ(rows().size(), 1u) << "the stored list";
  EXPECT_EQ(rows()[0]->flare().flareClass, "X2.0");
  EXPECT_EQ(chip("M"), "M 28%");
  EXPECT_EQ(labelText("flareForecastM_0"), "75%");
  // The time is set only when stored data is shown. It is that of the earlier answer, so it cannot
  // lie after now.
  ASSERT_TRUE(card_->savedDataTime());
  EXPECT_LE(*card_->savedDataTime(), DateTime::now());
  EXPECT_NE(find<common::SavedDataBadge>(card_), nullptr) << "the footer shows the data's age";
  const auto entries = card_->issueLog().issueLogEntries();
  ASSERT_EQ(entries.size(), 1u) << "the offline warning of each stored answer, repeats folded";
  EXPECT_EQ(entries[0].level, common::CardSeverity::warning);
  EXPECT_EQ(entries[0].message, "No internet connection");
  snapshot("flare_card_error_with_last_answer");

  // A fresh server without any stored answer: every block tells its failure.
  server_.emplace();
  // Three kinds of failure, one for each block: a server error, a missing page, and a good status
  // with text that holds no forecast. They lead to three different messages.
  server_->route(kEventsPath, Response{.status = 503});
  server_->route(kRegionsPath, Response{.status = 404});
  server_->route(kForecastPath, Response{.body = "no table here"});
  card_->refreshFlareHistory();
  waitSettled();
  EXPECT_EQ(labelText("flareListError"), "Server error, try again later");
  EXPECT_EQ(labelText("flareOddsError"), "Data not found on server");
  EXPECT_EQ(labelText("flareForecastError"), "Unexpected data format");
  const auto errors = card_->issueLog().issueLogEntries();
  // Unlike the equal offline warnings above, these messages differ, so they are not folded into
  // one entry.
  ASSERT_EQ(errors.size(), 3u) << "the refresh cleared the earlier warning";
  for (const auto& entry : errors) EXPECT_EQ(entry.level, common::CardSeverity::error);
  snapshot("flare_card_error");
}

TEST_F(FlareHistoryCardTest, EmptyAnswers) {
  // The three answers are valid but hold nothing to show: a B-class flare only, a region without
  // probabilities, and a forecast without a row for the strongest flares.
  serve(eventsBody({{"B5.0", wholeSecondsBeforeNow(Duration::hours(1))}}),
        R"([{"observed_date": "2024-05-10", "region": 3664, "location": "S18W10"}])",
        ":Product: 3-Day Forecast\n\n              May 11        May 12        May 13\nR1-R2           5%"
        "            5%            1%\n");
  open();
  waitSettled();
  EXPECT_EQ(labelText("flareNone"), "No flares in this range");
  EXPECT_EQ(card_->findChild<QLabel*>("flareCount"), nullptr) << "no count line without flares";
  EXPECT_TRUE(card_->shownFlares().empty());
  // Missing probabilities count as 0, so the combined chance is 1 - 1 = 0. The chip shows 0% and
  // not a dash.
  EXPECT_EQ(chip("C"), "C 0%");
  EXPECT_EQ(chip("M"), "M 0%");
  EXPECT_EQ(chip("X"), "X 0%");
  // The middle column of the R1-R2 row. The X cells below show a dash, as the text has no row for
  // them.
  EXPECT_EQ(labelText("flareForecastM_1"), "5%");
  for (const char* cell : {"flareForecastX_0", "flareForecastX_1", "flareForecastX_2"})
    EXPECT_EQ(labelText(cell), QString::fromUtf8("—")) << cell;
  snapshot("flare_card_empty");

  // A shown frame normally highlights the flare closest to it; with an empty list there is none to
  // choose.
  shownSunFrameTime().setValue(DateTime::now());
  EXPECT_FALSE(card_->highlightedFlare()) << "nothing to follow";
}

TEST_F(FlareHistoryCardTest, TenFlaresScrollInAListEightRowsTall) {
  std::vector<Event> events;
  // The peaks lie 1 to 10 hours back, so the ten flares fit into the window of 24 hours.
  for (int i = 0; i < 10; ++i) events.push_back({"C1." + std::to_string(i), wholeSecondsBeforeNow(Duration::hours(i + 1))});
  serve(eventsBody(events));
  open();
  waitSettled();
  const auto* list = card_->findChild<FlareListView*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows().size(), 10u);
  EXPECT_EQ(list->scrollArea()->height(), 8 * list->rowHeight());
  // A row is as tall as its font plus 18 pixels, so the expected heights follow the font of the
  // machine.
  EXPECT_EQ(list->rowHeight(), QFontMetrics(list->rows()[0]->font()).height() + 18);
  // The scroll range is known only after the layout has run, so it is waited for.
  ASSERT_TRUE(runLoopUntil([&] { return list->scrollArea()->verticalScrollBar()->maximum() > 0; }));
  // Ten rows in a view of eight leave two to scroll: with rows of 35 pixels the maximum would be
  // 70.
  EXPECT_EQ(list->scrollArea()->verticalScrollBar()->maximum(), 2 * list->rowHeight());
  EXPECT_EQ(labelText("flareCount"), "10 flares");
}

TEST_F(FlareHistoryCardTest, TheNetworkComingBackRefreshesAndAWindowChangeDuringARefreshLoadsAgain) {
  // The delay of 200 ms keeps the refresh running while the window changes.
  serve(eventsBody({{"M1.0", wholeSecondsBeforeNow(Duration::hours(3))}}), kRegionsBody, fixtures::kThreeDayForecast,
        std::chrono::milliseconds(200));
  open();
  waitSettled();
  map::signalNetworkRestored();
  EXPECT_TRUE(card_->refreshing());
  // The window changes while the refresh runs: another flare load starts and
  // the refresh ends with the fetches it started.
  sunTimeWindow().setValue(Duration::days(2));
  waitSettled();
  // The flare list is asked for three times: on opening, by the refresh and by the new window. The
  // odds and the forecast do not depend on the window, so they stay at two.
  EXPECT_EQ(server_->requestCount(kEventsPath), 3u);
  EXPECT_EQ(server_->requestCount(kRegionsPath), 2u);
  EXPECT_EQ(server_->requestCount(kForecastPath), 2u);
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(FlareHistoryCardTest, ALateAnswerOfAnEarlierWindowDoesNotReplaceTheNewerList) {
  // Sets the routes for the odds and the forecast; the flare route is replaced below by one that
  // answers by turn.
  serve("[]");
  const std::string slow = eventsBody({{"C1.0", wholeSecondsBeforeNow(Duration::hours(2))}});
  const std::string fast = eventsBody({{"X1.0", wholeSecondsBeforeNow(Duration::hours(2))},
                                       {"M1.0", wholeSecondsBeforeNow(Duration::days(3))}});
  std::atomic<int> asked = 0;  // the server answers on a thread of its own
  server_->route(kEventsPath, [&](const orvane::testing::RecordedRequest&) {
    // The first request gets the slow list after 600 ms, and later ones get the fast list at once,
    // so the answers arrive in the reverse order of the requests.
    return ++asked == 1 ? Response{.body = slow, .delay = std::chrono::milliseconds(600)} : Response{.body = fast};
  });
  open();
  // The window may change only when the first request has reached the server; otherwise the newer
  // request could be the one that gets the slow list.
  ASSERT_TRUE(runLoopUntil([&] { return asked == 1; }));
  sunTimeWindow().setValue(Duration::days(4));
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return rows().size() == 2u;
  }));
  // 900 ms is longer than the slow answer's 600 ms, so that answer has arrived by the time the
  // rows are checked again. Had it replaced the list, a single C1.0 would be shown.
  orvane::testing::runLoopFor(std::chrono::milliseconds(900));  // the first answer arrives meanwhile
  pump();
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows()[0]->flare().flareClass, "X1.0");
  ASSERT_EQ(card_->shownFlares().size(), 2u);
  // This is the time of X1.0 and of the late C1.0 alike, so the highlight tells which of the two
  // lists the card follows.
  shownSunFrameTime().setValue(wholeSecondsBeforeNow(Duration::hours(2)));
  ASSERT_TRUE(card_->highlightedFlare());
  EXPECT_EQ(card_->highlightedFlare()->flareClass, "X1.0") << "the highlight follows the list shown";
}

TEST_F(FlareHistoryCardTest, AnswersAfterTheCardClosedChangeNothing) {
  serve(eventsBody({{"M1.0", wholeSecondsBeforeNow(Duration::hours(3))}}), kRegionsBody, fixtures::kThreeDayForecast,
        std::chrono::milliseconds(300));
  open();
  // Waits until the three requests are at the server. Their answers are held back 300 ms, so the
  // card is deleted while they are still under way.
  ASSERT_TRUE(runLoopUntil([&] { return server_->requestCount() == 3u; }));
  delete card_;
  // The card is already gone from the window, which will not delete it again; the pointer is
  // cleared so that no helper uses it.
  card_ = nullptr;
  sunTimeWindow().setValue(Duration::days(2));  // its listener went with it
  // 600 ms covers the 300 ms delay, so the answers come in with no card left. A listener that had
  // stayed would have raised the count to two.
  orvane::testing::runLoopFor(std::chrono::milliseconds(600));
  EXPECT_EQ(server_->requestCount(kEventsPath), 1u);
}

}  // namespace
}  // namespace orvane::weather
