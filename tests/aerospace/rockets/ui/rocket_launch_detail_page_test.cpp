// The launch detail page opened by its route over the cached upcoming list:
// its cards, the states without pad coordinates and for a launch no longer
// listed, the ticker, the track revision and the server parameters.
#include "aerospace/rockets/ui/rocket_launch_detail_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QUuid>

#include "aerospace/rockets/launch_page_actions.h"
#include "aerospace/rockets/listed_launches.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/ui/launch_list_actions.h"
#include "aerospace/rockets/ui/launch_photo_card.h"
#include "aerospace/rockets/ui/rocket_launch_detail_route.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "aerospace/ui/routes.h"
#include "common/l10n/message_lookup.h"
#include "common/net/card_response_cache.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/recording_url_launcher.h"
#include "support/scoped_time_zone.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;

// Builds a small colour gradient and encodes it as PNG in memory, so the server can answer with a
// real picture without a file on disk. The conversion at the end copies by length, which keeps the
// zero bytes inside the data.
std::string pngBytes() {
  QImage image(320, 180, QImage::Format_RGB32);
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) image.setPixel(x, y, qRgb(20 + x / 3, 40 + y / 3, 120));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The buffer must be open for writing before the image is saved into it.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Runs the real page inside a navigator, with a local server for the pictures and a cached list in
// place of a download. The usual order in a test is to write the list with cacheList, call open,
// then change the clock, the observer or the store and look at the page. Clock, observer and
// parameter refresh reach the page through hooks shared by the whole process, so they are swapped
// in SetUp and put back in TearDown.
class RocketLaunchDetailPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is a single instance for the process; headings or imported tracks from an earlier
    // test would change the track computed here.
    RocketTrajectoryStore::instance().resetForTesting();
    // A random prefix gives each test its own list address. The cache file is named after that
    // address, so no test reads a list that another one wrote.
    const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    platform::Preferences::instance().setString(kLaunchLibraryBaseUrlKey, server.url(prefix));
    platform::Preferences::instance().setString(kPadMapSearchBaseUrlKey, "https://maps.example.org");
    server.route("GET", "/pictures/falcon.png", [](const orvane::testing::RecordedRequest&) {
      return LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}, .body = pngBytes()};
    });
    server.route("GET", "/pictures/missing.png", [](const orvane::testing::RecordedRequest&) {
      return LocalHttpServer::Response{.status = 404, .body = "gone"};
    });
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    registerAerospaceRoutes(navigator.routeRegistry());
    navigator.resize(430, 1900);
    navigator.show();
    // The launch list the page is opened from.
    auto list = navigator.push(std::make_unique<platform::ui::PageRoute>(new QWidget()));
    RocketLaunchDetailHooks& hooks = rocketLaunchDetailHooks();
    // This is a copy, taken before the replacements below, because the hooks themselves are held
    // by reference.
    savedHooks = hooks;
    // Both lambdas read the fixture's members when they are called, so a test moves the page's
    // time or place by plain assignment.
    hooks.clock = [this] { return now; };
    hooks.observer = [this] { return observer; };
    // Records the id and then waits, which holds the page in the state before its parameters are
    // loaded until the test completes paramsDone.
    hooks.ensureServerLaunchParams = [this](std::string id) -> QCoro::Task<> {
      refreshed.push_back(id);
      co_await paramsDone;
    };
  }
  void TearDown() override {
    // A refresh still waiting here would otherwise stay suspended on a member that is about to be
    // destroyed. Some tests have completed it already, hence the check.
    if (!paramsDone.isCompleted()) paramsDone.complete();
    navigator.hide();
    settle();
    // Restored only after settle has let the resumed work finish under the test's hooks. They
    // capture this fixture and must not outlive it.
    rocketLaunchDetailHooks() = savedHooks;
    RocketTrajectoryStore::instance().resetForTesting();
  }

  // The default launch has every optional part filled in, and tests erase or overwrite what they
  // want to see missing. Liftoff is 2 hours 30 minutes after the fixture's clock, and the window
  // lasts four hours. Coordinates are strings, and a probability of 0 is a real value, not a
  // missing one. json::array is spelled out for the lists because nested braces alone can be read
  // as an object.
  nlohmann::json launchJson(const std::string& id) const {
    return {{"id", id},
            {"name", "Falcon 9 Block 5 | Starlink Group 12-7"},
            {"net", "2026-03-05T23:30:00Z"},
            {"net_precision", {{"name", "Minute"}}},
            {"window_start", "2026-03-05T23:30:00Z"},
            {"window_end", "2026-03-06T03:30:00Z"},
            {"probability", 0},
            {"status", {{"name", "Go for Launch"}, {"abbrev", "Go"}}},
            {"launch_service_provider", {{"name", "SpaceX"}}},
            {"rocket", {{"configuration", {{"full_name", "Falcon 9 Block 5"}}}}},
            {"mission",
             {{"description", "A batch of satellites for the low Zuzur orbit constellation."},
              {"orbit", {{"name", "Low Zuzur Orbit"}}}}},
            {"pad",
             {{"name", "Space Launch Complex 40"},
              {"latitude", "28.5618571"},
              {"longitude", "-80.577366"},
              {"location", {{"name", "Cape Canaveral SFS, FL, USA"}, {"timezone_name", "America/New_York"}}}}},
            {"image", server.url("/pictures/falcon.png")},
            {"vid_urls", nlohmann::json::array({{{"url", "https://video.example.org/live"}}})},
            {"timeline",
             nlohmann::json::array({{{"type", {{"id", 2}, {"abbrev", "Prop load"}}}, {"relative_time", "-PT35M"}},
                                    {{"type", {{"id", 1}, {"abbrev", "Liftoff"}}}, {"relative_time", "PT0S"}},
                                    {{"type", {{"id", 10}, {"abbrev", "Max-Q"}}}, {"relative_time", "PT1M12S"}},
                                    {{"type", {{"id", 12}, {"abbrev", "MECO"}}}, {"relative_time", "PT2M28S"}},
                                    {{"type", {{"id", 13}, {"abbrev", "Stage 2 separation"}}},
                                     {"relative_time", "PT2M32S"}}})}};
  }
  // Stamps the entry with the real time, not the fixture's, and must run before the page is
  // opened. A second call in the same test writes to the same file and replaces the list. A failed
  // ASSERT only leaves this helper; the test itself goes on.
  void cacheList(const std::vector<nlohmann::json>& list) {
    const nlohmann::json launches(list);
    const auto folder = common::cardCacheDirectory(kRocketCacheKind);
    ASSERT_TRUE(folder);
    ASSERT_TRUE(common::writeCardCacheEntry(*folder / common::cardCacheFileName(upcomingLaunchesUrl()),
                                            {base::DateTime::now(), nlohmann::json{{"results", launches}}.dump()}));
  }
  // Opens the page by its route name, as the app would, and returns null if something else ended
  // up on top. ASSERT can't be used in a function that returns a value, so callers check the
  // pointer themselves.
  RocketLaunchDetailPage* open(const std::string& id) {
    auto pushed = navigator.pushNamed(kRocketLaunchDetailRoute, launchRouteArguments(id));
    settle();
    auto* page = dynamic_cast<RocketLaunchDetailPage*>(navigator.currentRoute() ? navigator.currentRoute()->page() : nullptr);
    EXPECT_NE(page, nullptr);
    return page;
  }
  // Moves the animation clock by 800 milliseconds in eight steps and handles pending events after
  // each, so route transitions finish without waiting. Real timers and network answers don't get
  // any faster; tests that need those run the event loop until a condition holds.
  void settle() {
    for (int i = 0; i < 8; ++i) {
      clock.advance(std::chrono::milliseconds(100));
      QCoreApplication::processEvents();
    }
  }
  void save(RocketLaunchDetailPage* page, const char* name) {
    settle();
    EXPECT_TRUE(page->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  LocalHttpServer server;
  // Members are destroyed in reverse order, so the clock and the server, declared first, are still
  // there while the navigator and its pages go away.
  platform::ui::ManualAnimationClock clock;
  platform::ui::Navigator navigator;
  RocketLaunchDetailHooks savedHooks;
  base::DateTime now = base::DateTime::utc(2026, 3, 5, 21, 0, 0);
  std::pair<double, double> observer{30.33, -81.66};  // Jacksonville, 230 km north of the pad
  std::vector<std::string> refreshed;
  platform::Completer<void> paramsDone;
};

// The English 12-hour clock puts a narrow no-break space (U+202F) before AM and PM.
TEST_F(RocketLaunchDetailPageTest, RouteOpensTheListedLaunchWithAllItsCards) {
  // Berlin is one hour ahead of UTC in early March, so liftoff at 23:30 UTC reads 12:30 AM on
  // March 6. At the pad, five hours behind UTC, the same moment is 6:30 PM on March 5. The two
  // facts must therefore differ in date as well as in hour.
  orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  // The second entry makes sure that the page picks its launch by id and doesn't simply show
  // whatever the list holds.
  cacheList({launchJson("f9-1"), launchJson("other")});
  RocketLaunchDetailPage* page = open("f9-1");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->launch());
  EXPECT_EQ(page->launch()->id, "f9-1");
  EXPECT_EQ(page->titleLabel()->toolTip(), "Falcon 9 Block 5 | Starlink Group 12-7");
  EXPECT_EQ(page->statusLabel()->text(), "Go for Launch");
  EXPECT_EQ(page->statusLabel()->palette().color(QPalette::WindowText),
            platform::ui::Theme::of(page).colors().statusGood);
  // Opening the page must ask for the parameters exactly once, and only for this launch.
  EXPECT_EQ(refreshed, std::vector<std::string>{"f9-1"});
  EXPECT_FALSE(page->paramsLoaded());
  ASSERT_NE(page->photoCard(), nullptr);
  EXPECT_EQ(page->photoCard()->chart(), nullptr) << "no track before the parameters";
  EXPECT_TRUE(page->observerData().shootability);

  const QStringList& facts = page->factTexts();
  // From 21:00 to 23:30 leaves 2 hours 30 minutes. The countdown is always expected as the first
  // fact.
  EXPECT_EQ(facts[0], "T- 02:30:00");
  EXPECT_TRUE(facts.contains("Liftoff: March 6  12:30\u202FAM")) << facts.join(" | ").toStdString();
  EXPECT_TRUE(facts.contains("Minute precision — time may slip"));
  EXPECT_TRUE(facts.contains("At the pad: March 5  6:30\u202FPM EST")) << facts.join(" | ").toStdString();
  EXPECT_TRUE(facts.contains("Window March 6  12:30\u202FAM – 4:30\u202FAM"));
  // Zero must still produce a row; the row disappears only when the value is missing, which the
  // status test covers.
  EXPECT_TRUE(facts.contains("Launch probability 0% (range weather)"));
  for (const char* text : {"Rocket", "Falcon 9 Block 5", "Agency", "SpaceX", "Orbit", "Low Zuzur Orbit", "Pad",
                           "Space Launch Complex 40", "Location", "Cape Canaveral SFS, FL, USA", "Open in Maps",
                           "Mission", "Flight timeline"}) {
    EXPECT_TRUE(facts.contains(text)) << text;
  }
  ASSERT_NE(page->timelineView(), nullptr);
  ASSERT_NE(page->livestreamButton(), nullptr);

  // The picture replaces the placeholder once it has arrived.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return page->imageBox() && !page->imagePlaceholder(); }));

  // Has to exist before the clicks, because it collects the addresses that they open.
  orvane::testing::RecordingUrlLauncher browser;
  static_cast<QAbstractButton*>(page->mapsPill())->click();
  static_cast<QAbstractButton*>(page->livestreamButton())->click();
  ASSERT_EQ(browser.opened().size(), 2u);
  // The coordinates appear in the query with all the digits the list gave them, behind the base
  // address set in SetUp.
  EXPECT_EQ(browser.opened()[0].url, "https://maps.example.org/maps/search/?api=1&query=28.5618571,-80.577366");
  EXPECT_EQ(browser.opened()[1].url, "https://video.example.org/live");

  // The completed refresh brings the track in.
  paramsDone.complete();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return page->paramsLoaded(); }));
  // The card is fetched from the page again because loading the parameters may have replaced it.
  // Its chart was null before and must be there now.
  ASSERT_NE(page->photoCard(), nullptr);
  EXPECT_NE(page->photoCard()->chart(), nullptr);
  EXPECT_TRUE(page->observerData().track);
  save(page, "rocket_launch_detail");
}

