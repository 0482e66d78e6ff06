// BaseStation lines merged per aircraft, expiry, and the range filter.
#include <gtest/gtest.h>

#include <string>

#include "aerospace/aircraft/core/sbs_aircraft_state.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;

// Checks how BaseStation lines build up a state per aircraft and how those states become live
// aircraft. applySbsLine merges one line into the shared map, and takeSbsSnapshot first drops
// expired states from that map and then gives out those that are airborne with a position. Because
// a snapshot changes the map, the times passed in a test must move forward. This fixed start time
// makes the ages exact.
const DateTime kNow = DateTime::utc(2026, 12, 29, 9, 0, 0);

// Works in microseconds so that half seconds, as in later(60.5), survive the conversion.
DateTime later(double seconds) {
  return DateTime::fromMicrosecondsSinceEpoch(kNow.microsecondsSinceEpoch() + static_cast<std::int64_t>(seconds * 1e6),
                                              true);
}

// A 22-field MSG line with the given fields set (index -> text) and the others empty.
std::string msgLine(std::initializer_list<std::pair<int, const char*>> fields, int count = 22) {
  // Fields 0 and 1 are filled first, so a test need only name what it is about. Indices must stay
  // below count, as the write is unchecked, and a count other than 22 makes a line that is too
  // short or too long.
  std::vector<std::string> parts(static_cast<std::size_t>(count));
  parts[0] = "MSG";
  parts[1] = "3";
  for (const auto& [index, text] : fields) parts[static_cast<std::size_t>(index)] = text;
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "," : "") + parts[i];
  return line;
}

// A single message seldom holds everything: the first line brings position and altitude, the
// second speed, track and callsign. The address is trimmed and put in upper case, so "4ca9b2" and
// " 4CA9B2 " meet in one state.
TEST(SbsAircraftState, LinesAddTheirFieldsAndKeepTheOthers) {
  SbsAircraftStates states;
  ASSERT_TRUE(applySbsLine(msgLine({{4, "4ca9b2"}, {11, "37000"}, {14, "53.5"}, {15, "-6.2"}, {21, "0"}}), states, kNow));
  const SbsAircraftState& first = *states.get("4CA9B2");
  EXPECT_EQ(first.altitude, 37000);
  EXPECT_EQ(first.latitude, 53.5);
  EXPECT_EQ(first.longitude, -6.2);
  EXPECT_EQ(first.onGround, false);
  EXPECT_FALSE(first.groundSpeed);

  ASSERT_TRUE(applySbsLine(msgLine({{4, " 4CA9B2 "}, {10, " RYR12 "}, {12, "450"}, {13, "270"}, {16, "-64"}}), states,
                           later(2)));
  ASSERT_EQ(states.size(), 1u);
  const SbsAircraftState& merged = *states.get("4CA9B2");
  EXPECT_EQ(merged.latitude, 53.5) << "the position stays";
  EXPECT_EQ(merged.altitude, 37000);
  EXPECT_EQ(merged.groundSpeed, 450);
  EXPECT_EQ(merged.track, 270);
  EXPECT_EQ(merged.verticalRate, -64);
  EXPECT_EQ(merged.callsign, "RYR12");
  EXPECT_EQ(merged.onGround, false) << "an empty flag keeps the last one";
  EXPECT_EQ(merged.lastUpdate, later(2));
}

// A blank or malformed field is treated like an absent one. "11.6x" is refused as a whole and not
// read as 11.6, so the longitude stays 11.5.
TEST(SbsAircraftState, UnreadableFieldsKeepThePreviousValue) {
  SbsAircraftStates states;
  applySbsLine(msgLine({{4, "ABC123"}, {11, "1200"}, {14, "48.1"}, {15, "11.5"}}), states, kNow);
  applySbsLine(msgLine({{4, "ABC123"}, {11, "high"}, {14, " "}, {15, "11.6x"}}), states, kNow);
  const SbsAircraftState& state = *states.get("ABC123");
  EXPECT_EQ(state.altitude, 1200);
  EXPECT_EQ(state.latitude, 48.1);
  EXPECT_EQ(state.longitude, 11.5);
}

