// AeroAPI flight search answers: last positions in hundreds of feet, ages
// from ISO time stamps, the flight's identifiers.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/aeroapi_flights.h"
#include "aerospace/aircraft/core/fr24_reply.h"

namespace orvane::aerospace {
namespace {

// Every test passes this instant as the current time, so position ages come out the same whenever
// the tests run.
const base::DateTime kNow = base::DateTime::utc(2026, 12, 29, 9, 0, 0);

// One complete flight, with the odd input forms mixed in: the identifier has spaces round it, and
// the longitude is a JSON string that must still be read as a number. Nothing in the body gives a
// vertical rate, and the result then holds 0.
TEST(AeroApiFlights, AFlightWithItsLastPosition) {
  const auto aircraft = parseAeroApiFlights(R"({"flights": [{
      "ident": " BAW12 ", "ident_icao": "BAW12", "fa_flight_id": "BAW12-1766", "registration": "G-XWBA",
      "aircraft_type": "A35K", "origin": {"code_icao": "EGLL"}, "destination": {"code_icao": "KJFK"},
      "last_position": {"latitude": 51.2, "longitude": "-1.5", "altitude": 350, "groundspeed": 460,
                        "heading": 272, "timestamp": "2026-12-29T08:59:48Z"}}]})",
                                            kNow);
  ASSERT_EQ(aircraft.size(), 1u);
  const LiveAircraft& a = aircraft[0];
  EXPECT_EQ(a.icao, "BAW12");
  EXPECT_EQ(a.callsign, "BAW12");
  EXPECT_EQ(a.registration, "G-XWBA");
  EXPECT_EQ(a.typeCode, "A35K");
  EXPECT_EQ(a.origin, "EGLL");
  EXPECT_EQ(a.destination, "KJFK");
  EXPECT_EQ(a.latitude, 51.2);
  EXPECT_EQ(a.longitude, -1.5);
  // The feed's altitude is multiplied by 100: 350 becomes 35000.
  EXPECT_EQ(a.barometricAltitude, 35000) << "hundreds of feet";
  EXPECT_EQ(a.groundSpeed, 460);
  EXPECT_EQ(a.track, 272);
  EXPECT_EQ(a.verticalRate, 0);
  // From 08:59:48 to the fixed time of 09:00:00 is 12 seconds.
  EXPECT_DOUBLE_EQ(a.posAgeSec, 12);
  EXPECT_FALSE(a.ageIncludesDelay);
  EXPECT_TRUE(hasVelocity(a));
}

// An age outside 0 to 60 seconds is moved to the nearer limit: 90 s becomes 60, and a stamp 10 s
// ahead becomes 0 rather than -10. A stamp that can't be read gives 0 as well, so 0 does not prove
// that a position is fresh.
TEST(AeroApiFlights, PositionAgeIsClampedToAMinute) {
  // The stamp is pasted into the body as raw JSON, so callers write the quotes themselves; that is
  // how the last case can pass a bare number. If the flight were skipped, at(0) would throw and
  // fail the test instead of reading past the end.
  const auto ageOf = [](const char* stamp) {
    const std::string body = std::string(R"({"flights": [{"ident": "X1", "last_position": {"latitude": 1,
        "longitude": 2, "altitude": 10, "timestamp": )") + stamp + "}}]}";
    return parseAeroApiFlights(body, kNow).at(0).posAgeSec;
  };
  EXPECT_EQ(ageOf(R"("2026-12-29T08:58:30Z")"), 60) << "90 s old";
  EXPECT_EQ(ageOf(R"("2026-12-29T09:00:10Z")"), 0) << "in the future";
  EXPECT_EQ(ageOf(R"("yesterday")"), 0);
  EXPECT_EQ(ageOf("1766998800"), 0) << "a number is no ISO text";
}

// The first flight has only an ident, which serves as both identifier and callsign. In the second,
// a blank ident_icao and an empty ident are passed over for fa_flight_id, which fills the
// identifier but not the callsign. The third has none of them and is still kept, with an empty
// identifier.
TEST(AeroApiFlights, IdentifiersFallBackInOrder) {
  const auto aircraft = parseAeroApiFlights(R"({"flights": [
      {"ident": "EZY7", "last_position": {"latitude": 1, "longitude": 2, "groundspeed": 200}},
      {"ident_icao": " ", "ident": "", "fa_flight_id": "N1-99", "last_position": {"latitude": 1, "longitude": 2, "altitude": 5}},
      {"last_position": {"latitude": 1, "longitude": 2, "altitude": 5}, "origin": "EGLL"}]})",
                                            kNow);
  ASSERT_EQ(aircraft.size(), 3u);
  EXPECT_EQ(aircraft[0].icao, "EZY7");
  EXPECT_EQ(aircraft[0].callsign, "EZY7");
  // This flight reports a speed but no altitude; the altitude stays unset rather than becoming 0.
  EXPECT_FALSE(aircraft[0].barometricAltitude);
  EXPECT_EQ(aircraft[1].icao, "N1-99");
  EXPECT_TRUE(aircraft[1].callsign.empty());
  EXPECT_EQ(aircraft[2].icao, "");
  EXPECT_FALSE(aircraft[2].origin) << "an origin that is not an object";
}

// Only the last element survives. The others are, in turn, a number, a flight without a position,
// a position that is an array, one without a longitude, one with neither altitude nor speed, and
// one where both are 0. Altitude 0 with speed 1 is enough to be kept.
TEST(AeroApiFlights, UnusableFlightsAreSkipped) {
  const auto aircraft = parseAeroApiFlights(R"({"flights": [7, {"ident": "A"}, {"last_position": []},
      {"last_position": {"latitude": 1}}, {"last_position": {"latitude": 1, "longitude": 2}},
      {"last_position": {"latitude": 1, "longitude": 2, "altitude": 0, "groundspeed": 0}},
      {"ident": "OK", "last_position": {"latitude": 1, "longitude": 2, "altitude": 0, "groundspeed": 1}}]})",
                                            kNow);
  ASSERT_EQ(aircraft.size(), 1u);
  EXPECT_EQ(aircraft[0].icao, "OK");
  // An object whose flights are missing or are not a list counts as an answer without aircraft,
  // not as an error.
  EXPECT_TRUE(parseAeroApiFlights(R"({"links": null})", kNow).empty());
  EXPECT_TRUE(parseAeroApiFlights(R"({"flights": {}})", kNow).empty());
}

// The message is checked as well as the type, hence the try block. ADD_FAILURE reports a body that
// was accepted and lets the loop go on to the next one.
TEST(AeroApiFlights, ABodyThatIsNoObjectIsAFormatError) {
  for (const char* body : {"[]", "null", "12", "not json"}) {
    try {
      parseAeroApiFlights(body, kNow);
      ADD_FAILURE() << body;
    } catch (const AircraftFeedFormatError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("aeroapi: ")) << error.what();
    }
  }
  EXPECT_THROW(parseAeroApiFlights("[]", kNow), AircraftFeedFormatError);
  try {
    parseAeroApiFlights("[]", kNow);
  } catch (const AircraftFeedFormatError& error) {
    EXPECT_STREQ(error.what(), "aeroapi: not an object");
  }
}

}  // namespace
}  // namespace orvane::aerospace
