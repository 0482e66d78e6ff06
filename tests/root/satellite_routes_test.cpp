// The satellite pages open by their route names in the started application.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/ui/satellite_picker_page.h"
#include "aerospace/satellites/ui/satellite_position_card.h"
#include "aerospace/satellites/ui/station_map_request.h"
#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/rockets/launch_library_address.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/ui/satellite_position_card.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/shell/home_page_slot.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

// The element sets come from the local server.
const char* kStations =
    "ISS (ZARYA)\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";

class SatelliteRoutesTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    for (const char* key : {aerospace::kCelestrakBaseUrlKey, aerospace::kIssEphemerisBaseUrlKey,
                            aerospace::kCssOrbitPageBaseUrlKey, aerospace::kLaunchLibraryBaseUrlKey,
                            aerospace::kStarlinkStatisticsBaseUrlKey}) {
      platform::Preferences::instance().setString(key, server.baseUrl());
    }
    server.route("GET", "/NORAD/elements/gp.php", {.body = kStations});
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php",
                 {.body = R"([{"NORAD_CAT_ID": 25544, "EPOCH": "2008-09-20T12:25:40"}])"});
    aerospace::setCatalogueSlotClockForTesting(&slotClock);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    AppStartTest::TearDown();
    aerospace::setCatalogueSlotClockForTesting(nullptr);
    aerospace::resetCatalogueRequestSlotsForTesting();
    aerospace::resetCatalogueFetchesForTesting();
  }
  // A loading page spins without end, so time moves in steps here.
  void step() {
    for (int i = 0; i < 10; ++i) {
      clock.advance(std::chrono::milliseconds(50));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  // Pushes the route and waits until its page is on top and shown.
  QWidget* openRoute(const char* name, nlohmann::json arguments) {
    auto opened = root->navigator().pushNamed(name, std::move(arguments));
    for (int i = 0; i < 40 && (currentPage() == nullptr || !currentPage()->isVisible()); ++i) step();
    step();
    return currentPage();
  }

  orvane::testing::LocalHttpServer server;
  aerospace::testing::ManualSlotClock slotClock;
};

TEST_F(SatelliteRoutesTest, ThePickerThePositionCardAndTheStationMapOpenByName) {
  QWidget* picker = openRoute(aerospace::kSatellitePickerRoute,
                              aerospace::pickerSelectionToJson({{25544, "ISS", "stations"}}));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->objectName(), QStringLiteral("satellitePickerPage"));
  snapshot("app_satellite_picker");

  QWidget* card = openRoute(aerospace::kSatellitePositionRoute, nullptr);
  ASSERT_NE(card, nullptr);
  auto* position = dynamic_cast<aerospace::SatellitePositionCard*>(
      card->findChild<QWidget*>(QStringLiteral("satellitePositionCard")));
  ASSERT_NE(position, nullptr);
  // Its loads end before the test does (the ISS loads, the CSS has no element set here).
  for (int i = 0; i < 200 && position->loading(); ++i) step();
  EXPECT_FALSE(position->loading());
  snapshot("app_satellite_position");

  const aerospace::TleRecord iss = aerospace::parseTle(
      "ISS (ZARYA)\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
  QWidget* map = openRoute(aerospace::kStationMapRoute,
                           aerospace::stationMapRequestToJson({.elementSet = iss, .stationName = "ISS",
                                                               .time = base::DateTime::utc(2008, 9, 20, 12)}));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->objectName(), QStringLiteral("stationMapPage"));
  snapshot("app_station_map");
}

TEST_F(SatelliteRoutesTest, TheFrontPagesSatellitePositionEntryBuildsTheCard) {
  const home::ToolCardEntry* entry = home::findToolCard("station_now");
  ASSERT_NE(entry, nullptr);
  std::unique_ptr<QWidget> page(entry->page());
  EXPECT_NE(dynamic_cast<aerospace::SatellitePositionCard*>(page.get()), nullptr);
}

TEST_F(SatelliteRoutesTest, BesideTheHomePageThePositionCardFollowsThePlanningPlaceAndTime) {
  // The home page comes once the privacy terms are accepted.
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  for (int i = 0; i < 20 && home::currentHomePage() == nullptr; ++i) settle();
  ASSERT_NE(home::currentHomePage(), nullptr);
  const aerospace::SatellitePositionCardSources sources = aerospace::SatellitePositionCardSources::app();
  EXPECT_NE(sources.connectivityRestored, nullptr);
  EXPECT_NE(sources.planningPlace, nullptr);
  EXPECT_NE(sources.planningTimeRevision, nullptr);
  EXPECT_NE(sources.planningClock, nullptr);
}

}  // namespace
}  // namespace orvane::root
