/*
 * Runs the alerts card as a real widget in a window, loading its list over HTTP from a local
 * server whose routes the tests set. A card test sets the route, shows the card, waits for its
 * state to change, and then reads tiles, badge and texts. The card takes its time from the
 * fixture's `now`, so a list can grow old without any waiting. Waiting goes through helpers that
 * pump microtasks and Qt events, since a finished request reaches the widgets through both. The
 * final test needs neither card nor server and builds the expiry and facts widgets directly.
 */
#include "weather/alerts/ui/active_weather_alerts_card.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/source_failure_line.h"
#include "common/widgets/controls/themed_text.h"
#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/tool_card_catalogue.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/alerts/core/weather_alert_style.h"
#include "weather/alerts/ui/weather_alert_views.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;
using platform::ui::Theme;

// Routes and request counts use the bare path, although the card's request also carries a query
// with the point and the status.
constexpr const char* kPath = "/alerts/active";

// The first view of type T under `root` (for views without a meta-object).
template <typename T>
T* findView(const QWidget* root, const char* name = nullptr) {
  // findChildren() goes through all descendants but leaves out `root` itself. With no name given,
  // the first view of the right C++ type wins, whatever its object name.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<T*>(child); view && (!name || child->objectName() == name)) return view;
  }
  return nullptr;
}

// Builds one GeoJSON feature. Urgency, description and area are the same for each alert, and the
// detail sheet test expects exactly these urgency and area texts. Times are taken from the real
// clock, not from the fixture's `now`.
json feature(const char* event, const char* severity, std::optional<DateTime> expires, const char* headline = "") {
  json properties = {{"event", event},
                     {"severity", severity},
                     {"urgency", "Immediate"},
                     {"headline", headline},
                     {"description", "Take shelter now.\nMove to an interior room on the lowest floor."},
                     {"areaDesc", "Kings, NY; Queens, NY"},
                     {"effective", DateTime::now().subtract(Duration::hours(1)).toUtc().toIso8601String()}};
  // Without an expiry the key is left out altogether, not written as null.
  if (expires) properties["expires"] = expires->toUtc().toIso8601String();
  return {{"type", "Feature"}, {"properties", properties}};
}

// Wraps the features as a 200-style answer; an empty array stands for a place with no alerts,
// which is a successful load and not a failure.
LocalHttpServer::Response answer(const json& features) {
  return {.headers = {{"Content-Type", "application/geo+json"}},
          .body = json{{"type", "FeatureCollection"}, {"features", features}}.dump()};
}

// The order is deliberately not the order of severity: Moderate, Extreme, Minor here must become
// Extreme, Moderate, Minor on the card, so tile 0 is the tornado, tile 1 the heat and tile 2 the
// fog. The heat headline is long enough to overflow four lines at the test window's width, and the
// fog alert has neither headline nor expiry.
json threeAlerts() {
  const DateTime now = DateTime::now();
  return json::array({feature("Heat Advisory", "Moderate", now.add(Duration::hours(6)),
                              "Heat index values up to 105 expected this afternoon and evening across the city, "
                              "the nearby suburbs and the coast, with little relief overnight as temperatures stay "
                              "in the lower eighties; drink plenty of fluids and stay in an air-conditioned room."),
                      feature("Tornado Warning", "Extreme", now.add(Duration::minutes(95)),
                              "Tornado Warning issued for Kings County until further notice by NWS Upton NY"),
                      feature("Dense Fog Advisory", "Minor", std::nullopt)});
}

