// The station height page: opened by its route, one download per station
// however often the user switches, its loading, chart and failure states.
#include "aerospace/satellites/ui/station_oem_height_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <cstdlib>
#include <ctime>

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/ui/station_height_header.h"
#include "aerospace/satellites/ui/station_oem_height_chart.h"
#include "aerospace/ui/routes.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// Checks the station height page against a local test server. oemFile writes a one-day ephemeris
// that the server returns for the ISS, while the Chinese station's address answers with an error,
// so one fixture gives both the chart and the failure state. Tests open a page, wait until its
// body reports the state they expect, and then look at the switcher, the chart and the number of
// downloads. The last test reaches the page through the route registry and a navigator instead of
// building it directly.
std::string oemFile(double radius) {
  std::string text = "CCSDS_OEM_VERS = 2.0\nSTART_TIME = 2024-05-01T00:00:00.000\nSTOP_TIME = 2024-05-02T00:00:00.000\n";
  for (int i = 0; i <= 360; ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "2024-05-01T%02d:%02d:00.000 %.3f 0 0 0 7.66 0\n", (i * 4) / 60, (i * 4) % 60,
                  radius + 8 * std::sin(i * 4 / 92.0 * 6.283185307));
    if (i == 360) std::snprintf(line, sizeof line, "2024-05-02T00:00:00.000 %.3f 0 0 0 7.66 0\n", radius);
    text += line;
  }
  return text;
}

// Takes the server and the catalogue from CatalogueTest and adds a host window with theme,
// messages and a layout. The pages are children of the host.
class StationOemHeightPageTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    // Has to come first, because the routes set at the end of this method need the server of the
    // base fixture.
    CatalogueTest::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(420, 640);
    new QVBoxLayout(&host);
    // The status is left at its default here, while the address below answers 500; that difference
    // is what tells the two stations apart in these tests.
    server.route("GET", "/iss-coords/current/ISS_OEM/ISS.OEM_J2K_EPH.txt", {.body = oemFile(6790)});
    server.route("GET", "/news/202107/t20210722_48418.html", {.status = 500, .body = "down"});
  }
  // Opens the page with its clock fixed at 12:00Z, the middle of the day that oemFile covers, and
  // returns while the download may still be running.
  StationOemHeightPage* open(std::vector<SpaceStation> stations) {
    auto* page = new StationOemHeightPage(std::move(stations), catalogue(),
                                          [] { return base::DateTime::utc(2024, 5, 1, 12); }, &host);
    host.layout()->addWidget(page);
    host.show();
    QCoreApplication::processEvents();
    return page;
  }
  // Runs the event loop until the body reports the wanted state, for at most 500 rounds of up to
  // 20 ms each, about ten seconds. A failed ASSERT leaves only this helper, not the test that
  // called it.
  void waitForState(StationOemHeightPage* page, const char* state) {
    // The state is a C string, so it is wrapped in std::string to compare the text and not the
    // address.
    for (int i = 0; i < 500 && std::string(page->body()->state()) != state; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_STREQ(page->body()->state(), state);
    QCoreApplication::processEvents();
  }
  void save(const char* name) {
    host.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  QWidget host;
};

TEST_F(StationOemHeightPageTest, OneStationShowsLoadingThenItsChartWithoutASwitcher) {
  StationOemHeightPage* page = open({SpaceStation::iss});
  // The download needs more turns of the event loop than open() gives it, so the first state can
  // still be seen here.
  EXPECT_STREQ(page->body()->state(), "loading");
  save("station_oem_height_page_loading");
  waitForState(page, "chart");
  EXPECT_EQ(page->switcher(), nullptr);
  ASSERT_NE(page->body()->chart(), nullptr);
  // One day in four-minute steps is 360 steps, so with both ends there are 361 vectors, and none
  // was lost in parsing.
  EXPECT_EQ(page->body()->chart()->window().vectors()->size(), 361u);
  save("station_oem_height_page_normal");
}

TEST_F(StationOemHeightPageTest, SwitchingBackAndForthDownloadsEachStationOnce) {
  StationOemHeightPage* page = open({SpaceStation::iss, SpaceStation::css});
  waitForState(page, "chart");
  ASSERT_NE(page->switcher(), nullptr);
  page->selectStation(SpaceStation::css);
  waitForState(page, "unavailable");
  save("station_oem_height_page_error");
  page->selectStation(SpaceStation::iss);
  waitForState(page, "chart");
  // There is no waiting after this switch: the state is read at once, so it must come from the
  // load already kept for this station.
  page->selectStation(SpaceStation::css);
  // The failed load stays: the same failure again, no new request.
  EXPECT_STREQ(page->body()->state(), "unavailable");
  // Four stations were shown in turn, counting the first, but only two downloads were started, one
  // for each station.
  EXPECT_EQ(page->downloadsStarted(), 2);
  std::size_t oemRequests = 0;
  for (const auto& request : server.requests()) {
    // Counts on the server's side too, by the parts of the path that mark the two addresses. Two
    // hits mean that the failed request was not tried again.
    if (request.path.find("OEM") != std::string::npos || request.path.find("news") != std::string::npos) ++oemRequests;
  }
  EXPECT_EQ(oemRequests, 2u);
}

TEST_F(StationOemHeightPageTest, RotatingKeepsTheStationAndData) {
  StationOemHeightPage* page = open({SpaceStation::iss, SpaceStation::css});
  waitForState(page, "chart");
  // Makes the host wider than tall, which turns the open page to landscape without building a new
  // one.
  host.resize(900, 420);
  QCoreApplication::processEvents();
  EXPECT_TRUE(page->landscape());
  EXPECT_EQ(page->station(), SpaceStation::iss);
  EXPECT_STREQ(page->body()->state(), "chart");
  EXPECT_NE(page->header(), nullptr);
  // Still one download, so the new layout went on using the data that was already loaded.
  EXPECT_EQ(page->downloadsStarted(), 1);
  save("station_oem_height_page_landscape");
}

TEST_F(StationOemHeightPageTest, TheRouteOpensThePage) {
  platform::ui::RouteRegistry registry;
  registerAerospaceRoutes(registry);
  // The inner braces become a JSON array, so the argument is a list of stations with css as its
  // single entry.
  auto route = registry.create("aerospace.station_oem_height", nlohmann::json{{"stations", {"css"}}});
  ASSERT_NE(route, nullptr);
  platform::ui::Navigator navigator;
  // The navigator is a window of its own outside the host, so it needs its own theme and messages
  // before any page is pushed.
  platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
  common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                                     orvane::l10n::viviz::makeLocaleMessages("en"));
  navigator.resize(420, 640);
  // A plain page goes in first, so the tested route opens on top of another one.
  navigator.push(std::make_unique<platform::ui::PageRoute>(new QWidget));
  // The push gives back work that ends later, so it is run detached instead of being waited for.
  // The route is moved in, so the local pointer is empty afterwards.
  platform::runDetached(navigator.push(std::move(route)));
  navigator.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  ASSERT_NE(navigator.currentRoute(), nullptr);
  EXPECT_EQ(navigator.currentRoute()->name(), "aerospace.station_oem_height");
  // The cast is checked at run time, so a route that opened some other page would give null and
  // stop the test on the next line.
  auto* page = dynamic_cast<StationOemHeightPage*>(navigator.currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->station(), SpaceStation::css);
  ASSERT_NE(page->body(), nullptr);
  // The Chinese station's page answers 500 here.
  waitForState(page, "unavailable");
  // The page needs at least one station; an empty list is refused in the constructor, before there
  // is any page to show.
  EXPECT_THROW(StationOemHeightPage({}, catalogue()), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::aerospace