TEST_F(RocketLaunchDetailPageTest, TheCountdownFollowsTheClockEverySecond) {
  cacheList({launchJson("f9-1")});
  RocketLaunchDetailPage* page = open("f9-1");
  ASSERT_NE(page, nullptr);
  // Ticks may change the countdown label but must not rebuild the page, so the number of builds is
  // compared at the end.
  const int builds = page->builds();
  now = base::DateTime::utc(2026, 3, 5, 23, 29, 59);
  page->tick();
  EXPECT_EQ(page->countdownLabel()->text(), "T- 00:00:01");
  // Zero still belongs to the countdown. The text changes to "In flight" only one second later.
  now = base::DateTime::utc(2026, 3, 5, 23, 30, 0);
  page->tick();
  EXPECT_EQ(page->countdownLabel()->text(), "T- 00:00:00");
  now = base::DateTime::utc(2026, 3, 5, 23, 30, 1);
  page->tick();
  EXPECT_EQ(page->countdownLabel()->text(), "In flight");
  EXPECT_EQ(page->builds(), builds) << "the observer did not move";
  // The ticker itself drives the same step.
  now = base::DateTime::utc(2026, 3, 6, 2, 0, 0);
  // tick() is not called here, so the text can change only if the page's own timer fires. Two and
  // a half hours after liftoff the launch no longer counts as in flight.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return page->countdownLabel()->text() == "Launched"; },
                                            std::chrono::seconds(3)));
}

