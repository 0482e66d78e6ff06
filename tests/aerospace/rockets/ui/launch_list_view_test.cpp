// The rocket launches panel: loading, filter, rows, transit header and the
// actions behind them, against the launch list on the local server.
#include "aerospace/rockets/ui/launch_list_view.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QUuid>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include "aerospace/rockets/core/launch_list_texts.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/ui/launch_countdown_row.h"
#include "aerospace/rockets/ui/launch_list_actions.h"
#include "aerospace/rockets/ui/launch_location_sheet.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "aerospace/rockets/ui/track_import_sheet.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;
using namespace std::chrono_literals;

// Completes once `done` holds (checked every 10 ms on the loop).
QCoro::Task<> waitUntil(std::function<bool()> done) {
  while (!done()) co_await QCoro::sleepFor(10ms);
}

// `count` launches a day apart from tomorrow on, at the given locations in turn.
std::string launchListBody(int count, const std::vector<std::string>& locations) {
  // Builds the JSON the launch service would answer with. `locations` must not be empty, because
  // its size is the divisor when the locations are dealt out.
  nlohmann::json results = nlohmann::json::array();
  // Dates are counted from the current time, so the launches are still upcoming whenever the tests
  // run.
  const base::DateTime first = base::DateTime::now().toUtc().add(base::Duration::days(1));
  for (int i = 0; i < count; ++i) {
    // Locations are dealt out in turn: 12 launches over two locations give 6 each, and over three
    // give 4 each.
    const std::string location = locations[static_cast<std::size_t>(i) % locations.size()];
    // The first launch differs on purpose. Its name "Nova 2-B" and its vehicle "NOVA 2 B" are
    // equal apart from case and punctuation, which exercises the subtitle rule. The doubled braces
    // matter too: a single {"name", x} would become a JSON array of two strings instead of an
    // object.
    results.push_back({{"id", "L" + std::to_string(i)},
                       {"name", i == 0 ? "Nova 2-B | Demo" : "Falcon 9 | Starlink " + std::to_string(i)},
                       {"net", first.add(base::Duration::days(i)).toIso8601String()},
                       {"net_precision", {{"name", i % 2 ? "Hour" : "Second"}}},
                       {"launch_service_provider", {{"name", "SpaceX"}}},
                       {"rocket", {{"configuration", {{"full_name", i == 0 ? "NOVA 2 B" : "Falcon 9 Block 5"}}}}},
                       {"pad", {{"name", "Space Launch Complex 40"},
                                {"latitude", "28.56"},
                                {"longitude", "-80.57"},
                                {"location", {{"name", location}}}}}});
  }
  return nlohmann::json{{"count", count}, {"results", results}}.dump();
}

