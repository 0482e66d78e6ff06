/*
 * Runs the Dst, Hp30, NOAA scales and alerts cards on a page in a real window, against a local
 * server whose answers are dated back from a chosen time. Small builders turn such a time into a
 * feed body, a test routes it, show() puts a card on the page, and waitLoaded() watches the card's
 * cycle until the fetch has ended. The tests then compare texts, badges and the issue log, mainly
 * to tell apart fresh data, an empty answer, a saved answer and a plain failure. The chosen spans
 * are process-wide, so TearDown() sets them back to the values the tests start from.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "common/context/planning_place.h"
#include "common/context/now_tick_counter.h"
#include "common/l10n/locale_helpers.h"
#include "common/net/back_online_signal.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/source_failure_line.h"
#include "common/widgets/controls/loading_spinner.h"
#include "home/front_page/tool_card_catalogue.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/space_weather/alert_range.h"
#include "weather/space_weather/core/geomagnetic_index_series.h"
#include "weather/space_weather/core/index_card_fixtures.h"
#include "weather/space_weather/geomagnetic_index_source.h"
#include "weather/space_weather/space_weather_test_server.h"
#include "weather/space_weather/ui/geomagnetic_index_card.h"
#include "weather/space_weather/ui/index_range_pill.h"
#include "weather/space_weather/ui/noaa_scales_card.h"
#include "weather/space_weather/ui/space_weather_alerts_card.h"
#include "weather/space_weather/ui/time_series_chart.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::CardSeverity;
using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;
using platform::ui::Theme;

constexpr const char* kDstPath = "/products/kyoto-dst.json";
// Just the path: the index and the dates travel in the query, which the server records separately.
constexpr const char* kHp30Path = "/app/json/";
constexpr const char* kScalesPath = "/products/noaa-scales.json";
constexpr const char* kAlertsPath = "/products/alerts.json";

// Counts a widget only if it is visible within `root`, as parts of earlier builds may linger
// hidden until they are deleted. A null result therefore means that nothing of the kind is on
// screen.
template <typename T>
T* findView(const QWidget* root, const char* name = nullptr) {
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<T*>(child);
        view && child->isVisibleTo(root) && (!name || child->objectName() == name)) {
      return view;
    }
  }
  return nullptr;
}

// The rows on screen (rows of earlier builds wait hidden for their deletion).
QList<SpaceWeatherAlertRow*> visibleRows(const QWidget* card) {
  QList<SpaceWeatherAlertRow*> rows;
  // dynamic_cast: the row has no meta-object of its own for findChildren.
  for (QWidget* child : card->findChildren<QWidget*>()) {
    if (auto* row = dynamic_cast<SpaceWeatherAlertRow*>(child); row && row->isVisibleTo(card)) rows.append(row);
  }
  return rows;
}

// Writes a time as the SWPC feeds do, in UTC without the T, the milliseconds or the Z. The first
// 10 characters are the date and the 8 from position 11 the time: "2024-05-10 13:00:00".
std::string swpcStamp(const DateTime& time) {
  const std::string iso = time.toUtc().toIso8601String();  // 2024-05-10T13:00:00.000Z
  return iso.substr(0, 10) + " " + iso.substr(11, 8);
}

// A delay keeps the answer back long enough for a test to look at the loading state; without one
// it goes out at once.
LocalHttpServer::Response jsonAnswer(std::string body, std::chrono::milliseconds delay = {}) {
  return {.headers = {{"Content-Type", "application/json"}}, .body = std::move(body), .delay = delay};
}

// Hourly Dst over the two days up to `newest`, a storm in the middle.
std::string dstAnswer(const DateTime& newest) {
  json rows = json::array();
  // Both ends count, so 48 hours give 49 rows, oldest first. The card tests compare with that 49.
  for (int h = 48; h >= 0; --h) {
    // A bell-shaped dip centred 20 hours before `newest`: 10 - 90 = -80 there, and about 10 again
    // at both ends.
    const double dst = 10 - 90 * std::exp(-std::pow((h - 20) / 6.0, 2));
    rows.push_back({{"time_tag", swpcStamp(newest.subtract(Duration::hours(h)))}, {"dst", std::round(dst)}});
  }
  return rows.dump();
}

// Half-hourly Hp30 over the day up to `newest`.
std::string hp30Answer(const DateTime& newest) {
  // This feed is two parallel arrays, so a time and its value must be added in the same turn to
  // keep the same index.
  json times = json::array();
  json values = json::array();
  for (int i = 48; i >= 0; --i) {
    times.push_back(newest.subtract(Duration::minutes(30 * i)).toUtc().toIso8601String());
    // Peaks at i = 15, seven and a half hours before `newest`, with 2 + 3 = 5, and rests near 2.
    // Multiplying by 20, rounding and dividing again gives steps of 0.05: at i = 20 the raw 3.104
    // becomes 62 / 20 = 3.1.
    values.push_back(std::round(20 * (2 + 3 * std::exp(-std::pow((i - 15) / 5.0, 2)))) / 20);
  }
  return json{{"datetime", times}, {"Hp30", values}}.dump();
}

// Changes just the date and time of the "0" entry and leaves the fixture's levels and
// probabilities alone, so the expected pills do not depend on the time given.
std::string scalesAnswer(const DateTime& issued) {
  const std::string stamp = swpcStamp(issued);
  json document = json::parse(fixtures::kNoaaScales);
  document["0"]["DateStamp"] = stamp.substr(0, 10);
  document["0"]["TimeStamp"] = stamp.substr(11);
  return document.dump();
}

// The ages are picked so that the ranges differ: 30 seconds and 5 hours fall within a day, 25
// hours needs the three-day range, and 20 days shows up only without a limit.
std::string alertsAnswer(const DateTime& now) {
  json rows = json::array();
  const auto add = [&](const char* id, Duration age, const char* message) {
    rows.push_back({{"product_id", id}, {"issue_datetime", swpcStamp(now.subtract(age))}, {"message", message}});
  };
  // The headline is the third line here, after the code and the serial number, and the lines end
  // in CR LF. The other messages use a bare LF, so both endings are covered.
  add("K05W", Duration::seconds(30),
      "Space Weather Message Code: WARK05\r\nSerial Number: 4100\r\nWARNING: Geomagnetic K-index of 5 expected");
  // The headline is indented, yet the row is expected to show it without the spaces. It is also
  // long enough to be cut off.
  add("A20F", Duration::hours(5),
      "Space Weather Message Code: ALTPX1\nSerial Number: 77\n  ALERT: Proton Event 10MeV Integral Flux exceeded "
      "10pfu, with a long message that runs on across two lines of the row before it is cut off at the end");
  add("WATA", Duration::hours(25), "Space Weather Message Code: WATA30\nWATCH: Geomagnetic Storm Category G1 Predicted");
  add("SUMX", Duration::days(20), "Space Weather Message Code: SUMX01\nSUMMARY: X-ray Event exceeded X1");
  return rows.dump();
}

// The cards on a page of a navigator in a window, over a local stand-in for
// SWPC and GFZ; the cards' clock is the test's.
class SpaceWeatherIndexCardsTest : public ::testing::Test {
 protected:
  // Starts a server without routes and an empty page. A test adds its routes before it shows a
  // card, since a card loads once it is on the page.
  void SetUp() override {
    server.emplace();
    window = std::make_unique<QWidget>();
    window->resize(420, 900);
    const common::LocaleParts locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(10, 10, 10, 10);
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, Theme::of(home).colors().background);
    home->setPalette(palette);
    home->setAutoFillBackground(true);
    // Takes up the spare height below the cards. show() relies on this stretch being the last item
    // of the layout.
    homeLayout->addStretch(1);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  // Removes any card still on the page before the spans are set back, so no card reacts to that.
  // The values matter to the next test: it expects the pills to read "7d" for Dst and "3d" for
  // Hp30, and the alerts to cover a week.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dstRangeWindow().setValue(Duration::days(7));
    hp30RangeWindow().setValue(Duration::days(3));
    spaceWeatherAlertRange().setValue(Duration::days(7));
  }
  // Each round can queue work for the next, such as a microtask that rebuilds a card and leaves
  // the old parts to be deleted. Four rounds let that run out, but do not wait for an answer from
  // the server.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  // Puts the card above the stretch and lets its show event through, which gets the first load
  // going. The page becomes the owner; the same pointer comes back so that a card can be made and
  // shown in one line.
  template <typename Card>
  Card* show(Card* card) {
    homeLayout->insertWidget(homeLayout->count() - 1, card);
    QApplication::processEvents();
    return card;
  }
  // The cycle may not exist yet just after show(), so it is checked before its loading flag. Needs
  // the concrete card type, as a plain QWidget has no cycle().
  template <typename Card>
  void waitLoaded(Card* card) {
    ASSERT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return card->cycle() && !card->cycle()->loading();
    }));
    settle();
  }
  // Saves a picture next to the test binary without comparing it to anything; the check is that
  // the file was written.
  void snapshot(QWidget* card, const QString& name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(card->grab().save(dir + "/" + name + ".png"));
  }
  // Reads the log from the cycle, so the card must have been shown before.
  template <typename Card>
  static std::vector<common::IssueLogEntry> issues(Card* card) {
    return card->cycle()->issues().issueLogEntries();
  }
  // The issues of a card known only as a page.
  static std::vector<common::IssueLogEntry> issues(QWidget* page) {
    if (auto* card = dynamic_cast<GeomagneticIndexCard*>(page)) return issues(card);
    if (auto* card = dynamic_cast<NoaaScalesCard*>(page)) return issues(card);
    // What is left must be an alerts card: the result of this cast is used as it is, so a new kind
    // of card needs a line of its own above.
    return issues(dynamic_cast<SpaceWeatherAlertsCard*>(page));
  }
  // Gives an empty string for a label that is absent or hidden, so comparing with a real text also
  // checks that the label is on screen.
  static QString labelText(const QWidget* card, const char* name) {
    auto* label = findView<QLabel>(card, name);
    return label ? label->text() : QString();
  }
  // The warning line's text without its report link, none without a line.
  static std::optional<std::string> warningOf(const QWidget* card) {
    auto* line = findView<common::WarningWithFeedbackLink>(card);
    if (!line) return std::nullopt;
    // The line is rich text with a link at its end. Going through a document drops the tags; the
    // text is then cut at the last pair of spaces, which stands between the sentence and the link.
    QTextDocument document;
    document.setHtml(line->textLabel()->text());
    const QString text = document.toPlainText();
    return text.left(text.lastIndexOf(QStringLiteral("  "))).trimmed().toStdString();
  }

  // Optional, so a test can take the server away in the middle and see what the card keeps.
  std::optional<testing::SpaceWeatherTestServer> server;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  QVBoxLayout* homeLayout = nullptr;
  // Cards built by the tests read this through a lambda, so a test can set an exact age for the
  // data by moving it.
  DateTime now = DateTime::now();
};

TEST_F(SpaceWeatherIndexCardsTest, TheCatalogueOpensEachCardWithItsDescription) {
  weather::registerWeatherModule();
  // The ages stay well inside the cards' limits for stale data, such as 20 minutes against four
  // hours for Dst. Otherwise a stale warning would put an entry in the issue log, which has to be
  // empty here.
  server->route(kDstPath, jsonAnswer(dstAnswer(now.subtract(Duration::minutes(20)))));
  server->route(kHp30Path, jsonAnswer(hp30Answer(now.subtract(Duration::minutes(10)))));
  server->route(kScalesPath, jsonAnswer(scalesAnswer(now.subtract(Duration::minutes(40)))));
  server->route(kAlertsPath, jsonAnswer(alertsAnswer(now)));
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  struct Case {
    const char* id;
    const char* objectName;
    const char* description;
  };
  const std::vector<Case> cases{
      {"dst_index", "dstIndexCard", "Hourly geomagnetic storm strength from Kyoto Dst."},
      {"hp30_nowcast", "gfzIndexCard",
       "Half-hourly geomagnetic activity index (GFZ Hp30) — a sharper, real-time read on storm onset than 3-hour Kp."},
      {"noaa_scales", "noaaScalesCard", "Current R, S, and G space-weather scale levels."},
      {"swpc_alerts", "spaceWeatherAlertsCard", "Latest official space-weather alerts and warnings."}};
  for (const Case& c : cases) {
    const auto& catalogue = home::toolCardCatalogue();
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(), [&](const auto& e) { return e.id == c.id; });
    ASSERT_NE(entry, catalogue.end()) << c.id;
    ASSERT_TRUE(entry->subtitle) << c.id;
    EXPECT_EQ(entry->subtitle(*english), c.description);
    // The catalogue builds the page without the fixture's clock, so these cards go by their own;
    // the feeds have to be recent in real time.
    QWidget* page = entry->page();
    EXPECT_EQ(page->objectName(), c.objectName) << c.id;
    // Shown, the page loads its product from the service.
    show(page);
    // The page is known only as a QWidget, so the wait goes by what is on screen. Both conditions
    // are needed: a page that has not started yet may show no spinner either, but has no footer.
    EXPECT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return findView<common::LoadingSpinner>(page) == nullptr && findView<common::DataStatusFooter>(page) != nullptr;
    })) << c.id;
    EXPECT_TRUE(issues(page).empty()) << c.id;
    snapshot(page, QStringLiteral("catalogue_") + c.id);
    // Clears the page for the next entry.
    delete page;
  }
}

TEST_F(SpaceWeatherIndexCardsTest, DstCardLoadsShowsTheChartAndKeepsItsLastAnswerWhenTheServerStops) {
  // Held back for a second and a half so that the spinner can be seen and photographed before the
  // data comes.
  server->route(kDstPath, jsonAnswer(dstAnswer(now.subtract(Duration::minutes(20))), std::chrono::milliseconds(1500)));
  auto* card = show(new DstIndexCard([this] { return now; }));
  settle();
  ASSERT_TRUE(card->cycle());
  EXPECT_TRUE(card->cycle()->loading());
  EXPECT_NE(card->findChild<QWidget*>("spaceWeatherCardLoading"), nullptr);
  snapshot(card, "dst_loading");
  waitLoaded(card);

  EXPECT_EQ(card->cycle()->data().size(), 49u);
  EXPECT_NE(findView<TimeSeriesChart>(card, "geomagneticIndexChart"), nullptr);
  EXPECT_EQ(labelText(card, "spaceWeatherCardTitle"), "Dst Index");
  // The span pill stands in the card's header.
  auto* pill = findView<IndexRangePill>(card);
  ASSERT_NE(pill, nullptr);
  EXPECT_NE(pill->parentWidget()->objectName().indexOf("spaceWeatherCardHeader"), -1);
  EXPECT_EQ(pill->params().label, "7d");
  EXPECT_EQ(warningOf(card), std::nullopt);
  EXPECT_TRUE(issues(card).empty());
  EXPECT_EQ(findView<common::SavedDataBadge>(card), nullptr);
  snapshot(card, "dst_data");

  // A new span is every Dst card's at once and fetches nothing.
  const std::size_t requests = server->requestCount(kDstPath);
  dstRangeWindow().setValue(Duration::days(30));
  settle();
  EXPECT_EQ(findView<IndexRangePill>(card)->shownLabel(), "1mo");
  EXPECT_EQ(server->requestCount(kDstPath), requests);
  dstRangeWindow().setValue(Duration::days(3));

  server.reset();
  // The load runs on by itself, and waitLoaded() follows it through the cycle. With the server
  // gone it ends in the saved answer: the same 49 rows, now with the time they were saved.
  platform::runDetached(card->cycle()->load());
  waitLoaded(card);
  EXPECT_EQ(card->cycle()->data().size(), 49u);
  ASSERT_TRUE(card->cycle()->savedAt());
  EXPECT_NE(findView<common::SavedDataBadge>(card), nullptr);
  const auto entries = issues(card);
  // The failed fetch is logged as a warning although the card shows no warning line. The alerts
  // card differs: it logs nothing in this case.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, CardSeverity::warning);
  EXPECT_EQ(warningOf(card), std::nullopt) << "a cached answer has no feed warning";
  snapshot(card, "dst_error_last_answer");
}

// Both bodies are well formed but hold no rows. That is an answer, so the card shows its
// "unavailable" text with the feed warning, and the warning names the service that sent it.
TEST_F(SpaceWeatherIndexCardsTest, IndexCardsWithoutDataShowTheirTextAndTheEmptyWarning) {
  struct Case {
    const char* path;
    std::string body;
    bool hp30;
    std::string text;
    std::string warning;
  };
  const std::vector<Case> cases{
      {kDstPath, "[]", false, "Dst data unavailable",
       "NOAA returned no data for this feed, likely a temporary source outage. However, if it lasts for several days, "
       "please submit a bug report."},
      {kHp30Path, R"({"datetime": [], "Hp30": []})", true, "Hp30 data unavailable",
       "GFZ returned no data for this feed, likely a temporary source outage. However, if it lasts for several days, "
       "please submit a bug report."}};
  for (const Case& c : cases) {
    server->route(c.path, jsonAnswer(c.body));
    // The cast gives both arms of the conditional a common type. waitLoaded() needs the concrete
    // card, hence the casts back below.
    QWidget* card = c.hp30 ? static_cast<QWidget*>(show(new GfzIndexCard([this] { return now; })))
                           : show(new DstIndexCard([this] { return now; }));
    if (c.hp30) {
      waitLoaded(static_cast<GfzIndexCard*>(card));
    } else {
      waitLoaded(static_cast<DstIndexCard*>(card));
    }
    EXPECT_EQ(labelText(card, "geomagneticIndexUnavailable").toStdString(), c.text);
    EXPECT_EQ(warningOf(card), c.warning);
    snapshot(card, c.hp30 ? "hp30_empty" : "dst_empty");
    delete card;
  }
}

TEST_F(SpaceWeatherIndexCardsTest, Hp30CardAsksForThirtyOneDaysAndCarriesItsPillInTheChart) {
  server->route(kHp30Path, jsonAnswer(hp30Answer(now.subtract(Duration::minutes(10))), std::chrono::milliseconds(1500)));
  auto* card = show(new GfzIndexCard([this] { return now; }));
  settle();
  EXPECT_NE(card->findChild<QWidget*>("spaceWeatherCardLoading"), nullptr);
  snapshot(card, "hp30_loading");
  waitLoaded(card);
  ASSERT_EQ(server->requestCount(kHp30Path), 1u);
  const auto& request = server->server().requests().back();
  EXPECT_NE(request.query.find("&index=Hp30"), std::string::npos) << request.query;
  // hp30RequestPath() gives path and query together, while the server keeps the query alone, so
  // the 11 characters of "/app/json/?" are cut off. The comparison is exact because `now` stands
  // still between the request and this line.
  EXPECT_EQ(request.query, hp30RequestPath(now).substr(std::string("/app/json/?").size()));
  EXPECT_EQ(card->cycle()->data().size(), 49u);
  auto* chart = findView<TimeSeriesChart>(card, "geomagneticIndexChart");
  ASSERT_NE(chart, nullptr);
  auto* pill = findView<IndexRangePill>(card);
  ASSERT_NE(pill, nullptr);
  // Here the pill sits inside the chart; the Dst card has it in the header.
  EXPECT_TRUE(chart->isAncestorOf(pill));
  EXPECT_EQ(pill->params().label, "3d");
  snapshot(card, "hp30_data");

  server.reset();
  platform::runDetached(card->cycle()->load());
  waitLoaded(card);
  EXPECT_NE(findView<common::SavedDataBadge>(card), nullptr);
  EXPECT_NE(findView<TimeSeriesChart>(card, "geomagneticIndexChart"), nullptr);
  snapshot(card, "hp30_error_last_answer");
}

// Each card's feed rule, just past and just within its limit.
TEST_F(SpaceWeatherIndexCardsTest, StaleWarningsNameTheSourceAndStartPastEachCardsLimit) {
  // A fixed time for the newest sample; the clock is moved relative to it, so the ages are exact
  // and do not depend on when the test runs.
  const DateTime newest = DateTime::utc(2024, 5, 10, 12);
  struct Case {
    const char* name;
    Duration age;
    std::optional<std::string> warning;
  };
  const auto staleText = [](const char* source, const char* age) {
    return std::string(source) + " hasn't updated this feed in " + age +
           " — likely a source outage, not an app issue.";
  };
  // An age equal to the limit is still fine; a minute more is stale. With Dst data from 12:00, a
  // clock at 16:00 gives no warning and one at 16:01 gives "4h 1m". The limits are four, two and
  // three hours.
  const std::vector<std::pair<std::string, std::vector<Case>>> cards{
      {"dst",
       {{"dst", Duration::hours(4), std::nullopt},
        {"dst", Duration::hours(4) + Duration::minutes(1), staleText("NOAA", "4h 1m")}}},
      {"hp30",
       {{"hp30", Duration::hours(2), std::nullopt},
        {"hp30", Duration::hours(2) + Duration::minutes(1), staleText("GFZ", "2h 1m")}}},
      {"scales",
       {{"scales", Duration::hours(3), std::nullopt},
        {"scales", Duration::hours(3) + Duration::minutes(1), staleText("NOAA", "3h 1m")}}},
  };
  server->route(kDstPath, jsonAnswer(dstAnswer(newest)));
  server->route(kHp30Path, jsonAnswer(hp30Answer(newest)));
  server->route(kScalesPath, jsonAnswer(scalesAnswer(newest)));
  for (const auto& [name, cases] : cards) {
    for (const Case& c : cases) {
      // Must be set before the card is made, as the card judges the age by this clock. The routed
      // answers stay the same throughout.
      now = newest.add(c.age);
      // Copied out of the card in each branch, since the card is deleted before the checks.
      std::optional<std::string> warning;
      std::vector<common::IssueLogEntry> entries;
      if (name == "dst") {
        auto* card = show(new DstIndexCard([this] { return now; }));
        waitLoaded(card);
        warning = warningOf(card);
        entries = issues(card);
        delete card;
      } else if (name == "hp30") {
        auto* card = show(new GfzIndexCard([this] { return now; }));
        waitLoaded(card);
        warning = warningOf(card);
        entries = issues(card);
        delete card;
      } else {
        auto* card = show(new NoaaScalesCard([this] { return now; }));
        waitLoaded(card);
        warning = warningOf(card);
        entries = issues(card);
        delete card;
      }
      EXPECT_EQ(warning, c.warning) << name;
      // The log and the line on screen go together: one entry with the same text when stale, none
      // otherwise.
      ASSERT_EQ(entries.size(), c.warning ? 1u : 0u) << name;
      if (c.warning) {
        EXPECT_EQ(entries[0].message, *c.warning);
        EXPECT_EQ(entries[0].level, CardSeverity::warning);
      }
    }
  }
}

TEST_F(SpaceWeatherIndexCardsTest, ScalesCardColoursEachLevelAndFillsTheProbabilities) {
  server->route(kScalesPath, jsonAnswer(scalesAnswer(now.subtract(Duration::minutes(25))), std::chrono::milliseconds(1500)));
  auto* card = show(new NoaaScalesCard([this] { return now; }));
  settle();
  EXPECT_NE(card->findChild<QWidget*>("spaceWeatherCardLoading"), nullptr);
  snapshot(card, "noaa_scales_loading");
  waitLoaded(card);
  const platform::ui::ThemeColors& colours = Theme::of(card).colors();
  struct Pill {
    const char* name;
    const char* text;
    QColor colour;
  };
  // The levels come from the fixture: 0 is good, 2 calls for caution and 3 is bad. Level 1,
  // checked further down, shares the caution colour.
  for (const Pill& p : {Pill{"scalePillR", "R2", colours.statusCaution}, Pill{"scalePillS", "S0", colours.statusGood},
                        Pill{"scalePillG", "G3", colours.statusBad}}) {
    auto* pill = findView<ScalePill>(card, p.name);
    ASSERT_NE(pill, nullptr) << p.name;
    EXPECT_EQ(pill->text(), p.text);
    EXPECT_EQ(pill->colour(), p.colour) << p.name;
  }
  EXPECT_EQ(labelText(card, "noaaScalesProbabilities"), "Next probabilities  R minor: 60%  R major: 25%  S: 15%");
  // A level that is not a number gets the same colour as level 0.
  EXPECT_EQ(scaleLevelColour("x", card), colours.statusGood);
  EXPECT_EQ(scaleLevelColour("1", card), colours.statusCaution);
  snapshot(card, "noaa_scales_data");

  server.reset();
  // With the server gone the pills stay, drawn from the saved answer, and the failure is logged as
  // a warning.
  platform::runDetached(card->cycle()->load());
  waitLoaded(card);
  EXPECT_NE(findView<ScalePill>(card, "scalePillG"), nullptr);
  EXPECT_NE(findView<common::SavedDataBadge>(card), nullptr);
  ASSERT_EQ(issues(card).size(), 1u);
  EXPECT_EQ(issues(card)[0].level, CardSeverity::warning);
  snapshot(card, "noaa_scales_error_last_answer");
}

TEST_F(SpaceWeatherIndexCardsTest, ScalesCardWithoutTomorrowAndWithoutAnyAnswer) {
  // First, with nothing kept: an answer without today's scales is no answer.
  // (Once a readable answer is kept, an unreadable one gives that one back.)
  server->route(kScalesPath, jsonAnswer(R"({"1": {}})"));
  auto* card = show(new NoaaScalesCard([this] { return now; }));
  waitLoaded(card);
  EXPECT_EQ(labelText(card, "noaaScalesUnavailable"), "NOAA scale data unavailable");
  // Nothing can be shown, so the issue is an error; with a saved answer to fall back on it would
  // be a warning.
  ASSERT_EQ(issues(card).size(), 1u);
  EXPECT_EQ(issues(card)[0].level, CardSeverity::error);
  snapshot(card, "noaa_scales_empty");
  delete card;

  // The "0" entry is there, if with an empty scale, so this one counts as an answer. There is no
  // "1" entry to take the probabilities from, so they are shown as dashes.
  server->route(kScalesPath, jsonAnswer(R"({"0": {"R": {"Scale": null}}})"));
  card = show(new NoaaScalesCard([this] { return now; }));
  waitLoaded(card);
  EXPECT_EQ(labelText(card, "noaaScalesProbabilities"), "Next probabilities  R minor: -%  R major: -%  S: -%");
  EXPECT_EQ(warningOf(card), std::nullopt) << "no issue time, no stale warning";
  delete card;
}

TEST_F(SpaceWeatherIndexCardsTest, AlertsCardListsTheAlertsOfTheChosenAgeWithoutReloading) {
  server->route(kAlertsPath, jsonAnswer(alertsAnswer(now), std::chrono::milliseconds(1500)));
  auto* card = show(new SpaceWeatherAlertsCard([this] { return now; }));
  settle();
  EXPECT_NE(card->findChild<QWidget*>("spaceWeatherCardLoading"), nullptr);
  snapshot(card, "swpc_alerts_loading");
  waitLoaded(card);
  EXPECT_EQ(card->cycle()->data().size(), 4u);
  // Under the seven-day range that TearDown() leaves behind, three of the four alerts remain, the
  // newest first.
  auto rows = visibleRows(card);
  ASSERT_EQ(rows.size(), 3) << "7 days: all but the 20-day-old alert";
  EXPECT_EQ(labelText(card, "swpcAlertCount"), "3 alerts");
  EXPECT_EQ(rows[0]->headlineText(), "K05W  WARNING: Geomagnetic K-index of 5 expected");
  EXPECT_FALSE(rows[0]->timeLine().contains("ago")) << "30 seconds old: no age";
  // The first 18 characters are enough to show that the id comes first and the indent is gone; the
  // rest of this message is long.
  EXPECT_EQ(rows[1]->headlineText().left(18), "A20F  ALERT: Proto");
  EXPECT_TRUE(rows[1]->timeLine().endsWith("  ·  5h ago")) << rows[1]->timeLine().toStdString();
  snapshot(card, "swpc_alerts_data");

  const std::size_t requests = server->requestCount(kAlertsPath);
  struct Case {
    Duration range;
    int shown;
  };
  // One day keeps the alerts of 30 seconds and 5 hours, three days add the one of 25 hours, and a
  // zero duration stands for no limit and brings back the one of 20 days.
  for (const Case& c : {Case{Duration::days(1), 2}, Case{Duration::days(3), 3}, Case{Duration(), 4}}) {
    spaceWeatherAlertRange().setValue(c.range);
    settle();
    EXPECT_EQ(visibleRows(card).size(), c.shown);
    EXPECT_EQ(labelText(card, "swpcAlertCount"), QString::number(c.shown) + " alerts");
  }
  // Changing the range filters the alerts already held and asks the server for nothing.
  EXPECT_EQ(server->requestCount(kAlertsPath), requests);

  // A cached answer shows with the badge but adds no issue.
  server.reset();
  platform::runDetached(card->cycle()->load());
  waitLoaded(card);
  // Still four, because the loop above left the range without a limit.
  EXPECT_EQ(visibleRows(card).size(), 4);
  EXPECT_NE(findView<common::SavedDataBadge>(card), nullptr);
  EXPECT_TRUE(issues(card).empty());
  EXPECT_EQ(warningOf(card), std::nullopt);
  snapshot(card, "swpc_alerts_error_last_answer");
}

TEST_F(SpaceWeatherIndexCardsTest, AlertsCardTakesAnEmptyAnswerAndNamesTheRange) {
  server->route(kAlertsPath, jsonAnswer(alertsAnswer(now)));
  auto* card = show(new SpaceWeatherAlertsCard([this] { return now; }));
  waitLoaded(card);
  EXPECT_EQ(visibleRows(card).size(), 3);
  // A readable list without entries replaces the three alerts on screen; it is not treated as a
  // failure that would keep them.
  server->route(kAlertsPath, jsonAnswer("[]"));
  platform::runDetached(card->cycle()->load());
  waitLoaded(card);
  EXPECT_TRUE(card->cycle()->data().empty());
  EXPECT_EQ(labelText(card, "swpcAlertsEmpty"), "No alerts in selected range (7d)");
  EXPECT_EQ(labelText(card, "swpcAlertCount"), "0 alerts");
  // The text names the range in force, so it has to follow a change even while there is nothing to
  // list.
  spaceWeatherAlertRange().setValue(Duration());
  settle();
  EXPECT_EQ(labelText(card, "swpcAlertsEmpty"), "No alerts in selected range (All)");
  snapshot(card, "swpc_alerts_empty");
}

// A failed fetch is said, naming the service and why, and never counted as
// "0 alerts"; an answer had before stays with its age, and the next good
// answer takes the failure away.
TEST_F(SpaceWeatherIndexCardsTest, AlertsCardSaysItsSourceFailedInsteadOfCountingNothing) {
  struct Case {
    const char* name;
    std::optional<LocalHttpServer::Response> answer;  // none: nothing listens any more
    const char* reason;
  };
  const std::vector<Case> cases{
      {"server error", LocalHttpServer::Response{.status = 500, .body = "oops"}, "Server error, try again later"},
      {"bad JSON", jsonAnswer("[{\"product_id\": "), "Unexpected data format"},
      {"connection refused", std::nullopt, "Can't reach server — try another network"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server for each case, so no route of the case before is left to answer.
    server.emplace();
    if (c.answer) {
      server->route(kAlertsPath, *c.answer);
    } else {
      server.reset();
    }
    auto* card = show(new SpaceWeatherAlertsCard([this] { return now; }));
    waitLoaded(card);
    auto* failure = findView<common::SourceFailureLine>(card);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text().toStdString(), std::string("Couldn't load NOAA SWPC data — ") + c.reason);
    // The failure line must stand alone: "0 alerts" or an empty-range text would tell the reader
    // that the service had reported a quiet week.
    EXPECT_EQ(findView<QLabel>(card, "swpcAlertCount"), nullptr) << "no count of alerts never had";
    EXPECT_EQ(findView<QLabel>(card, "swpcAlertsEmpty"), nullptr) << "no claim of a quiet range";
    // With no earlier answer to show, the failure counts as an error.
    ASSERT_EQ(issues(card).size(), 1u);
    EXPECT_EQ(issues(card)[0].level, CardSeverity::error);
    if (!c.answer) snapshot(card, "swpc_alerts_failed");
    delete card;
  }

  // With an answer had, a failure keeps its alerts on screen and says their age.
  server.emplace();
  server->route(kAlertsPath, jsonAnswer(alertsAnswer(now)));
  auto* card = show(new SpaceWeatherAlertsCard([this] { return now; }));
  waitLoaded(card);
  EXPECT_EQ(findView<common::SourceFailureLine>(card), nullptr);
  // A 404 (a 5xx or a lost connection would bring the cached answer back).
  server->route(kAlertsPath, LocalHttpServer::Response{.status = 404});
  platform::runDetached(card->cycle()->load());
  waitLoaded(card);
  EXPECT_EQ(visibleRows(card).size(), 3);
  EXPECT_EQ(labelText(card, "swpcAlertCount"), "3 alerts");
  auto* failure = findView<common::SourceFailureLine>(card);
  ASSERT_NE(failure, nullptr);
  // The kept answer is moments old and the line gives it as "1m". The reason and the age share the
  // line, while the three alerts stay below.
  EXPECT_EQ(failure->text(),
            "Couldn't load NOAA SWPC data — Data not found on server · showing the last answer, 1m old");
  // An empty list is a success, so it clears the failure line and the old alerts together.
  server->route(kAlertsPath, jsonAnswer("[]"));
  platform::runDetached(card->cycle()->load());
  waitLoaded(card);
  EXPECT_EQ(findView<common::SourceFailureLine>(card), nullptr);
  EXPECT_EQ(labelText(card, "swpcAlertCount"), "0 alerts") << "an empty answer is an answer";
}

// The index and scales cards name their service and why when it fails.
TEST_F(SpaceWeatherIndexCardsTest, IndexAndScalesCardsNameTheirFailedSource) {
  // Three different failures, one for each service path: a server error, a body broken off in the
  // middle, and a missing page. The expected reasons differ accordingly.
  server->route(kDstPath, LocalHttpServer::Response{.status = 500});
  server->route(kHp30Path, jsonAnswer("{\"datetime\": 3"));
  server->route(kScalesPath, LocalHttpServer::Response{.status = 404});
  struct Case {
    QWidget* card;
    const char* text;
  };
  // The cards are built up front without a parent; show() gives each one to the page in its turn.
  const std::vector<Case> cases{
      {new DstIndexCard([this] { return now; }), "Couldn't load NOAA SWPC data — Server error, try again later"},
      {new GfzIndexCard([this] { return now; }), "Couldn't load GFZ Potsdam data — Unexpected data format"},
      {new NoaaScalesCard([this] { return now; }), "Couldn't load NOAA SWPC data — Data not found on server"},
  };
  for (const Case& c : cases) {
    show(c.card);
    // The cards are held as QWidget, so the wait looks for the failure line on screen instead of
    // asking a cycle.
    ASSERT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return findView<common::SourceFailureLine>(c.card) != nullptr;
    })) << c.text;
    EXPECT_EQ(findView<common::SourceFailureLine>(c.card)->text().toStdString(), c.text);
    EXPECT_EQ(findView<common::WarningWithFeedbackLink>(c.card), nullptr) << "no feed warning over a failure";
    delete c.card;
  }
}

TEST_F(SpaceWeatherIndexCardsTest, AShownCardReloadsOnTheMinuteTickTheNetworksReturnAndItsRefreshButton) {
  server->route(kScalesPath, jsonAnswer(scalesAnswer(now)));
  auto* card = show(new NoaaScalesCard([this] { return now; }));
  waitLoaded(card);
  ASSERT_EQ(server->requestCount(kScalesPath), 1u);
  // Waits until the count is met exactly and the card is idle again. The test is for equality, so
  // a trigger that fetched twice would pass the number by and end in a timeout.
  const auto reloadsTo = [&](std::size_t count) {
    return runLoopUntil([&] {
      platform::drainMicrotasks();
      return server->requestCount(kScalesPath) == count && !card->cycle()->loading();
    });
  };
  // What the number says does not matter; the change is the signal. The same goes for the network
  // signal below.
  common::nowTickCounter().setValue(common::nowTickCounter().value() + 1);
  EXPECT_TRUE(reloadsTo(2));
  common::backOnlineSignal().setValue(common::backOnlineSignal().value() + 1);
  EXPECT_TRUE(reloadsTo(3));
  settle();
  // Looked up after settle(), so the button is one of the current build and no longer busy from
  // the reload before.
  auto* refresh = findView<common::RefreshButton>(card, "spaceWeatherCardRefresh");
  ASSERT_NE(refresh, nullptr);
  ASSERT_FALSE(refresh->isBusy());
  refresh->button()->click();
  settle();
  EXPECT_TRUE(reloadsTo(4));
  settle();
  EXPECT_FALSE(card->cycle()->refreshing());
  // Looked up afresh, since the card may have rebuilt its header during the reload.
  EXPECT_FALSE(findView<common::RefreshButton>(card, "spaceWeatherCardRefresh")->isBusy());

  // Gone from the page, it follows neither counter.
  delete card;
  common::nowTickCounter().setValue(common::nowTickCounter().value() + 1);
  common::backOnlineSignal().setValue(common::backOnlineSignal().value() + 1);
  // Gives a reload time to start if the card were still listening. The count stays at four: the
  // first load, the tick, the signal and the button.
  settle();
  EXPECT_EQ(server->requestCount(kScalesPath), 4u);
}

TEST_F(SpaceWeatherIndexCardsTest, AnAnswerArrivingAfterTheCardLeftChangesNothing) {
  // The delay leaves time to delete the card between the arrival of the request and the answer.
  server->route(kAlertsPath, jsonAnswer(alertsAnswer(now), std::chrono::milliseconds(300)));
  auto* card = show(new SpaceWeatherAlertsCard([this] { return now; }));
  settle();
  // Weak, so the test does not itself keep the cycle alive and can see when the last owner lets
  // go.
  const std::weak_ptr<SpaceWeatherAlertsCard::Cycle> cycle = card->cycle();
  // Makes sure that the request is really out; deleting the card earlier would not test a late
  // answer.
  ASSERT_TRUE(runLoopUntil([&] { return server->requestCount(kAlertsPath) == 1; }));
  delete card;
  // The cycle lives on while the answer is out, and is let go once it came.
  ASSERT_TRUE(runLoopUntil([&] {
    platform::drainMicrotasks();
    return cycle.expired();
  }));
}

}  // namespace
}  // namespace orvane::weather