TEST_F(RocketLaunchDetailPageTest, AMovedObserverOrATrackChangeRecomputesAtOnce) {
  cacheList({launchJson("f9-1")});
  RocketLaunchDetailPage* page = open("f9-1");
  ASSERT_NE(page, nullptr);
  paramsDone.complete();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->paramsLoaded(); }));
  const double distance = page->observerData().shootability->distanceKm;
  // Read after the parameters have arrived, so the rebuild they cause isn't counted. The tick that
  // follows shows that an unmoved observer costs nothing.
  int builds = page->builds();
  page->tick();
  EXPECT_EQ(page->builds(), builds);
  // Moving the observer has no effect by itself; the next tick notices the difference and rebuilds
  // once, with a new distance.
  observer = {29.0, -81.0};
  page->tick();
  EXPECT_EQ(page->builds(), builds + 1);
  EXPECT_NE(page->observerData().shootability->distanceKm, distance);

  // A heading set on this page rebuilds it at once, without waiting for the ticker.
  builds = page->builds();
  // The new heading is taken relative to the current one, so it is sure to be a change. The build
  // count is checked right after the call, without events or a tick, so the page must react to the
  // store directly.
  const double heading = page->observerData().track->azimuth;
  RocketTrajectoryStore::instance().setRocketAzimuth("f9-1", heading + 30, false);
  EXPECT_EQ(page->builds(), builds + 1);
  ASSERT_TRUE(page->observerData().track);
  EXPECT_NEAR(page->observerData().track->azimuth, heading + 30, 1e-6);
}