// Fixture that runs a real LaunchListView inside a navigator against a local HTTP server. Hooks,
// filter, selected launch and trajectory store are process-wide, so they are reset on both sides
// of each test. The server route and the base address must be in place before the view is created,
// since the view starts loading by itself.
class LaunchListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RocketTrajectoryStore::instance().resetForTesting();
    selectedRocketLaunch().setValue(std::nullopt);
    platform::Preferences::instance().remove(kRocketLocationFilterKey);
    launchListActionHooks() = {};
    // A fresh path each test: no cache entry of another test answers.
    const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // The view requests the base address plus "2.3.0/launches/upcoming/", so the route registered
    // here has to be the same prefix with that path behind it.
    path = prefix + "/2.3.0/launches/upcoming/";
    platform::Preferences::instance().setString(kLaunchLibraryBaseUrlKey, server.url(prefix) + "/");
    // The handler reads `status` and `body` when a request arrives, not when the route is
    // registered. A test can therefore set them in its first lines, or change them between two
    // refreshes.
    server.route("GET", path, [this](const orvane::testing::RecordedRequest&) {
      return LocalHttpServer::Response{.status = status, .body = status == 200 ? body : std::string()};
    });
    // Theme and translations are provided on the navigator, so the widgets placed under it can
    // look them up. The expected texts in the tests are those of the "en" messages.
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(440, 900);
    // Stands in for the visibility map page: it records the route arguments and pushes an empty
    // widget, so a test can check what the list asked for.
    navigator.routeRegistry().add(kRocketVisibilityMapRoute, [this](const nlohmann::json& arguments) {
      pushedVisibility.push_back(arguments);
      return std::make_unique<platform::ui::PageRoute>(new QWidget);
    });
    page = new QWidget;
    auto* column = new QVBoxLayout(page);
    view = new LaunchListView(page);
    column->addWidget(view);
    // The coroutine lambda takes its pointers as parameters because those are copied into the
    // coroutine frame. Captures would live in the temporary closure, which is gone once this
    // statement ends, while the push may still be suspended.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, page));
    navigator.show();
  }
  void TearDown() override {
    // The hooks may hold lambdas that refer to a test's local variables, so they must not survive
    // the test.
    launchListActionHooks() = {};
    selectedRocketLaunch().setValue(std::nullopt);
    platform::Preferences::instance().remove(kRocketLocationFilterKey);
    RocketTrajectoryStore::instance().resetForTesting();
  }
  // Waits for both the state and the widget: the load can be finished while the view still shows
  // the spinner of its last build. Rows may appear later still, so tests wait for those
  // separately.
  bool loaded() {
    return runLoopUntil([this] { return !view->state()->loading && !view->showsSpinner(); });
  }
  void snapshot(const char* name) {
    // The scroll area sizes its content once the posted layout requests ran.
    orvane::testing::runLoopFor(std::chrono::milliseconds(60));
    EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Ends each message with a semicolon, so comparing one string checks the texts, their order and
  // that there are no further issues.
  std::string issueTexts() const {
    std::string out;
    for (const auto& entry : view->state()->issues.issueLogEntries()) out += entry.message + ";";
    return out;
  }

  // Members are destroyed in reverse order, so the server declared here outlives the navigator and
  // any requests its widgets still have open.
  LocalHttpServer server;
  std::string path;
  std::string body = launchListBody(3, {"Cape Canaveral SFS, FL, USA", "Vandenberg SFB, CA, USA"});
  int status = 200;
  platform::ui::Navigator navigator;
  QWidget* page = nullptr;
  LaunchListView* view = nullptr;
  std::vector<nlohmann::json> pushedVisibility;
};

TEST_F(LaunchListViewTest, ShowsTheFirstTenLaunchesWithTheirTexts) {
  // Twelve launches are two more than the list shows, and the three different locations make the
  // location pill appear.
  body = launchListBody(12, {"Cape Canaveral SFS, FL, USA", "Vandenberg SFB, CA, USA", "Mahia Peninsula, New Zealand"});
  // The event loop has not run since SetUp, so the view must still be in its loading state.
  EXPECT_TRUE(view->showsSpinner());
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 10; }));
  EXPECT_NE(view->locationPill(), nullptr);
  LaunchRow* first = view->rows()[0];
  EXPECT_EQ(first->titleLabel()->text(), "Nova 2-B | Demo");
  // The name names the vehicle in other punctuation: only the provider.
  EXPECT_EQ(first->subtitleLabel()->text(), "SpaceX");
  // "Falcon 9 Block 5" says more than the "Falcon 9" in the launch name, so here the vehicle stays
  // in front of the provider.
  EXPECT_EQ(view->rows()[1]->subtitleLabel()->text(), "Falcon 9 Block 5 · SpaceX");
  ASSERT_NE(first->locationLabel(), nullptr);
  EXPECT_EQ(first->locationLabel()->text(), "Space Launch Complex 40 · Cape Canaveral SFS, FL, USA");
  EXPECT_TRUE(first->countdown()->countdownText().startsWith("T- "));
  // Rows have no timer of their own; the list's clock rebuilds them. The transit header's
  // countdown does have one.
  EXPECT_FALSE(first->countdown()->hasTicker());
  EXPECT_TRUE(issueTexts().empty());
  snapshot("rocket_launch_list_normal");
  // A rebuild (every clock second) keeps the place the reader scrolled to.
  view->setMaximumHeight(600);
  auto* scroll = view->findChild<QScrollArea*>("launchListScroll");
  ASSERT_NE(scroll, nullptr);
  // A scroll bar clamps its value to its current maximum, so setting 200 before the layout has
  // grown past that would quietly give a smaller position.
  ASSERT_TRUE(runLoopUntil([scroll] { return scroll->verticalScrollBar()->maximum() > 200; }));
  scroll->verticalScrollBar()->setValue(200);
  ASSERT_EQ(scroll->verticalScrollBar()->value(), 200);
  view->rebuild();
  ASSERT_TRUE(runLoopUntil([this] {
    // The scroll area is looked up again on each check, because the rebuild may have replaced it
    // and the earlier pointer would then be stale.
    auto* again = view->findChild<QScrollArea*>("launchListScroll");
    return again && again->verticalScrollBar()->value() == 200;
  }));
}