// The card on a page of a navigator in a window, over a local NWS stand-in;
// the card's clock is the test's.
class WeatherAlertsCardTest : public ::testing::Test {
 protected:
  // The base URL and the place are set before any card exists, so a card's first request already
  // goes to the local server with a known point. The localization scope is put on the window,
  // above everything the tests add later.
  void SetUp() override {
    common::markHomeScreenStateCreated();
    server = std::make_unique<LocalHttpServer>();
    platform::Preferences::instance().setString(kNwsApiBaseUrlKey, server->baseUrl());
    common::PlanningContext::instance().place().setValue(common::GeoPoint{40.7128, -74.006});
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
    // A plain child widget does not paint a background of its own; filling it with the theme's
    // colour gives the card the surface it has to be seen on.
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, Theme::of(home).colors().background);
    home->setPalette(palette);
    home->setAutoFillBackground(true);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  // The window goes first, while the server still exists, and the work its widgets leave behind is
  // flushed after it. The place is cleared last, when no card is left to react to the change; it
  // lives in a process-wide instance, so it would otherwise carry over into the next test.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    common::PlanningContext::instance().place().setValue(std::nullopt);
  }
  void settle() {
    // One kind of work can queue another: a microtask may post an event, and an event handler may
    // queue a microtask or a deleteLater(). Several rounds let such chains run out, while a fixed
    // number keeps a view that posts events without end from hanging the test.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      // Deferred deletes are sent explicitly because processEvents() does not deliver those posted
      // outside a running event loop; replaced widgets would otherwise still be found by the
      // lookups.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  void showCard(QWidget* page = nullptr) {
    // The clock captures the fixture and not a time, so assigning `now` later moves the card's
    // time at once.
    card = page ? static_cast<ActiveWeatherAlertsCard*>(page) : new ActiveWeatherAlertsCard([this] { return now; });
    // Adding the card to the layout makes `home` its parent and owner; `card` is just a pointer to
    // it.
    homeLayout->addWidget(card);
  }
  // Drains microtasks before each check, so that a condition depending on an async continuation
  // can become true. The ASSERT leaves this helper and not the calling test: after a timeout the
  // test goes on, which is why callers check pointers and sizes again before using them.
  void waitUntil(const std::function<bool()>& condition) {
    ASSERT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return condition();
    }));
    settle();
  }
  // Ends on a failed load as well as on a good one, as `loading` drops in both cases. Later loads
  // are waited for by other state, such as `refreshing` or `notCovered`.
  void waitLoaded() {
    waitUntil([&] { return !card->state()->loading; });
  }
  // Writes a picture beside the test binary for people to look at. The test fails if the file
  // can't be saved, but the pixels are compared with nothing.
  void snapshot(const QString& name, QWidget* view = nullptr) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE((view ? view : static_cast<QWidget*>(card))->grab().save(dir + "/" + name + ".png"));
  }
  // An empty result means that the label is missing, hidden or blank. isVisibleTo(card) asks
  // whether the label would show if the card did, so the answer does not depend on the state of
  // the window.
  QString shownText(const char* name) const {
    auto* label = card->findChild<QLabel*>(name);
    return label && label->isVisibleTo(card) ? label->text() : QString();
  }
  QList<WeatherAlertTile*> tiles() const { return card->findChildren<WeatherAlertTile*>(); }
  // No badge and a badge with an empty text both give an empty string, so tests can check for "no
  // count" without caring which it is.
  QString badgeText() const {
    auto* badge = card->findChild<WeatherAlertCountBadge*>();
    return badge ? badge->text() : QString();
  }

  // Held by pointer so that a test can destroy it to make connections fail, and start another one
  // later.
  std::unique_ptr<LocalHttpServer> server;
  // The card's clock. It stands still unless a test assigns it, so a list loaded at `now` has an
  // age of exactly zero until then.
  DateTime now = DateTime::now();
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  QVBoxLayout* homeLayout = nullptr;
  // Set by showCard(). The helpers that read the card need that call first, and the pointer
  // dangles once the window is gone.
  ActiveWeatherAlertsCard* card = nullptr;
};

// Checks the path from the front page: after registration the same id must give both a catalogue
// entry and a factory, and that factory must build this very card type.
TEST_F(WeatherAlertsCardTest, FrontPageEntryOpensTheCard) {
  weather::registerWeatherModule();
  const home::ToolCardEntry* entry = home::findToolCard("active_alerts");
  ASSERT_NE(entry, nullptr);
  const home::CardPanelFactory& build = home::featureCardPageFactory("active_alerts");
  ASSERT_TRUE(static_cast<bool>(build));
  std::unique_ptr<QWidget> page(build());
  EXPECT_NE(dynamic_cast<ActiveWeatherAlertsCard*>(page.get()), nullptr);
}

