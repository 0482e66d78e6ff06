/*
 * Opens the catalogue activity panel in a real window and reads back the tiles, chips, rows and
 * labels it draws. A test writes to the process-wide request log and to the fixture's own issue
 * log, before or after opening the panel, then lets animations and queued work finish and looks at
 * the widgets. The request log outlives a test, so it is emptied before and after each one. One
 * test reaches the panel through the satellite picker instead, with a local server answering the
 * catalogue request. Several tests also save a picture, and the last one checks only how distance
 * limits are worded.
 */
#include "aerospace/satellites/ui/catalogue_activity_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>

#include <QTest>

#include "aerospace/satellites/catalogue_request_log.h"
#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/ui/routes.h"
#include "platform/core/preferences.h"
#include "platform/ui/route_registry.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "aerospace/satellites/ui/transit_distance_limit.h"
#include "common/l10n/message_lookup.h"
#include "common/net/issue_log.h"
#include "common/settings/display_settings.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::aerospace {
namespace {

// The descendants of `root` of type T (these widgets have no meta-object of
// their own, so findChildren cannot tell them apart).
template <typename T>
std::vector<T*> descendants(QWidget* root) {
  // Keeps the order findChildren returns, which the comparisons of tiles and chips depend on.
  // `root` itself is not included.
  std::vector<T*> found;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

// An English window with a navigator and a page to open the panel from.
class CatalogueActivityPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogueRequestLog().resetForTesting();
    window = std::make_unique<QWidget>();
    window->resize(480, 800);
    // The texts are provided on the window before any page exists, so that widgets created below
    // it find the English messages.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    page = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "station"}));
    settle();
  }
  void TearDown() override {
    // The window goes first, and the panel with it. Members are destroyed in reverse order, so
    // `issues` would otherwise be gone before the window whose panel follows it. Draining and the
    // deferred deletes then finish off leftovers before the log is reset.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    catalogueRequestLog().resetForTesting();
  }
  void settle() {
    // One round may not be enough: a finished animation can queue microtasks, these can post
    // events, and those can start further work. Deferred deletes are sent explicitly because
    // processEvents does not deliver them outside a running event loop.
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  CatalogueActivityPanel* open(const QString& title) {
    // The task is started without waiting for its result, and the panel is then looked up by
    // object name. The result is null if it did not appear, so callers assert on it before use.
    platform::runDetached(showCatalogueActivityPanel(page, title, issues));
    settle();
    return dynamic_cast<CatalogueActivityPanel*>(window->findChild<QWidget*>("catalogue-activity-panel"));
  }
  void snapshot(const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/satellite_snapshots");
    QDir().mkpath(dir);
    // Only the saving is checked; the picture is not compared with anything. It lands in a folder
    // beside the test program, which is created if needed.
    EXPECT_TRUE(window->grab().save(dir + "/" + name + ".png"));
  }
  static QStringList labelTexts(QWidget* body) {
    QStringList texts;
    for (auto* label : body->findChildren<QLabel*>()) {
      // isVisibleTo leaves out labels hidden within the body but keeps those merely scrolled out
      // of view.
      if (label->isVisibleTo(body)) texts << label->text();
    }
    return texts;
  }
  static QStringList tiles(CatalogueActivityPanel* panel) {
    QStringList texts;
    // Needs a panel whose tile container exists, since the search starts from that widget. Each
    // tile becomes one string such as "Calls=3", so a single comparison covers label, value and
    // order.
    for (auto* tile : descendants<common::StatTile>(panel->body()->findChild<QWidget*>("catalogue-activity-tiles"))) {
      texts << tile->label() + "=" + tile->value();
    }
    return texts;
  }
  static std::vector<common::RequestLogRow*> rows(QWidget* body) {
    std::vector<common::RequestLogRow*> found;
    for (auto* row : descendants<common::RequestLogRow>(body)) {
      if (row->isVisibleTo(body)) found.push_back(row);
    }
    return found;
  }

  // Declared ahead of the window, so the clock exists before the first widget that animates and is
  // destroyed after the last.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* page = nullptr;
  common::IssueLog issues;
};

TEST_F(CatalogueActivityPanelTest, AnEmptyLogShowsZeroTilesAndNoCallsYet) {
  CatalogueActivityPanel* panel = open("ISS");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->findChild<QLabel*>("catalogue-activity-title")->text(), QString::fromUtf8("ISS · API activity"));
  const QStringList texts = labelTexts(panel->body());
  EXPECT_TRUE(texts.contains(QString::fromUtf8("CelesTrak GP · 6h cache · 2s request spacing")));
  EXPECT_TRUE(texts.contains("Recent calls"));
  EXPECT_TRUE(texts.contains("No calls yet this session."));
  EXPECT_FALSE(texts.contains("Status")) << "no issues, no status heading";
  // With no requests the chip container is not created at all, rather than being left empty.
  EXPECT_EQ(panel->body()->findChild<QWidget*>("catalogue-activity-chips"), nullptr);
  EXPECT_TRUE(rows(panel->body()).empty());
  EXPECT_EQ(tiles(panel), (QStringList{"Calls=0", "OK=0", "Failed=0", "Skipped=0"}));
  // SetUp makes the window 800 high, and 80 % of that is 640.
  EXPECT_EQ(panel->height(), 640) << "80 % of the window";
  snapshot("catalogue_activity_empty");
}