TEST_F(LaunchListViewTest, TheNetworkComingBackFetchesTheListAgainPastTheCache) {
  ASSERT_TRUE(loaded());
  // One request so far; this is the baseline for the counts below.
  ASSERT_EQ(server.requestCount(path), 1u);
  body = launchListBody(5, {"Cape Canaveral SFS, FL, USA"});
  map::signalNetworkRestored();
  // The five rows can only come from a new answer, since the cached list has three. That shows the
  // refetch went past the cache.
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 5; }));
  EXPECT_EQ(server.requestCount(path), 2u);
  // A list that is not shown waits for its next showing.
  navigator.hide();
  map::signalNetworkRestored();
  // There is no event to wait for when nothing should happen, so the loop runs for a fixed time
  // before the count is checked.
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_EQ(server.requestCount(path), 2u);
}

TEST_F(LaunchListViewTest, OneLocationShowsNoPillAndAFilterOfAnotherSaysNoneHere) {
  body = launchListBody(3, {"Cape Canaveral SFS, FL, USA"});
  ASSERT_TRUE(loaded());
  // The filter names a place none of the launches has. The list is loaded but filtered to nothing,
  // and the message must differ from the one for an empty list.
  orvane::testing::runTask(setRocketLocationFilter(view->state(), std::string("Kourou, French Guiana")));
  ASSERT_TRUE(runLoopUntil([this] { return !view->bodyMessage().isEmpty(); }));
  // The pill depends on how many different locations the launches have, not on whether a filter is
  // set.
  EXPECT_EQ(view->locationPill(), nullptr);
  EXPECT_EQ(view->bodyMessage(), "No upcoming launches from this location.");
}

TEST_F(LaunchListViewTest, TheLocationSheetCountsEveryLaunchAndSetsTheFilter) {
  body = launchListBody(12, {"Cape Canaveral SFS, FL, USA", "Vandenberg SFB, CA, USA"});
  ASSERT_TRUE(loaded());
  const std::vector<std::string> locations = launchLocationsOf(*view->state()->launches);
  ASSERT_EQ(locations.size(), 2u);
  // The outer optional tells whether the callback ran at all. The inner one is its value, where
  // nullopt means all locations.
  std::optional<std::optional<std::string>> chosen;
  QWidget* sheet = buildLocationFilterSheet(*view->state(), locations,
                                            [&](std::optional<std::string> value) { chosen = value; }, view);
  std::vector<QString> counts;
  for (auto* label : sheet->findChildren<QLabel*>("locationOptionCount")) counts.push_back(label->text());
  // Six each is the split of all twelve launches. Counting just the ten visible rows would give
  // five each.
  EXPECT_EQ(counts, (std::vector<QString>{"6", "6"}));  // beyond the ten rows too
  // No filter: the all-locations option is the selected one.
  auto* selected = sheet->findChild<QAbstractButton*>("locationOptionSelected");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->findChild<QLabel*>("locationOptionLabel")->text(), "All locations");
  // The selected option has a different object name, so this search returns just the unselected
  // ones, in the order of `locations`. The last is therefore the second location.
  sheet->findChildren<QAbstractButton*>("locationOption").back()->click();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, "Vandenberg SFB, CA, USA");
  sheet->resize(420, 260);
  EXPECT_TRUE(sheet->grab().save(common::testing::snapshotDir() + "/rocket_location_sheet.png"));
  delete sheet;

  // Taken right before the two filter changes, so the check below measures those alone: one step
  // for setting and one for clearing.
  const int revision = rocketLocationFilterRevision().value();
  orvane::testing::runTask(setRocketLocationFilter(view->state(), std::string("Vandenberg SFB, CA, USA")));
  EXPECT_EQ(platform::Preferences::instance().getString(kRocketLocationFilterKey), "Vandenberg SFB, CA, USA");
  // The ten-row limit applies after the filter, so all six launches of this location are shown.
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 6; }));
  orvane::testing::runTask(setRocketLocationFilter(view->state(), std::nullopt));
  // Clearing the filter removes the preference rather than storing an empty text.
  EXPECT_FALSE(platform::Preferences::instance().getString(kRocketLocationFilterKey));
  EXPECT_EQ(rocketLocationFilterRevision().value(), revision + 2);
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 10; }));
}