// Blank means unknown and is kept apart from false. Other text that is not a spelling of true,
// such as "yes", reads as false.
TEST(SbsAircraftState, OnGroundFlagSpellings) {
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"1", true}, {"-1", true}, {"true", true}, {" TRUE ", true}, {"0", false},
      {"false", false}, {"yes", false}, {"", std::nullopt}, {"  ", std::nullopt}};
  for (const auto& [flag, expected] : cases) {
    SbsAircraftStates states;
    ASSERT_TRUE(applySbsLine(msgLine({{4, "A1"}, {21, flag}}), states, kNow));
    EXPECT_EQ(states.get("A1")->onGround, expected) << '"' << flag << '"';
  }
}

// A refused line leaves no entry behind. Of all these lines only A1, from the one with 23 fields,
// and A3 are stored, which gives the final size of 2.
TEST(SbsAircraftState, LinesThatAreNotMessagesAreRejected) {
  SbsAircraftStates states;
  EXPECT_FALSE(applySbsLine(msgLine({{4, "A1"}}, 21), states, kNow)) << "21 fields";
  EXPECT_TRUE(applySbsLine(msgLine({{4, "A1"}}, 23), states, kNow)) << "extra fields are ignored";
  std::string sel = msgLine({{4, "A2"}});
  sel.replace(0, 3, "SEL");
  EXPECT_FALSE(applySbsLine(sel, states, kNow));
  EXPECT_FALSE(applySbsLine(msgLine({{4, "  "}}), states, kNow)) << "no address";
  EXPECT_FALSE(applySbsLine("", states, kNow));
  EXPECT_FALSE(applySbsLine("garbage\x01\x02", states, kNow));
  EXPECT_TRUE(applySbsLine("  " + msgLine({{4, "A3"}}) + "\r", states, kNow)) << "the line is trimmed";
  EXPECT_EQ(states.size(), 2u);
}

// A state is given out when it has both coordinates, is not flagged as on the ground, and has an
// altitude above 0 or some speed. Unknown track, speed and vertical rate become 0, so hasVelocity
// is true even though no velocity was received.
TEST(SbsAircraftState, OnlyAirborneStatesWithAPositionAreGivenOut) {
  SbsAircraftState state{.hex = "4CA9B2", .latitude = 53.5, .longitude = -6.2, .altitude = 0};
  EXPECT_FALSE(sbsStateToLiveAircraft(state)) << "altitude 0 and no speed";
  state.altitude = 1500;
  const auto aircraft = sbsStateToLiveAircraft(state);
  ASSERT_TRUE(aircraft);
  EXPECT_EQ(aircraft->icao, "4CA9B2");
  EXPECT_EQ(aircraft->id, "4CA9B2");
  EXPECT_EQ(aircraft->barometricAltitude, 1500);
  EXPECT_EQ(aircraft->track, 0) << "unknown velocity reads 0";
  EXPECT_EQ(aircraft->groundSpeed, 0);
  EXPECT_EQ(aircraft->verticalRate, 0);
  EXPECT_TRUE(hasVelocity(*aircraft));
  EXPECT_EQ(aircraft->posAgeSec, 0);
  EXPECT_FALSE(aircraft->ageIncludesDelay);
  EXPECT_TRUE(aircraft->callsign.empty());

  SbsAircraftState moving{.hex = "A1", .latitude = 1, .longitude = 2, .groundSpeed = 120};
  EXPECT_TRUE(sbsStateToLiveAircraft(moving)) << "speed alone is enough";
  EXPECT_FALSE(moving.altitude);
  // The flag outweighs the speed: the same state with 120 kt was given out a moment ago.
  moving.onGround = true;
  EXPECT_FALSE(sbsStateToLiveAircraft(moving)) << "on the ground";
  EXPECT_FALSE(sbsStateToLiveAircraft({.hex = "A2", .latitude = 1, .altitude = 9000})) << "no longitude";
  EXPECT_FALSE(sbsStateToLiveAircraft({.hex = "A3", .longitude = 1, .altitude = 9000})) << "no latitude";
}

