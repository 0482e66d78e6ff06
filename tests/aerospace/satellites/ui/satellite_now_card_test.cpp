// The satellite now card: where the satellite stands for the observer, the
// details it shows and the station map request its globe opens.
#include "aerospace/satellites/ui/satellite_now_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/ui/satellite_cells.h"
#include "aerospace/satellites/ui/station_map_request.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// Checks the card and its helpers against two element sets that share an epoch and an orbit and
// differ in name, number and drag. The plain functions run first on parsed sets and given times.
// The card tests then build the widget in a window that carries theme and messages, and take their
// expected angles from satelliteNowState, so card and function must agree. The last test sends a
// map request through JSON and spoils one key at a time.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
// So much drag that it has come down ten days after its epoch.
const char* kFallen =
    "FALLEN\n"
    "1 99999U 98067A   08264.51782528 -.00002182  00000-0  99999-0 0  2927\n"
    "2 99999  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

base::DateTime issEpoch() { return elementSetEpoch(parseTle(kIss)); }
// Counted from the ISS set's epoch but used with the fallen set. That holds because both first
// lines carry the same epoch field, 08264.51782528; change one and the other has to follow.
base::DateTime afterFall() { return issEpoch().add(base::Duration::days(10)); }

TEST(SatelliteNowState, ElevationZeroCountsAsAboveTheHorizon) {
  SatelliteNowState state;
  // Zero is the boundary: 0.0 counts as above and -0.01 as below, so the comparison has to include
  // equality.
  for (const auto& [elevation, above] : {std::pair{0.0, true}, std::pair{-0.01, false}, std::pair{12.0, true}}) {
    state.lookAngles.elevationDeg = elevation;
    EXPECT_EQ(state.aboveHorizon(), above) << elevation;
  }
}

TEST(SatelliteNowState, AnElementSetOutOfItsOrbitHasNoState) {
  // The drag field 99999-0 reads as 0.99999, against -0.000011606 for the ISS set. The set still
  // parses; it is the propagation to day ten that yields no state.
  EXPECT_FALSE(satelliteNowState(parseTle(kFallen), afterFall(), ObserverSite{}).has_value());
  const auto iss = satelliteNowState(parseTle(kIss), issEpoch(), ObserverSite{});
  ASSERT_TRUE(iss.has_value());
  // 15.72 revolutions a day mean an orbit radius near 6731 km, hence about 7.7 km/s and some 350
  // km of height. The margins leave room for the slight eccentricity and the flattened Earth.
  EXPECT_NEAR(iss->speedKmPerSecond(), 7.7, 0.15);
  EXPECT_NEAR(iss->state.subSatellitePoint.height, 350, 60);
}

TEST(ElementSetAge, IsTheAbsoluteDifferenceAndAtLeastOneMinute) {
  const base::DateTime epoch = issEpoch();
  // 20 seconds hold no whole minute, so the lower bound of one minute shows. Next, a time five
  // hours before the epoch loses its sign, and 26 hours split into one day and two hours.
  EXPECT_EQ(formatElementSetAge(epoch.add(base::Duration::seconds(20)), epoch, "en"), "1m");
  EXPECT_EQ(formatElementSetAge(epoch.add(base::Duration::hours(-5)), epoch, "en"), "5h");
  EXPECT_EQ(formatElementSetAge(epoch.add(base::Duration::hours(26)), epoch, "en"), "1d 2h");
}

// Cards are created with the window as parent, so Qt deletes them with it and no test does. The
// display settings are one instance for the whole process, hence the reset on both sides of a
// test.
class SatelliteNowCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::DisplaySettings::instance().resetForTesting();
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    window.resize(420, 300);
  }
  void TearDown() override { common::DisplaySettings::instance().resetForTesting(); }
  QWidget window;
};