TEST_F(LaunchListViewTest, AFailedFirstLoadSaysSoAndARefreshClearsIt) {
  status = 500;
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(runLoopUntil([this] { return !view->bodyMessage().isEmpty(); }));
  // `launches` stays unset after a failed first load. An unset list and an empty one lead to
  // different messages, as AnEmptyListSaysSo shows.
  EXPECT_FALSE(view->state()->launches);
  EXPECT_EQ(issueTexts(), "Server error, try again later;");
  EXPECT_EQ(view->bodyMessage(), "Couldn't load The Space Devs · LL2 data — Server error, try again later")
      << "a list never had is not an empty one";
  snapshot("rocket_launch_list_error");
  status = 200;
  orvane::testing::runTask(refreshLaunchList(view->state()));
  EXPECT_FALSE(view->state()->refreshing);
  EXPECT_TRUE(issueTexts().empty());
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 3; }));
  // A failing refresh keeps the list and adds its error.
  status = 404;
  orvane::testing::runTask(refreshLaunchList(view->state()));
  EXPECT_EQ(view->state()->launches->size(), 3u);
  // One message alone: each refresh starts with a clean issue list, so errors do not pile up. The
  // list of three is kept from the refresh before.
  EXPECT_EQ(issueTexts(), "Data not found on server;");
}

TEST_F(LaunchListViewTest, BadDataAndAStaleListAreTold) {
  // This is valid JSON, but `results` is an object where an array is expected. The failure is thus
  // one of format, not of parsing or transport.
  body = R"({"results": {"id": 1}})";
  ASSERT_TRUE(loaded());
  EXPECT_EQ(issueTexts(), "Unexpected data format;");
  body = launchListBody(2, {"A, USA", "B, USA"});
  // A good refresh first, so that there are two launches in the cache to fall back on.
  orvane::testing::runTask(refreshLaunchList(view->state()));
  status = 503;  // the cached list stands in
  orvane::testing::runTask(refreshLaunchList(view->state()));
  // A 503 with a cached list is reported as a missing connection and sets `staleSince`. The 404 in
  // the previous test gives its own error instead.
  EXPECT_EQ(issueTexts(), "No internet connection;");
  EXPECT_TRUE(view->state()->staleSince);
  EXPECT_EQ(view->state()->launches->size(), 2u);
}

TEST_F(LaunchListViewTest, AnUnreachableServiceIsToldAsSuch) {
  ASSERT_TRUE(loaded());
  // Nothing listens on this port, so the connection itself fails. The new random path keeps the
  // cache from answering, which would turn the case into the stale list of the test above.
  platform::Preferences::instance().setString(
      kLaunchLibraryBaseUrlKey, "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/" +
                                    QUuid::createUuid().toString(QUuid::Id128).toStdString() + "/");
  orvane::testing::runTask(refreshLaunchList(view->state()));
  EXPECT_EQ(issueTexts(), "Can't reach server — try another network;");
  EXPECT_EQ(view->state()->launches->size(), 3u);  // the list stays
}

