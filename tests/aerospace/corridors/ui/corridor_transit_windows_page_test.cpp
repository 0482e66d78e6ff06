// The transit windows page over a controller that loads its analysis from
// the corridor cache: its states, the computation once per key with the
// shared cache, stale results, the date, the sort and the spot finder.
#include "aerospace/corridors/ui/corridor_transit_windows_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

#include "aerospace/corridors/aircraft_corridor_bands.h"
#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/corridor_analysis_client.h"
#include "aerospace/corridors/corridor_test_sites.h"
#include "aerospace/corridors/transit_windows_cache.h"
#include "aerospace/corridors/ui/transit_window_row.h"
#include "base/base64_text.h"
#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runLoopUntil;
using std::chrono::milliseconds;

constexpr double kLatitude = 47.37;
constexpr double kLongitude = 8.54;

// Minutes count from midnight UTC on 31 December 2026, so 600 to 612 is 10:00 to 10:12. The LL
// suffix matters: 600 * 60'000'000 is 36 billion microseconds, beyond a 32-bit int.
CorridorTransitWindow windowAt(int corridor, int startMinute, int endMinute, double rate, bool moon = false) {
  const std::int64_t day = base::DateTime::utc(2026, 12, 31).microsecondsSinceEpoch();
  return {corridor, moon, base::ZonedDateTime(day + startMinute * 60'000'000LL, 0),
          base::ZonedDateTime(day + endMinute * 60'000'000LL, 0), rate};
}

class CorridorTransitWindowsPageTest : public ::testing::Test {
 protected:
  // Clears the process-wide state first (windows cache, preferences, map controller), then seeds
  // the preferences and the camera with one and the same point, so the cached archive belongs to
  // the place the map shows.
  void SetUp() override {
    transitWindowsCache().clear();
    platform::Preferences& prefs = platform::Preferences::instance();
    prefs.clear();
    // The backend cannot be reached; the analysis comes from the cache.
    prefs.setString(common::kBackendEndpointKey,
                    "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()));
    prefs.setString(kCorridorCacheKey, base::encodeBase64(corridorTestSiteArchive(kLatitude, kLongitude)));
    // The port reads the user member at each call, so a test can change the account after setup.
    // TearDown removes the fill again.
    account.emplace(common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; });
    map::HomeMapController::instance().resetForTesting();
    map::homeMapCamera().setCameraTarget(common::GeoPoint{kLatitude, kLongitude});
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    host.resize(420, 800);
    // Its clock stands at 10:00 UTC on 31 December 2026, the day used by windowAt() and by the
    // page's own clock in sources(). The ground lookup answers 420, a value the first test finds
    // again in the compute request.
    controller = std::make_unique<AircraftCorridorController>(CorridorControllerDependencies{
        .staffToolsEnabled = [this] { return staff; },
        .createAnalysisClient =
            [] {
              return std::make_shared<CorridorAnalysisClient>(platform::HttpClient{},
                                                              [] { return std::optional<std::string>("r:token"); });
            },
        .lookupGroundElevation = [](double, double) -> QCoro::Task<std::optional<double>> { co_return 420.0; },
        .now = [] { return base::DateTime::utc(2026, 12, 31, 10); },
        .timings = {.userRefreshLimit = milliseconds(3000), .refreshLimit = milliseconds(3000)},
    });
  }
  // The pages hold a reference to the controller, so they go first. The settle() after each step
  // lets work that is already queued run out before the next object, and finally the account port,
  // is taken away.
  void TearDown() override {
    pages.clear();
    settle();
    controller.reset();
    settle();
    account.reset();
    map::HomeMapController::instance().resetForTesting();
    transitWindowsCache().clear();
  }
  // Work hops between threads: a pool job can post to the event loop, whose handler can queue a
  // microtask, which can start another pool job. One pass could stop halfway, so the chain gets
  // four rounds, each waiting at most two seconds for the pool.
  void settle() {
    for (int round = 0; round < 4; ++round) {
      QThreadPool::globalInstance()->waitForDone(2000);
      runLoopUntil([] { return false; }, milliseconds(5));
      platform::drainMicrotasks();
    }
  }