TEST_F(SatelliteNowCardTest, TheCardComputesForLatitudeAndLongitudeZeroWithoutALocation) {
  auto* card = new SatelliteNowCard("ISS", parseTle(kIss), issEpoch(), &window);
  ASSERT_TRUE(card->nowState().has_value());
  // The same set, time and site go in here as into the card, so the angles are compared almost to
  // the last bit instead of within a margin.
  const auto expected = satelliteNowState(parseTle(kIss), issEpoch(), ObserverSite{0, 0, 0});
  EXPECT_DOUBLE_EQ(card->nowState()->lookAngles.azimuthDeg, expected->lookAngles.azimuthDeg);
  EXPECT_DOUBLE_EQ(card->nowState()->lookAngles.elevationDeg, expected->lookAngles.elevationDeg);
  const nlohmann::json request = card->stationMapArguments();
  EXPECT_EQ(request["observerLatitude"], 0.0);
  EXPECT_EQ(request["observerLongitude"], 0.0);
  EXPECT_EQ(request["corridorHalfLengthKm"], 80.0);
  EXPECT_EQ(request["stationName"], "ISS");
  EXPECT_EQ(stationMapRequestFromJson(request).elementSet.line2, parseTle(kIss).line2);
  // Whether the station is up at its epoch is computed, not assumed; the text and the chip's
  // colour are then checked for whichever case holds.
  const bool above = expected->aboveHorizon();
  EXPECT_EQ(card->horizonText().startsWith(QStringLiteral("Above your horizon · ")), above);
  EXPECT_EQ(card->horizonText() == QStringLiteral("Below your horizon"), !above);
  EXPECT_EQ(card->angleChip()->stateColour(), above ? platform::ui::Theme::of(&window).colors().accent
                                                    : platform::ui::Theme::of(&window).colors().dimText);
}

TEST_F(SatelliteNowCardTest, TheExpandButtonShowsAndHidesTheDetails) {
  auto* card = new SatelliteNowCard("ISS", parseTle(kIss), issEpoch().add(base::Duration::seconds(30)), &window);
  card->resize(400, 200);
  // In Qt a child is visible only while its ancestors are shown, so without this the details would
  // count as hidden even when expanded.
  window.show();
  EXPECT_FALSE(card->details()->isVisible());
  card->expandButton()->click();
  EXPECT_TRUE(card->expanded());
  EXPECT_TRUE(card->details()->isVisible());
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/satellite_now_card_expanded.png"));
  card->expandButton()->click();
  EXPECT_FALSE(card->details()->isVisible());
}

TEST_F(SatelliteNowCardTest, ASatelliteWithoutAPositionLeavesAnEmptyBox) {
  auto* card = new SatelliteNowCard("FALLEN", parseTle(kFallen), afterFall(), &window);
  EXPECT_FALSE(card->nowState().has_value());
  // Either answer takes no room in a layout: a size hint without width, or a maximum size of zero.
  EXPECT_EQ(card->sizeHint().width() <= 0 || card->maximumSize() == QSize(0, 0), true);
  EXPECT_EQ(card->globeButton(), nullptr);
}

TEST(StationMapRequest, RouteArgumentsThatCannotBeReadNameTheirFault) {
  // The observer is left at its default. The unspoiled request reads back, while one without
  // observerLatitude is refused, so defaults are written out too.
  const nlohmann::json good = stationMapRequestToJson(
      {.elementSet = parseTle(kIss), .stationName = "ISS", .time = issEpoch(), .corridorHalfLengthKm = 80});
  EXPECT_EQ(stationMapRequestFromJson(good).time.millisecondsSinceEpoch(), issEpoch().millisecondsSinceEpoch());
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"no element set", [](nlohmann::json& j) { j.erase("elementSet"); }, "missing \"elementSet\""},
      {"no line 2", [](nlohmann::json& j) { j["elementSet"].erase("line2"); }, "without \"line2\""},
      {"a short line", [](nlohmann::json& j) { j["elementSet"]["line1"] = "1 25544U"; }, "element set not read"},
      {"a text time", [](nlohmann::json& j) { j["timeMillis"] = "soon"; }, "\"timeMillis\" is no whole number"},
      {"no observer", [](nlohmann::json& j) { j.erase("observerLatitude"); }, "missing \"observerLatitude\""},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the faults from adding up, so the message belongs to the
    // one key just spoiled.
    nlohmann::json spoiled = good;
    c.spoil(spoiled);
    try {
      stationMapRequestFromJson(spoiled);
      ADD_FAILURE() << c.what;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::aerospace