TEST_F(LaunchListViewTest, WhileAForcedReloadRunsTheRowsStayAndTheRefreshButtonSpins) {
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 3; }));
  // Replaces the fixture's handler. The delay of 400 ms keeps the refresh in flight long enough to
  // look at the view in between.
  server.route("GET", path, [](const orvane::testing::RecordedRequest&) {
    return LocalHttpServer::Response{.body = launchListBody(4, {"A, USA", "B, USA"}),
                                     .delay = std::chrono::milliseconds(400)};
  });
  auto reload = refreshLaunchList(view->state());
  // Run detached rather than through runTask, which would return after the refresh had finished
  // and the busy state was over.
  platform::runDetached(std::move(reload));
  ASSERT_TRUE(runLoopUntil([this] {
    // The button is fetched anew on each check because a rebuild can replace it.
    auto* button = dynamic_cast<common::RefreshButton*>(view->refreshButton());
    return view->state()->refreshing && button && button->isBusy();
  }));
  EXPECT_EQ(view->rows().size(), 3u) << "the old rows stay";
  EXPECT_FALSE(view->showsSpinner()) << "no loading spinner in place of the rows";
  // The state and the rows are awaited together, since the rows follow the state with a delay.
  ASSERT_TRUE(runLoopUntil([this] { return !view->state()->refreshing && view->rows().size() == 4; }));
  EXPECT_FALSE(dynamic_cast<common::RefreshButton*>(view->refreshButton())->isBusy());
}

TEST_F(LaunchListViewTest, AnEmptyListSaysSo) {
  body = R"({"count": 0, "results": []})";
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(runLoopUntil([this] { return !view->bodyMessage().isEmpty(); }));
  EXPECT_EQ(view->bodyMessage(), "No upcoming launches found right now.");
  EXPECT_EQ(view->locationPill(), nullptr);
  snapshot("rocket_launch_list_empty");
}

TEST_F(LaunchListViewTest, ARowTapOpensTheVisibilityMapOnceWhileTheServerIsAwaited) {
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 3; }));
  // The server parameters answer only when the test says so.
  bool release = false;
  int asked = 0;
  // The closure is kept in the hook, so its captures stay alive while the coroutine is suspended.
  // The locals it refers to must outlive the wait, which is why the test does not end before the
  // page was pushed.
  launchListActionHooks().ensureServerLaunchParams = [&](std::string) -> QCoro::Task<> {
    ++asked;
    co_await waitUntil([&] { return release; });
  };
  view->rows()[0]->click();
  view->rows()[0]->click();  // ignored: the first is still waiting
  EXPECT_TRUE(launchVisibilityBusy());
  // The clock rebuilds the rows meanwhile: the opening still belongs to the list.
  view->rebuild();
  release = true;
  ASSERT_TRUE(runLoopUntil([this] { return pushedVisibility.size() == 1; }));
  // Both clicks happened before `release`, so a single call proves that the second was dropped at
  // the start and not merely merged later.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pushedVisibility[0], (nlohmann::json{{"launchId", "L0"}}));
  EXPECT_FALSE(launchVisibilityBusy());
}

TEST_F(LaunchListViewTest, AnUnregisteredDetailPageIsLoggedNotCrashed) {
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 3; }));
  // Has to exist before the click, or the message would be logged without being captured.
  orvane::testing::LogCapture log;
  // The countdown pill leads to the launch detail route, while a tap on the row leads to the map.
  // SetUp registers a page for the map alone.
  view->rows()[1]->countdown()->pill()->click();
  ASSERT_TRUE(runLoopUntil([&] { return log.contains("page not available"); }));
  EXPECT_TRUE(log.contains(kRocketLaunchDetailRoute));
}

TEST_F(LaunchListViewTest, AShownTransitRegionNeedsTheRunningLayer) {
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(runLoopUntil([this] { return view->rows().size() == 3; }));
  // Without the home map's rocket layer the list stays.
  RocketLaunch launch;
  launch.id = "L1";
  launch.name = "Falcon 9 | Starlink 1";
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launch, {}});
  // The condition never holds, so this runs the loop for the full 50 ms and gives a wrong header
  // time to appear.
  runLoopUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(view->transitHeader(), nullptr);
  EXPECT_EQ(view->rows().size(), 3u);
}

