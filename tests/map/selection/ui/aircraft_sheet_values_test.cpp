/*
 * Checks the functions that turn an aircraft's raw feed values into the sheet's texts, calling
 * them directly without a window. Feed values are in feet and knots and the texts here in metric
 * units. A value that is missing or makes no sense gives an empty text or, for the angular size, a
 * dash.
 */
#include "map/selection/ui/aircraft/aircraft_sheet_values.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/settings/display_settings.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/selection/ui/aircraft/ports.h"

namespace orvane::map {
namespace {

// NaN compares false with everything, so a check such as value <= 0 alone would let it through; it
// has to be ruled out by a test of its own.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(AircraftSheetValues, SpeedAndHeightTextsNeedAPositiveFiniteValue) {
  // The unit is a shared setting, so it is fixed here for the expected text to hold.
  common::DisplaySettings::instance().setSpeedUnit(common::WindSpeedUnit::kmh);
  EXPECT_EQ(aircraftSpeedText(100), "185 km/h");  // 185.2 km/h, written whole
  for (double bad : {0.0, -5.0, kInf, kNan}) EXPECT_EQ(aircraftSpeedText(bad), "") << bad;
  EXPECT_EQ(aircraftSpeedText(std::nullopt), "");
  EXPECT_EQ(aircraftHeightText(0), "");
  EXPECT_EQ(aircraftHeightText(kNan), "");
  EXPECT_EQ(aircraftHeightText(1234.4), "1234 m");
}

TEST(AircraftSheetValues, TrackAndVerticalRate) {
  EXPECT_EQ(formatAircraftTrack(7.4), "007°");
  EXPECT_EQ(formatAircraftTrack(-90), "270°");
  EXPECT_EQ(formatAircraftTrack(359.6), "360°");
  EXPECT_EQ(formatAircraftTrack(kNan), "");
  EXPECT_EQ(formatVerticalRate(1000), "+305 m/min");
  EXPECT_EQ(formatVerticalRate(-1000), "-305 m/min");
  EXPECT_EQ(formatVerticalRate(0), "");
  EXPECT_EQ(formatVerticalRate(kInf), "");
}

// Texts are trimmed before they are judged, so a callsign of blanks counts as missing and the ICAO
// id is used. With an origin alone the route is left out, and without any name the given word is
// the title.
TEST(AircraftSheetValues, TitleFallsBackToTheIcaoIdAndNeedsBothRouteEnds) {
  common::LiveAircraft aircraft;
  aircraft.icao = "3c6444";
  aircraft.callsign = "  ";
  aircraft.origin = "FRA";
  EXPECT_EQ(aircraftSheetTitle(aircraft, "Aircraft"), "3c6444");
  aircraft.callsign = " DLH4AB ";
  aircraft.destination = " JFK";
  EXPECT_EQ(aircraftSheetTitle(aircraft, "Aircraft"), "DLH4AB   FRA → JFK");
  EXPECT_EQ(aircraftSheetTitle(common::LiveAircraft{}, "Aircraft"), "Aircraft");
}

// The angle is length over distance. 70 m at 10 km is 0.007 rad, about 24.06 arcminutes; at 300 km
// it is about 48.1 arcseconds, which is written in seconds. A length or distance of zero gives the
// dash.
TEST(AircraftSheetValues, AngularSizeOfAnAirliner) {
  common::LookAngles angles;
  angles.slantRangeKm = 10;
  EXPECT_EQ(angularSizeText(angles, 70), "24.1′");
  angles.slantRangeKm = 300;
  EXPECT_EQ(angularSizeText(angles, 70), "48″");
  EXPECT_EQ(angularSizeText(std::nullopt, 70), "—");
  EXPECT_EQ(angularSizeText(angles, std::nullopt), "—");
  EXPECT_EQ(angularSizeText(angles, 0), "—");
  angles.slantRangeKm = 0;
  EXPECT_EQ(angularSizeText(angles, 70), "—");
}

TEST(AircraftSheetValues, AltitudeAndLookAngles) {
  common::LiveAircraft aircraft;
  aircraft.latitude = 50.01;
  aircraft.longitude = 8.0;
  EXPECT_EQ(aircraftAltitudeFeet(aircraft), 0);
  aircraft.barometricAltitude = 30000;
  EXPECT_EQ(aircraftAltitudeFeet(aircraft), 30000);
  // The barometric altitude serves as a fallback for the height in feet but not for the look
  // angles, which need the geometric one.
  EXPECT_FALSE(aircraftLookAngles(aircraft, common::GeoPoint{50, 8}));  // no geometric altitude
  aircraft.geometricAltitude = 10000;
  EXPECT_EQ(aircraftAltitudeFeet(aircraft), 10000);
  EXPECT_FALSE(aircraftLookAngles(aircraft, std::nullopt));
  const auto angles = aircraftLookAngles(aircraft, common::GeoPoint{50, 8});
  ASSERT_TRUE(angles);
  // The aircraft is 0.01° due north, about 1.1 km away, and 10 000 ft or 3.05 km up. That puts it
  // at azimuth 0 and near 70° of elevation, well over the bound.
  EXPECT_NEAR(angles->azimuth, 0, 0.01);
  EXPECT_GT(angles->elevation, 60);
}

TEST(AircraftSheetValues, FailureMessagesByCode) {
  EXPECT_EQ(trackingFailureMessageKey("aircraft_lost"), "airplane_mount_tracking_lost");
  EXPECT_EQ(trackingFailureMessageKey("mount_rate_exceeded"), "rocket_auto_mount_too_slow");
  EXPECT_EQ(trackingFailureMessageKey("mount_position_failed"), "airplane_mount_tracking_failed");
  const auto cards = l10n::cards::makeLocaleMessages("en");
  EXPECT_EQ(cards->message(std::string(trackingFailureMessageKey("mount_position_failed"))),
            "Could not start aircraft tracking.");
}

// The source row is there in both cases, followed by a row for each altitude the aircraft has.
// With only the EGM96 height the source has no name and its text stays empty.
TEST(AircraftSheetValues, AltitudeSourceRows) {
  const auto cards = l10n::cards::makeLocaleMessages("en");
  const auto viviz = l10n::viviz::makeLocaleMessages("en");
  common::LiveAircraft pressureOnly;
  pressureOnly.barometricAltitude = 1000;
  auto rows = aircraftAltitudeSourceRows(*cards, *viviz, pressureOnly);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Altitude source", "Barometric"}));
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Pressure altitude", "305 m"}));
  common::LiveAircraft egmOnly;
  egmOnly.geometricAltitudeMsl = 1000;
  rows = aircraftAltitudeSourceRows(*cards, *viviz, egmOnly);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].second, "");
  EXPECT_EQ(rows[1].first, "Geometric altitude (EGM96)");
}

// Both conditions count: the intercept must be active and its target must be this aircraft. A
// default view meets neither.
TEST(IsTrackingAircraft, ActiveInterceptOfThisAircraft) {
  AircraftInterceptView view{true, true, AircraftInterceptPhase::tracking, "a1", nullptr, ""};
  EXPECT_TRUE(isTrackingAircraft(view, "a1"));
  EXPECT_FALSE(isTrackingAircraft(view, "a2"));
  view.active = false;
  EXPECT_FALSE(isTrackingAircraft(view, "a1"));
  EXPECT_FALSE(isTrackingAircraft(AircraftInterceptView{}, "a1"));
}

}  // namespace
}  // namespace orvane::map