  // Starts from the real sources of the controller and replaces those that depend on rights, time,
  // computation or dialogs. The replacements read the fixture's members when called, so a test can
  // change staff, failing or picked after the page is open.
  CorridorTransitWindowsSources sources() {
    CorridorTransitWindowsSources s = defaultCorridorTransitWindowsSources(*controller);
    s.staffToolsEnabled = [this] { return staff; };
    s.listenToAccount = [this](std::function<void()> listener) { return accountChanged.add(std::move(listener)); };
    s.now = [] { return base::DateTime::utc(2026, 12, 31, 10); };
    // With no zone the page works in UTC: the day runs from midnight to midnight UTC, and minute
    // 600 is shown as 10:00.
    s.timeZone = [] { return std::shared_ptr<const base::IanaZone>(); };
    s.compute = [this](TransitWindowRequest request) -> QCoro::Task<std::vector<CorridorTransitWindow>> {
      // Recorded before the hold and failure branches, so the number of requests counts every
      // attempt, failed and stale ones included.
      requests.push_back(request);
      if (hold) {
        // The n-th request waits on held[n - 1], so a test that sets hold must have pushed a
        // completer for each request it will cause. The coroutine keeps its own copy of the
        // completer while it is suspended.
        const platform::Completer<std::vector<CorridorTransitWindow>> completer = *held[requests.size() - 1];
        co_return co_await completer;
      }
      if (failing) throw std::runtime_error("no ephemeris");
      co_return result;
    };
    // Notes the date the page proposes, then answers with picked; an empty picked stands for a
    // dismissed dialog.
    s.pickDate = [this](const QWidget*, QDate initial) -> QCoro::Task<std::optional<QDate>> {
      pickerInitial = initial;
      co_return picked;
    };
    s.useSpot = [this](const common::GeoPoint& point, const base::DateTime& time) { usedSpot = {point, time}; };
    return s;
  }
  // Waits in the order the data arrives: the site result first, then the corridors derived from
  // it, then the computation they start. Needs a cached analysis, since without one the first wait
  // runs into its timeout. The checks are EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  CorridorTransitWindowsPage& open(CorridorTransitWindowsSources s) {
    pages.push_back(std::make_unique<CorridorTransitWindowsPage>(*controller, std::move(s), &host));
    pages.back()->resize(420, 800);
    pages.back()->show();
    EXPECT_TRUE(runLoopUntil([&] { return controller->siteResult() && !controller->refreshing(); },
                             std::chrono::seconds(10)));
    EXPECT_TRUE(runLoopUntil([&] { return !controller->displayedCorridors()->empty(); }, std::chrono::seconds(10)));
    settle();
    return *pages.back();
  }
  CorridorTransitWindowsPage& open() { return open(sources()); }
  std::vector<QString> rowTexts(const QWidget& page) const {
    std::vector<QString> texts;
    for (const TransitWindowRow* row : rows(page)) texts.push_back(row->windowText());
    return texts;
  }
  // The rows in their order (the views carry no meta-object of their own).
  static std::vector<TransitWindowRow*> rows(const QWidget& page) {
    std::vector<TransitWindowRow*> found;
    for (QWidget* row : page.findChildren<QWidget*>("transitWindowRow")) found.push_back(dynamic_cast<TransitWindowRow*>(row));
    return found;
  }
  void look(QWidget& page, const char* name) {
    EXPECT_TRUE(page.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // The pages are children of this widget but owned by unique_ptr. Members are destroyed in
  // reverse order, so the pages go first and detach themselves; with the host gone first, they
  // would be deleted twice.
  QWidget host;
  std::optional<common::SignedInUser> user = common::SignedInUser{"u1", "r:token", 30};
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  bool staff = true;
  platform::ListenerList<> accountChanged;
  bool failing = false;
  bool hold = false;
  std::vector<std::shared_ptr<platform::Completer<std::vector<CorridorTransitWindow>>>> held;
  // Chosen so that the two sort orders differ: the Sun window has the higher flow (3 against 1.5),
  // the Moon window the earlier start (08:00 against 10:00).
  std::vector<CorridorTransitWindow> result{windowAt(0, 600, 612, 3), windowAt(0, 480, 490, 1.5, true)};
  std::vector<TransitWindowRequest> requests;
  std::optional<QDate> pickerInitial;
  std::optional<QDate> picked;
  std::optional<std::pair<common::GeoPoint, base::DateTime>> usedSpot;
  std::unique_ptr<AircraftCorridorController> controller;
  std::vector<std::unique_ptr<CorridorTransitWindowsPage>> pages;
};

TEST_F(CorridorTransitWindowsPageTest, ComputesTheDaysWindowsOnceAndShowsThemByFlowOrTime) {
  CorridorTransitWindowsPage& page = open();
  ASSERT_EQ(requests.size(), 1u);
  const TransitWindowRequest& request = requests[0];
  EXPECT_EQ(request.corridors.size(), 1u);
  EXPECT_TRUE(request.corridors[0].paths.has_value());
  EXPECT_EQ(request.windowStart.microsecondsSinceEpoch(), base::DateTime::utc(2026, 12, 31).microsecondsSinceEpoch());
  // The end is the next day's midnight, which here also lies in the next year.
  EXPECT_EQ(request.windowEnd.microsecondsSinceEpoch(), base::DateTime::utc(2027, 1, 1).microsecondsSinceEpoch());
  EXPECT_EQ(request.groundElevationM, 420);
  EXPECT_EQ(page.selectedDate(), (base::CalendarDate{2026, 12, 31}));
  EXPECT_FALSE(page.loading());
  // Flow order is the default: 3 flights per hour comes before 1.5.
  EXPECT_EQ(rowTexts(page), (std::vector<QString>{"Sun: 10:00–10:12", "Moon: 08:00–08:10"}));
  const auto shown = rows(page);
  EXPECT_EQ(shown[0]->corridorText(), "Corridor 1");
  EXPECT_EQ(shown[0]->rateText(), "Historical Flow During Window: Up to 3.0 Flights/Hour");
  look(page, "corridor_transit_windows_normal");

  page.setSortByTime(true);
  EXPECT_EQ(rowTexts(page), (std::vector<QString>{"Moon: 08:00–08:10", "Sun: 10:00–10:12"}));
  EXPECT_EQ(dynamic_cast<TransitWindowSortControl*>(page.findChild<QWidget*>("transitWindowSort"))->valueText(), "By Time");

  // A controller change with the same key computes nothing new.
  controller->requestCorridorPublish();
  // Calls the handler directly, so the check below does not depend on when the published change is
  // delivered. The unchanged count also covers the sort switch above, which only rearranges
  // windows already computed.
  page.onCorridorControllerChanged();
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(CorridorTransitWindowsPageTest, AnotherPageForTheSameKeyShowsTheCachedWindowsWithoutLoading) {
  open();
  ASSERT_EQ(requests.size(), 1u);
  // Destroys the first page, so the windows shown by the second can only come from the shared
  // cache.
  pages.clear();
  settle();
  CorridorTransitWindowsPage& again = open();
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_FALSE(again.loading());
  EXPECT_EQ(again.windows().size(), 2u);
}

TEST_F(CorridorTransitWindowsPageTest, ChangingTheBandsOrTheDateChangesTheKeyAndRecomputes) {
  CorridorTransitWindowsPage& page = open();
  ASSERT_EQ(requests.size(), 1u);
  // Changes which corridors are shown while the date stays the same, so the second request is due
  // to the bands alone.
  toggleCorridorBand(*controller, CorridorAltitudeBand::nearGround);
  settle();
  EXPECT_EQ(requests.size(), 2u);

  // Must be set before the task runs, as the fake picker answers at once with whatever is here.
  picked = QDate(2027, 3, 29);
  orvane::testing::runTask(page.pickTransitDate());
  settle();
  // The picker was offered the date selected before the change, not the new one.
  EXPECT_EQ(pickerInitial, QDate(2026, 12, 31));
  EXPECT_EQ(page.selectedDate(), (base::CalendarDate{2027, 3, 29}));
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].windowStart.microsecondsSinceEpoch(),
            base::DateTime::utc(2027, 3, 29).microsecondsSinceEpoch());

  // A dismissed picker changes nothing.
  picked.reset();
  orvane::testing::runTask(page.pickTransitDate());
  EXPECT_EQ(page.selectedDate(), (base::CalendarDate{2027, 3, 29}));
  EXPECT_EQ(requests.size(), 3u);
}