TEST_F(RocketLaunchDetailPageTest, RemovingTheImportOnThePageRefreshesTheTrackAtOnce) {
  cacheList({launchJson("f9-1")});
  // Set after SetUp and before the page is opened. TearDown brings back the earlier copy of the
  // hooks, so the stub ends with this test.
  rocketLaunchDetailHooks().photoCard.showTrackImportSheet = [](QWidget*, const RocketLaunch&) {};
  // The first row lies at the coordinates of the pad in launchJson. The track is stored before the
  // page is opened, so the first one shown is already the imported one.
  const TrackRows vehicle{{28.56, -80.58, 0, 0, 2}, {28.7, -80.2, 60, 120, 2}, {29.0, -79.5, 150, 300, 2}};
  RocketTrajectoryStore::instance().saveRocketTrack("f9-1", vehicle);
  RocketLaunchDetailPage* page = open("f9-1");
  ASSERT_NE(page, nullptr);
  paramsDone.complete();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->paramsLoaded(); }));
  ASSERT_NE(page->photoCard(), nullptr);
  ASSERT_NE(page->photoCard()->clearImportButton(), nullptr);
  EXPECT_EQ(page->observerData().track->confidence, TrajConfidence::imported);
  const int builds = page->builds();
  page->photoCard()->clearImportButton()->click();
  settle();
  // One click means one rebuild, even after settle has given later notifications time to arrive.
  EXPECT_EQ(page->builds(), builds + 1);
  EXPECT_EQ(page->photoCard()->clearImportButton(), nullptr);
  ASSERT_TRUE(page->observerData().track);
  // Removing the import leads back to a track from another source, not to an empty chart.
  EXPECT_NE(page->observerData().track->confidence, TrajConfidence::imported);
}