// Age counts from the last line of each aircraft. At 60.5 s OLD is 60.5 s old and removed, while
// KEPT and GROUND, heard at 1.5 s, are 59 s old.
TEST(SbsAircraftState, AStateLivesSixtySecondsAfterItsLastLine) {
  SbsAircraftStates states;
  applySbsLine(msgLine({{4, "OLD"}, {11, "9000"}, {14, "50"}, {15, "8"}}), states, kNow);
  applySbsLine(msgLine({{4, "KEPT"}, {11, "9000"}, {14, "50"}, {15, "8"}}), states, later(1.5));
  applySbsLine(msgLine({{4, "GROUND"}, {14, "50"}, {15, "8"}, {21, "1"}}), states, later(1.5));
  const std::vector<LiveAircraft> snapshot = takeSbsSnapshot(states, later(60.5));
  ASSERT_EQ(snapshot.size(), 1u) << "60.5 s old is gone, 59 s old stays, the grounded one is kept but not given";
  EXPECT_EQ(snapshot[0].icao, "KEPT");
  // The grounded state stays in the map although it is not given out, so a later line can still
  // add to it.
  EXPECT_EQ(states.size(), 2u);
  EXPECT_FALSE(states.contains("OLD"));
  EXPECT_EQ(takeSbsSnapshot(states, later(61.5)).size(), 1u) << "exactly 60 s is still kept";
  // At 61.6 s both remaining states are 60.1 s old, so the map itself ends up empty and not just
  // the snapshot.
  EXPECT_TRUE(takeSbsSnapshot(states, later(61.6)).empty());
  EXPECT_TRUE(states.empty());
}

// The order is neither alphabetical nor by last update, so the list does not reshuffle as lines
// arrive.
TEST(SbsAircraftState, SnapshotKeepsTheOrderAircraftWereFirstHeard) {
  SbsAircraftStates states;
  for (const char* hex : {"C3", "A1", "B2"}) applySbsLine(msgLine({{4, hex}, {11, "100"}, {14, "1"}, {15, "1"}}), states, kNow);
  // This line carries no position, but A1 keeps the one it has and so remains in the snapshot at
  // its old place.
  applySbsLine(msgLine({{4, "A1"}, {11, "200"}}), states, later(1));
  const auto snapshot = takeSbsSnapshot(states, later(2));
  ASSERT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(snapshot[0].icao, "C3");
  EXPECT_EQ(snapshot[1].icao, "A1");
  EXPECT_EQ(snapshot[2].icao, "B2");
}

TEST(SbsAircraftState, RangeInNauticalMiles) {
  // One minute of arc of a great circle on the 12,742 km sphere is 1.00064 NM.
  EXPECT_NEAR(distanceNm(0, 0, 1.0 / 60, 0), 6371000.0 * (3.14159265358979 / 180 / 60) / 1852, 1e-9);
  EXPECT_NEAR(distanceNm(51.47, -0.45, 51.47, -0.45), 0, 1e-12);
  LiveAircraft inside{.id = "in", .latitude = 0, .longitude = 0.16};   // about 9.6 NM
  LiveAircraft outside{.id = "out", .latitude = 0, .longitude = 0.17};  // about 10.2 NM
  // A distance from NaN is NaN and compares false with the range, so such an aircraft must count
  // as outside and not slip through.
  LiveAircraft lost{.id = "nan", .latitude = std::nan(""), .longitude = 0};
  const auto kept = filterByRangeNm({outside, inside, lost}, 0, 0, 10);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, "in");
}

}  // namespace
}  // namespace orvane::aerospace