TEST_F(CatalogueActivityPanelTest, TheOpenPanelFollowsTheLogsAndDrawsEachKindOfEntry) {
  CatalogueActivityPanel* panel = open("CSS");
  ASSERT_NE(panel, nullptr);
  CatalogueRequestLog& log = catalogueRequestLog();
  // These entries are made while the panel is open, so they show only if it follows both logs.
  // Three requests, one of them failed, and two skips give the tile values checked below.
  log.logCatalogueRequest("group:visual", true, 431, "HTTP 200");
  log.logCatalogueRequest("tle_css", false, 1204, "HTTP 503");
  log.logCatalogueSkip("omm_css", "cache");
  log.logCatalogueSkip("group:visual", "in-flight");
  log.logCatalogueRequest("group:visual", true, 96, "HTTP 200");
  issues.addIssueError("CelesTrak returned a non-success status");
  settle();

  // Newest first; the store's answers carry "cache" in place of a duration.
  const auto shown = rows(panel->body());
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0]->timeText().size(), 8) << "HH:mm:ss";
  const QStringList texts = labelTexts(panel->body());
  EXPECT_FALSE(texts.contains("No calls yet this session."));
  EXPECT_TRUE(texts.contains("Status"));
  // Two requested labels make two chips; a label answered only from the
  // store makes none.
  QWidget* chips = panel->body()->findChild<QWidget*>("catalogue-activity-chips");
  ASSERT_NE(chips, nullptr);
  QStringList chipTexts;
  for (auto* chip : descendants<common::EndpointCountChip>(chips)) chipTexts << chip->text();
  // "group:visual" was logged three times, but the in-flight skip is not a request, so its chip
  // says ×2.
  EXPECT_EQ(chipTexts, (QStringList{QString::fromUtf8("group:visual ×2"), QString::fromUtf8("tle_css ×1")}));
  EXPECT_EQ(descendants<common::IssueLogDotRow>(panel->body()).size(), 1u);
  EXPECT_EQ(tiles(panel), (QStringList{"Calls=3", "OK=2", "Failed=1", "Skipped=2"}));
  snapshot("catalogue_activity_normal");
}

TEST_F(CatalogueActivityPanelTest, TheTilesReadTheCountersNotTheKeptEntries) {
  CatalogueRequestLog& log = catalogueRequestLog();
  // Every fourth call fails, from i = 0 to i = 116, which makes 30 failures and 90 successes. All
  // carry "HTTP 200", so the tiles must go by the success flag and not by the text.
  for (int i = 0; i < 120; ++i) log.logCatalogueRequest("group:active", i % 4 != 0, 10, "HTTP 200");
  log.logCatalogueSkip("group:active", "cache");
  CatalogueActivityPanel* panel = open("ISS");
  ASSERT_NE(panel, nullptr);
  // 121 entries were made; the log keeps 100, the tiles count all of them.
  EXPECT_EQ(tiles(panel), (QStringList{"Calls=120", "OK=90", "Failed=30", "Skipped=1"}));
  EXPECT_EQ(rows(panel->body()).size(), 100u);
}