// Only the abbreviation "Go", in any case, earns the good colour. Everything else is shown as
// caution, even a launch that has already succeeded. An empty name is displayed as a dash.
TEST_F(RocketLaunchDetailPageTest, StatusColoursAndRowsThatStayAway) {
  const auto& colours = platform::ui::Theme::of(&navigator).colors();
  struct Case {
    const char* abbrev;
    const char* name;
    bool good;
  };
  for (const Case& c : {Case{"GO", "Go for Launch", true}, Case{"go", "Go", true}, Case{"TBD", "To Be Determined", false},
                        Case{"TBC", "To Be Confirmed", false}, Case{"Hold", "On Hold", false},
                        Case{"Success", "Launch Successful", false}, Case{"TBD", "", false}}) {
    // Two cases share the abbreviation TBD, so the name is added to keep the ids apart.
    nlohmann::json launch = launchJson(std::string("s-") + c.abbrev + c.name);
    launch["status"] = {{"name", c.name}, {"abbrev", c.abbrev}};
    // Each of the next edits removes the reason for one row: a window without length, no
    // probability, and a pad in the same time zone as the device.
    launch["window_end"] = launch["window_start"];
    launch.erase("probability");
    launch["pad"]["location"]["timezone_name"] = "Europe/Berlin";
    cacheList({launch});
    // Stays in force while the page is opened and checked, and gives the previous zone back at the
    // end of each round.
    orvane::testing::ScopedTimeZone zone("Europe/Berlin");
    RocketLaunchDetailPage* page = open(launch["id"]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->statusLabel()->palette().color(QPalette::WindowText),
              c.good ? colours.statusGood : colours.statusCaution)
        << c.abbrev;
    if (std::string(c.name).empty()) EXPECT_EQ(page->statusLabel()->text(), "—");
    const QString facts = page->factTexts().join("\n");
    EXPECT_FALSE(facts.contains("Window")) << "start equals end";
    EXPECT_FALSE(facts.contains("Launch probability"));
    EXPECT_FALSE(facts.contains("At the pad")) << "the pad shares the device's clock";
    // Returns to the list page and lets the transition end, so the next round opens its page from
    // the same starting point.
    navigator.pop();
    settle();
  }
}

TEST_F(RocketLaunchDetailPageTest, WithoutPadCoordinatesNoMapsPillAndNoAssessment) {
  nlohmann::json launch = launchJson("no-pad");
  launch["pad"].erase("latitude");
  launch["pad"].erase("longitude");
  launch["image"] = server.url("/pictures/missing.png");
  // With concerns given, the row names them after a dash; without them, as in the first page test,
  // it ends in "(range weather)".
  launch["weather_concerns"] = "Cumulus clouds";
  launch["probability"] = 80;
  cacheList({launch});
  RocketLaunchDetailPage* page = open("no-pad");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->mapsPill(), nullptr);
  EXPECT_FALSE(page->observerData().shootability);
  ASSERT_NE(page->photoCard(), nullptr);
  // The fixture does supply an observer, but without pad coordinates nothing can be assessed, and
  // the card falls back to the text that asks for a location.
  EXPECT_EQ(page->photoCard()->texts(),
            (QStringList{"Shoot it from here?", "Set your location to see what's shootable from here."}));
  EXPECT_TRUE(page->factTexts().contains("Launch probability 80% — weather concerns: Cumulus clouds"));
  // The failed picture leaves the placeholder.
  for (int i = 0; i < 30; ++i) settle();
  EXPECT_NE(page->imagePlaceholder(), nullptr);
  ASSERT_NE(page->imageBox(), nullptr);
  // The box keeps a 16:9 shape; a width of 400 gives a height of 225. The tolerance of 1 covers
  // widths that don't divide evenly.
  EXPECT_NEAR(page->imageBox()->height(), page->imageBox()->width() * 9 / 16, 1);
  EXPECT_TRUE(page->imagePlaceholder()->isVisible());
  EXPECT_EQ(page->imagePlaceholder()->size(), QSize(120, 120));
  save(page, "rocket_launch_detail_no_pad");
}