TEST_F(CorridorTransitWindowsPageTest, AFailureShowsTheErrorAndIsNotRetriedForTheSameKey) {
  // Makes compute throw after recording its request. The page turns the exception into its error
  // state instead of letting it escape.
  failing = true;
  CorridorTransitWindowsPage& page = open();
  EXPECT_TRUE(page.failed());
  EXPECT_FALSE(page.loading());
  ASSERT_NE(page.findChild<QLabel*>("transitWindowsError"), nullptr);
  EXPECT_EQ(page.findChild<QLabel*>("transitWindowsError")->text(), "The analysis is unavailable. Try again later.");
  look(page, "corridor_transit_windows_error");
  // The key is unchanged, so the page keeps its error and asks for nothing. The failure stays with
  // the page: the shared cache remains empty.
  page.onCorridorControllerChanged();
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(transitWindowsCache().size(), 0u);
}

TEST_F(CorridorTransitWindowsPageTest, AResultOvertakenByANewKeyIsDropped) {
  hold = true;
  // One completer for each of the two requests this test causes; both must exist before the page
  // opens, because compute looks them up by request number.
  held.push_back(std::make_shared<platform::Completer<std::vector<CorridorTransitWindow>>>());
  held.push_back(std::make_shared<platform::Completer<std::vector<CorridorTransitWindow>>>());
  CorridorTransitWindowsPage& page = open();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(page.loading());
  ASSERT_NE(page.findChild<QWidget*>("transitWindowsSpinner"), nullptr);
  look(page, "corridor_transit_windows_loading");

  // Selecting another day starts the second request while the first is still waiting.
  picked = QDate(2027, 1, 2);
  orvane::testing::runTask(page.pickTransitDate());
  ASSERT_EQ(requests.size(), 2u);
  // The older request finishes last week's question, so to speak: its window at 00:01 belongs to
  // 31 December, while the page now waits for 2 January. It must neither end the loading state nor
  // show a row.
  held[0]->complete({windowAt(0, 1, 2, 9)});
  settle();
  EXPECT_TRUE(page.loading()) << "the first day's result is stale";
  EXPECT_TRUE(page.windows().empty());
  // An empty list is a valid answer, so the loading state ends with the label for no windows and
  // not with an error.
  held[1]->complete({});
  settle();
  EXPECT_FALSE(page.loading());
  EXPECT_TRUE(page.windows().empty());
  ASSERT_NE(page.findChild<QLabel*>("transitWindowsNone"), nullptr);
  look(page, "corridor_transit_windows_empty");
}