TEST_F(CatalogueActivityPanelTest, FailuresShowTheErrorState) {
  CatalogueRequestLog& log = catalogueRequestLog();
  log.logCatalogueRequest("raw_oem_iss", false, 20003, "timeout");
  log.logCatalogueRequest("tle_iss", false, 57, "HTTP 503");
  issues.addIssueError("Unable to fetch CelesTrak data: connection refused");
  issues.addIssueWarning("No internet connection");
  // Failed requests, an issue error and a warning are put into one picture; beyond that, only the
  // saving of the image is checked.
  open("ISS");
  snapshot("catalogue_activity_error");
}

// The satellite picker's catalogue status line opens the panel.
TEST_F(CatalogueActivityPanelTest, ThePickersStatusLineOpensThePanel) {
  orvane::testing::LocalHttpServer server;
  server.route("GET", "/NORAD/elements/gp.php",
               {.body = "ISS (ZARYA)\n1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
                        "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n"});
  // The address has to be in place before the picker is pushed, so that the page's catalogue
  // request goes to the local server.
  platform::Preferences::instance().setString(kCelestrakBaseUrlKey, server.baseUrl());
  resetCatalogueRequestSlotsForTesting();
  resetCatalogueFetchesForTesting();
  registerAerospaceRoutes(navigator->routeRegistry());
  // The navigator is a parameter and not a capture: parameters are copied into the coroutine's
  // frame, while captures would vanish with the temporary lambda at the end of this statement,
  // even if the coroutine were still suspended.
  platform::runDetached([](platform::ui::Navigator* nav) -> QCoro::Task<> {
    co_await nav->pushNamed("aerospace.satellite_picker", nlohmann::json::object());
  }(navigator));
  // The page's spinner runs while it loads: time moves by frames.
  const auto step = [&] {
    clock.advance(std::chrono::milliseconds(16));
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  };
  QWidget* status = nullptr;
  // Waits for the log entry as well as for the status line, so the click comes after the request
  // was recorded and the panel can show "Calls=1".
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    step();
    status = window->findChild<QWidget*>("satelliteCatalogueStatus");
    return status != nullptr && status->isVisible() && !catalogueRequestLog().entries().empty();
  }));
  QTest::mouseClick(status, Qt::LeftButton, {}, status->rect().center());
  // 40 steps of 16 ms give the opening panel 640 ms of animation time.
  for (int i = 0; i < 40; ++i) step();
  auto* panel = dynamic_cast<CatalogueActivityPanel*>(window->findChild<QWidget*>("catalogue-activity-panel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->findChild<QLabel*>("catalogue-activity-title")->text(), QString::fromUtf8("CelesTrak · API activity"));
  EXPECT_EQ(tiles(panel).first(), "Calls=1");
  snapshot("catalogue_activity_from_picker");
  resetCatalogueRequestSlotsForTesting();
}

TEST_F(CatalogueActivityPanelTest, DistanceLimitsReadUnlimitedOrKilometresOrMiles) {
  auto& display = common::DisplaySettings::instance();
  // The settings are shared by the whole process, so they are reset here and again at the end, to
  // keep the switch to miles from reaching other tests.
  display.resetForTesting();
  EXPECT_EQ(formatTransitDistanceLimit(page, -1), "Unlimited Distance");
  EXPECT_EQ(formatTransitDistanceLimit(page, 80), "80 km");
  EXPECT_EQ(formatTransitDistanceLimit(page, 5), "5.0 km");
  display.setUnitSystem(common::UnitSystem::us);
  // The limit is given in kilometres whatever the unit system: 5 km is about 3.107 miles, shown
  // with one decimal. -1 stands for no limit and reads the same in both systems.
  EXPECT_EQ(formatTransitDistanceLimit(page, 5), "3.1 mi");
  EXPECT_EQ(formatTransitDistanceLimit(page, -1), "Unlimited Distance");
  display.resetForTesting();
}

}  // namespace
}  // namespace orvane::aerospace