TEST_F(RocketLaunchDetailPageTest, ALaunchNoLongerListedShowsTheNotListedText) {
  cacheList({launchJson("f9-1")});
  RocketLaunchDetailPage* page = open("gone");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->launch());
  // Without a launch there is nothing to refresh, so the hook must not have been called.
  EXPECT_TRUE(refreshed.empty());
  const auto labels = page->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
    return label->text() == "This launch is no longer in the upcoming list.";
  }));
  save(page, "rocket_launch_detail_not_found");
  // The cached list itself is readable and still has its entry, so the text above was caused by
  // the unknown id alone.
  EXPECT_FALSE(findListedLaunch("f9-1") == std::nullopt);
  // A number, an empty string and missing arguments must all give no id instead of throwing.
  EXPECT_FALSE(launchIdFromRouteArguments(nlohmann::json{{"launchId", 5}}));
  EXPECT_FALSE(launchIdFromRouteArguments(nlohmann::json{{"launchId", ""}}));
  EXPECT_FALSE(launchIdFromRouteArguments(nullptr));
}

TEST_F(RocketLaunchDetailPageTest, TheLaunchListsOpeningActionShowsThePage) {
  cacheList({launchJson("f9-1")});
  QWidget* list = navigator.currentRoute()->page();
  // Only the id is filled in. The name checked at the end can therefore come only from the cached
  // list, not from the object handed over.
  RocketLaunch launch;
  launch.id = "f9-1";
  auto opened = openLaunchDetail(list, launch);
  settle();
  auto* page = dynamic_cast<RocketLaunchDetailPage*>(navigator.currentRoute()->page());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->launch());
  EXPECT_EQ(page->launch()->name, "Falcon 9 Block 5 | Starlink Group 12-7");
}

TEST_F(RocketLaunchDetailPageTest, AChineseInterfaceRenamesAChineseLaunchOnThePage) {
  nlohmann::json launch = launchJson("cz-2d");
  launch["name"] = "Long March 2D | Yaogan-45";
  launch["pad"]["location"]["name"] = "Jiuquan Satellite Launch Center, People's Republic of China";
  cacheList({launch});
  RocketLaunchDetailPage* page = open("cz-2d");
  ASSERT_NE(page, nullptr);
  // Keeps the English title as a value, because the label changes once the language does.
  const QString english = page->titleLabel()->toolTip();
  // Providing the scope again while the page is open must be enough to update it; the page is not
  // reopened.
  common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("zh"),
                                     orvane::l10n::viviz::makeLocaleMessages("zh"));
  settle();
  EXPECT_NE(page->titleLabel()->toolTip(), english);
  EXPECT_TRUE(page->factTexts().contains("火箭"));
}

TEST_F(RocketLaunchDetailPageTest, ADamagedCachedListGivesNoLaunch) {
  const auto folder = common::cardCacheDirectory(kRocketCacheKind);
  ASSERT_TRUE(folder);
  // The entry is valid JSON in the right place, but "results" is a number instead of a list. The
  // lookup has to answer with no launch and must not throw.
  ASSERT_TRUE(common::writeCardCacheEntry(*folder / common::cardCacheFileName(upcomingLaunchesUrl()),
                                          {base::DateTime::now(), R"({"results": 7})"}));
  EXPECT_FALSE(findListedLaunch("f9-1"));
}

}  // namespace
}  // namespace orvane::aerospace