TEST_F(WeatherAlertsCardTest, ShowsASpinnerThenOneTilePerAlertMostSevereFirst) {
  server->route("GET", kPath, answer(threeAlerts()));
  showCard();
  // The first redraw happens before the answer: the spinner.
  QApplication::processEvents();
  EXPECT_TRUE(card->state()->loading);
  EXPECT_NE(card->findChild<QWidget*>("weatherAlertsLoading"), nullptr);
  waitLoaded();
  // Loading takes one request; a second one started by mounting or redrawing the card would show
  // here.
  EXPECT_EQ(server->requestCount(kPath), 1u);
  ASSERT_EQ(tiles().size(), 3);
  EXPECT_EQ(tiles()[0]->findChild<QLabel*>("weatherAlertEvent")->text(), "Tornado Warning");
  EXPECT_EQ(tiles()[0]->colour(), QColor::fromRgba(kAlertRed));
  EXPECT_EQ(tiles()[2]->colour(), QColor::fromRgba(kAlertBlue));
  EXPECT_EQ(badgeText(), "3");
  // No headline: no headline line; no expiry: no expiry text.
  EXPECT_EQ(findView<common::ThemedText>(tiles()[2], "weatherAlertHeadline"), nullptr);
  // A long headline stops at four lines, cut with an ellipsis.
  auto* longHeadline = findView<common::ThemedText>(tiles()[1], "weatherAlertHeadline");
  ASSERT_NE(longHeadline, nullptr);
  const QStringList lines = longHeadline->shownLines();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines.back().endsWith(QString::fromUtf8("…"))) << lines.back().toStdString();
  // An alert without expiry keeps its expiry widget in the tree, so the lookup finds it, but the
  // widget takes no space.
  EXPECT_EQ(tiles()[2]->findChild<WeatherAlertExpiryText*>()->size(), QSize(0, 0));
  EXPECT_EQ(findView<common::SavedDataBadge>(card), nullptr);
  snapshot("weather_alerts_listed");
}

// An empty list is an answer in its own right: the all-clear needs a successful load, unlike the
// failed load in the next test, which has no list at all.
TEST_F(WeatherAlertsCardTest, AnEmptyListShowsTheAllClearLineWithoutABadge) {
  server->route("GET", kPath, answer(json::array()));
  showCard();
  waitLoaded();
  EXPECT_EQ(shownText("weatherAlertsNoneText"), "No active warnings");
  EXPECT_TRUE(badgeText().isEmpty());
  snapshot("weather_alerts_none");
}

TEST_F(WeatherAlertsCardTest, AFailedFirstLoadSaysTheServiceFailedInsteadOfAnAllClear) {
  server->route("GET", kPath, LocalHttpServer::Response{.status = 503, .body = "busy"});
  showCard();
  waitLoaded();
  EXPECT_EQ(shownText("weatherAlertsNoneText"), "") << "no all-clear from a list never had";
  auto* failure = findView<common::SourceFailureLine>(card);
  ASSERT_NE(failure, nullptr);
  // The line joins the source's name with the logged message; the log entry checked below holds
  // the message alone.
  EXPECT_EQ(failure->text(), "Couldn't load National Weather Service (weather.gov) data — NWS returned 503");
  EXPECT_TRUE(badgeText().isEmpty());
  snapshot("weather_alerts_failed");
  const auto entries = card->state()->issues.issueLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "NWS returned 503");
  EXPECT_EQ(entries[0].level, common::CardSeverity::error);
}