TEST_F(CorridorTransitWindowsPageTest, WithoutAnAnalysisThePageSaysWhyAndOffersTheLoad) {
  // Removed before a page exists. The page is then built by hand, as open() would wait for a site
  // result that does not come here; a status with no refresh running marks the end of the attempt
  // instead.
  platform::Preferences::instance().remove(kCorridorCacheKey);
  pages.push_back(std::make_unique<CorridorTransitWindowsPage>(*controller, sources(), &host));
  CorridorTransitWindowsPage& page = *pages.back();
  page.resize(420, 800);
  page.show();
  ASSERT_TRUE(runLoopUntil([&] { return controller->status().has_value() && !controller->refreshing(); },
                           std::chrono::seconds(10)));
  settle();
  EXPECT_TRUE(requests.empty());
  ASSERT_NE(page.findChild<QLabel*>("transitWindowsStatus"), nullptr);
  EXPECT_EQ(page.findChild<QLabel*>("transitWindowsStatus")->text(),
            "Load a shared corridor summary for the map center first.");
  auto* load = page.findChild<QPushButton*>("transitWindowsLoad");
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->isEnabled());
  look(page, "corridor_transit_windows_no_analysis");
}

TEST_F(CorridorTransitWindowsPageTest, TheSpotFinderIsForStaffAndAChosenSpotMovesPinTimeAndMap) {
  const common::GeoPoint spot{47.4, 8.6};
  const base::DateTime at = base::DateTime::utc(2026, 12, 31, 10, 5);
  std::optional<base::CalendarDate> askedFor;
  CorridorTransitWindowsSources s = sources();
  // Captures locals by reference, so the finder may only be called while the test body runs. The
  // page itself lives on until TearDown.
  s.findSpot = [&](const QWidget*, base::CalendarDate date)
      -> QCoro::Task<std::optional<std::pair<common::GeoPoint, base::DateTime>>> {
    askedFor = date;
    co_return std::pair{spot, at};
  };
  CorridorTransitWindowsPage& page = open(s);
  ASSERT_NE(page.findChild<QPushButton*>("transitWindowsFindSpot"), nullptr);
  orvane::testing::runTask(page.openCorridorSpotFinder());
  // The finder is asked about the page's selected date, and its answer goes on to useSpot
  // unchanged.
  EXPECT_EQ(askedFor, (base::CalendarDate{2026, 12, 31}));
  ASSERT_TRUE(usedSpot);
  EXPECT_EQ(usedSpot->first, spot);
  EXPECT_EQ(usedSpot->second, at);

  // The end of staff rights empties the page, and the finder does nothing.
  usedSpot.reset();
  // The flag has to change before the notification, since the page asks for the rights again when
  // it is told. No settle() follows: the button, rows and date control must be gone by the time
  // notify() returns.
  staff = false;
  accountChanged.notify();
  EXPECT_EQ(page.findChild<QPushButton*>("transitWindowsFindSpot"), nullptr);
  EXPECT_EQ(page.findChild<QWidget*>("transitWindowRow"), nullptr);
  EXPECT_EQ(page.findChild<QWidget*>("transitWindowsDate"), nullptr);
  // Calling the method directly shows that the rights are checked there too and not only by
  // leaving out the button.
  orvane::testing::runTask(page.openCorridorSpotFinder());
  EXPECT_FALSE(usedSpot);
}

TEST_F(CorridorTransitWindowsPageTest, WithoutASiteFinderTheButtonIsHidden) {
  CorridorTransitWindowsSources s = sources();
  // An empty function means that no finder is available. The user is still staff here, so the
  // missing function alone hides the button.
  s.findSpot = nullptr;
  CorridorTransitWindowsPage& page = open(std::move(s));
  EXPECT_EQ(page.findChild<QPushButton*>("transitWindowsFindSpot"), nullptr);
}

}  // namespace
}  // namespace orvane::aerospace