TEST_F(LaunchListViewTest, TheTransitHeaderShowsTheFocusedLaunch) {
  ASSERT_TRUE(loaded());
  RocketLaunch focus;
  focus.id = "L1";
  focus.name = "Falcon 9 | Starlink 1";
  selectedRocketLaunch().setValue(SelectedRocketLaunch{focus, {}});
  int adjusters = 0;
  launchListViewHooks().headingAdjuster = [&](const RocketLaunch& launch, bool live, QWidget* parent) -> QWidget* {
    EXPECT_EQ(launch.id, "L1");
    // The header asks for live updates, so the heading applies during a drag and not just at its
    // end.
    EXPECT_TRUE(live);
    ++adjusters;
    return new QWidget(parent);
  };
  RocketTransitHeader header(*view->state(), view, view);
  EXPECT_EQ(header.title(), "Falcon 9 | Starlink 1");
  ASSERT_NE(header.countdown(), nullptr);
  // Unlike in the rows, this countdown shows seconds and runs its own timer.
  EXPECT_TRUE(header.countdown()->showSeconds());
  EXPECT_TRUE(header.countdown()->hasTicker());
  EXPECT_NE(header.importButton(), nullptr);
  EXPECT_EQ(header.autoShootButton(), nullptr);  // nobody signed in as staff
  EXPECT_EQ(adjusters, 1);
  header.resize(420, 130);
  EXPECT_TRUE(header.grab().save(common::testing::snapshotDir() + "/rocket_transit_header.png"));
  // SetUp and TearDown do not reset these hooks, and the lambda refers to the local `adjusters`,
  // so it has to be dropped here.
  launchListViewHooks() = {};
  selectedRocketLaunch().setValue(std::nullopt);
  // Without a selected launch the header falls back to a general title and leaves out everything
  // that needs a launch.
  RocketTransitHeader none(*view->state(), view, view);
  EXPECT_EQ(none.title(), "Rocket Launches");
  EXPECT_EQ(none.countdown(), nullptr);
  EXPECT_EQ(none.importButton(), nullptr);
}

TEST_F(LaunchListViewTest, TrackImportsStoreByStageAndTheDesktopPickerPointsToPaste) {
  RocketLaunch launch;
  launch.id = "L5";
  // Builds a CSV of three points at 0, 60 and 120 seconds for one stage. Only the stage number and
  // the final altitude vary.
  const auto stage = [](int number, double lastAltitude) {
    return "stageNumber,time,latitudeDegs,longitudeDegs,altitudeKm\n" + std::to_string(number) +
           ",0,28.5,-80.6,0\n" + std::to_string(number) + ",60,28.6,-80.4,40\n" + std::to_string(number) +
           ",120,28.7,-80.2," + std::to_string(lastAltitude) + "\n";
  };
  orvane::testing::runTask(finishRocketTrackImport(page, launch, parseTrajectoryCsv(stage(1, 10))));
  // Stage 1 was stored as the booster track and stage 2 goes to the vehicle track. The two have
  // separate places under the same launch, so the second import leaves the first intact.
  orvane::testing::runTask(finishRocketTrackImport(page, launch, parseTrajectoryCsv(stage(2, 90))));
  const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
  EXPECT_TRUE(hasImportedBoosterTrack(tables, "L5"));
  EXPECT_TRUE(hasImportedVehicleTrack(tables, "L5"));
  // Text that is no trajectory stores nothing.
  orvane::testing::runTask(finishRocketTrackImport(page, RocketLaunch{.id = "L6"}, parseTrajectoryCsv("time\n1")));
  EXPECT_FALSE(hasImportedVehicleTrack(tables, "L6"));

  orvane::testing::LogCapture log;
  orvane::testing::runTask(pickRocketTrajectoryFile(page, launch));
  // The failure ends up in the log and the coroutine still finishes, so runTask returns normally.
  EXPECT_TRUE(log.contains("the file picker failed"));

  auto* field = new QPlainTextEdit;
  std::unique_ptr<QWidget> sheet(buildTrajectoryPasteSheet(page, field));
  // The hint starts with the same five columns, in the same order, that `stage` writes above.
  EXPECT_EQ(field->placeholderText(), "stageNumber,time,latitudeDegs,longitudeDegs,altitudeKm,…");
  EXPECT_NE(sheet->findChild<QAbstractButton*>("rocketTrajectoryPasteImport"), nullptr);
  EXPECT_NE(sheet->findChild<QAbstractButton*>("rocketTrajectoryPasteCancel"), nullptr);
  sheet->resize(420, 260);
  EXPECT_TRUE(sheet->grab().save(common::testing::snapshotDir() + "/rocket_trajectory_paste_sheet.png"));
}

}  // namespace
}  // namespace orvane::aerospace