// Goes through three answers on one card: a list, then a 404 for a point abroad, then a list
// again.
TEST_F(WeatherAlertsCardTest, A404ShowsTheCoverageMessageUntilALoadSucceeds) {
  server->route("GET", kPath, answer(threeAlerts()));
  showCard();
  waitLoaded();
  ASSERT_EQ(tiles().size(), 3);
  // Planted so that the check below can tell that a 404 empties the issue log: it counts as an
  // answer about the place, not as a failure.
  card->state()->issues.addIssueError("an earlier failure");

  // The route is swapped before the place changes, because the change of place is what makes the
  // card ask again.
  server->route("GET", kPath, LocalHttpServer::Response{.status = 404, .body = R"({"title":"Not Found"})"});
  common::PlanningContext::instance().place().setValue(common::GeoPoint{64.15, -21.94});
  waitUntil([&] { return card->state()->notCovered; });
  EXPECT_EQ(shownText("weatherAlertsMessageText"), "NWS weather alerts are available for U.S. locations only.");
  EXPECT_TRUE(tiles().isEmpty());
  EXPECT_EQ(badgeText(), "") << "no count beside the coverage message";
  EXPECT_TRUE(card->state()->issues.issueLogEntries().empty());
  // The list is kept, so the badge and tiles still agree once it shows again.
  EXPECT_TRUE(card->state()->alerts.has_value());
  snapshot("weather_alerts_not_covered");

  server->route("GET", kPath, answer(json::array({feature("Winter Storm Warning", "Severe", std::nullopt)})));
  common::PlanningContext::instance().place().setValue(common::GeoPoint{44.98, -93.27});
  waitUntil([&] { return !card->state()->notCovered; });
  // The new list replaces the three kept alerts and is not added to them.
  ASSERT_EQ(tiles().size(), 1);
  EXPECT_EQ(tiles()[0]->colour(), QColor::fromRgba(kAlertOrange));
  EXPECT_EQ(badgeText(), "1");
}

TEST_F(WeatherAlertsCardTest, ANetworkFailureKeepsTheLastListAndShowsItsAge) {
  server->route("GET", kPath, answer(threeAlerts()));
  // Setting the clock back before the card exists dates the list ten minutes ago. Once `now`
  // returns to the real time, the list is just over ten minutes old, which shows as 10m.
  now = DateTime::now().subtract(Duration::minutes(10));
  showCard();
  waitLoaded();
  ASSERT_EQ(tiles().size(), 3);
  // With the server gone the request gets no HTTP status at all, which leads to the "Network
  // error" text instead of "NWS returned ...".
  server.reset();
  now = DateTime::now();
  // The refresh finds the list of this point too old and asks again.
  auto* refresh = findView<common::RefreshButton>(card, "weatherAlertsRefresh");
  ASSERT_NE(refresh, nullptr);
  refresh->button()->click();
  // Both parts are needed: `refreshing` may still be false before the refresh has begun, and an
  // entry may be logged before it has ended.
  waitUntil([&] { return !card->state()->issues.issueLogEntries().empty() && !card->state()->refreshing; });
  const auto entries = card->state()->issues.issueLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  // Only the start is compared, since the rest is the network layer's own wording.
  EXPECT_TRUE(entries[0].message.starts_with("Network error: ")) << entries[0].message;
  EXPECT_EQ(tiles().size(), 3);
  EXPECT_EQ(badgeText(), "3");
  auto* saved = findView<common::SavedDataBadge>(card);
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->text().contains("10")) << saved->text().toStdString();
  auto* failure = findView<common::SourceFailureLine>(card);
  ASSERT_NE(failure, nullptr);
  EXPECT_TRUE(failure->text().startsWith("Couldn't load National Weather Service (weather.gov) data — Network error: "))
      << failure->text().toStdString();
  EXPECT_TRUE(failure->text().endsWith(" · showing the last answer, 10m old")) << failure->text().toStdString();
  snapshot("weather_alerts_failed_with_saved_list");

  // The next answer takes the failure away.
  server = std::make_unique<LocalHttpServer>();
  // The new server has its own address, so the preference is written again. The existing card must
  // pick it up, which works because the URL is not fixed when the card is made.
  platform::Preferences::instance().setString(kNwsApiBaseUrlKey, server->baseUrl());
  server->route("GET", kPath, answer(json::array()));
  // Looked up again, as the card may have rebuilt its button since the first click.
  refresh = findView<common::RefreshButton>(card, "weatherAlertsRefresh");
  refresh->button()->click();
  waitUntil([&] { return card->state()->issues.issueLogEntries().empty() && !card->state()->refreshing; });
  EXPECT_EQ(findView<common::SourceFailureLine>(card), nullptr);
  EXPECT_EQ(shownText("weatherAlertsNoneText"), "No active warnings");
}

// The limit itself still counts as fresh: at 300 seconds there is no badge, at 301 there is one.
TEST_F(WeatherAlertsCardTest, TheSavedDataBadgeShowsOnceTheListIsOlderThanFiveMinutes) {
  server->route("GET", kPath, answer(threeAlerts()));
  const DateTime loadedAt = now;
  showCard();
  waitLoaded();
  const struct {
    Duration age;
    bool badge;
  } cases[] = {{Duration::seconds(300), false}, {Duration::seconds(301), true}};
  for (const auto& c : cases) {
    now = loadedAt + c.age;
    // Moving `now` notifies nobody, so the card has to be rebuilt by hand to see its new age.
    card->rebuild();
    EXPECT_EQ(findView<common::SavedDataBadge>(card) != nullptr, c.badge) << c.age.inSeconds();
  }
}

TEST_F(WeatherAlertsCardTest, ATileOpensTheDetailSheetAtSixtyPercent) {
  server->route("GET", kPath, answer(threeAlerts()));
  showCard();
  waitLoaded();
  ASSERT_EQ(tiles().size(), 3);
  QTest::mouseClick(tiles()[0], Qt::LeftButton);
  WeatherAlertDetailSheet* sheet = nullptr;
  // The sheet is created some time after the click, so the condition looks it up anew each time
  // and keeps the pointer it finds.
  waitUntil([&] { return (sheet = window->findChild<WeatherAlertDetailSheet*>()) != nullptr; });
  ASSERT_NE(sheet, nullptr);
  EXPECT_DOUBLE_EQ(sheet->fraction(), 0.6);
  EXPECT_DOUBLE_EQ(sheet->extent().min, 0.25);
  EXPECT_DOUBLE_EQ(sheet->extent().max, 0.92);
  EXPECT_EQ(sheet->findChild<QLabel*>("weatherAlertDetailEvent")->text(), "Tornado Warning");
  EXPECT_EQ(sheet->findChild<QLabel*>("weatherAlertDetailArea")->text(), "Kings, NY; Queens, NY");
  QStringList values;
  for (auto* value : sheet->findChildren<QLabel*>("weatherAlertFactValue")) values << value->text();
  // Severity and urgency come first and are checked by value; the count makes sure that no fact is
  // missing.
  ASSERT_EQ(values.size(), 4);
  EXPECT_EQ(values[0], "Extreme");
  EXPECT_EQ(values[1], "Immediate");
  EXPECT_TRUE(sheet->findChild<QLabel*>("weatherAlertDetailAttribution")->text().startsWith("National Weather Service"));
  // The sheet has slid in once its top stands at about 40 % of the window.
  waitUntil([&] { return sheet->mapTo(window.get(), QPoint(0, 0)).y() < window->height() / 2; });
  snapshot("weather_alert_detail_sheet", window.get());
}

// Uses a fixed `now`, so the time left is exact. The expected text calls the same duration
// formatter as a reference, which leaves the wording and the choice between the three cases to be
// tested.
TEST(WeatherAlertExpiryTextTest, TellsTheTimeLeftOrThatItExpired) {
  // Supplies the localized texts to the widgets parented to it. It has to be declared before them:
  // they are then destroyed first and detach themselves, whereas a parent destroyed earlier would
  // try to delete children that live on the stack.
  QWidget host;
  const common::LocaleParts locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&host, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  const DateTime now = DateTime::utc(2026, 7, 4, 12);
  const WeatherAlertExpiryText soon(now.add(Duration::minutes(95)), &host, now);
  EXPECT_EQ(soon.text().toStdString(), "Expires in " + common::formatCompactDuration(Duration::minutes(95), "en"));
  const WeatherAlertExpiryText passed(now.subtract(Duration::minutes(1)), &host, now);
  EXPECT_EQ(passed.text(), "Expired");
  const WeatherAlertExpiryText none(std::nullopt, &host, now);
  EXPECT_TRUE(none.text().isEmpty());
  // A maximum size of zero keeps the empty text from taking room in a layout.
  EXPECT_EQ(none.maximumSize(), QSize(0, 0));

  WeatherAlert alert;
  alert.expires = std::nullopt;
  const WeatherAlertFacts facts(alert, &host);
  QStringList values;
  for (auto* value : facts.findChildren<QLabel*>("weatherAlertFactValue")) values << value->text();
  ASSERT_EQ(values.size(), 4);
  // A missing time keeps its place in the facts as a dash, so there are four values whatever the
  // alert lacks.
  EXPECT_EQ(values[3], "—");
}

}  // namespace
}  // namespace orvane::weather
