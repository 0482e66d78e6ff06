// The radio dongle's snapshot objects and the last snapshot kept for failed reads.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/dongle_snapshot.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// Checks how one dongle object becomes a live aircraft, which objects are refused, and how long
// the last list is held. Parsing returns an empty optional for an object it refuses, while the
// memory takes the time as an argument, so no test waits on a real clock. Numbers may arrive as
// text, as the longitude does here, and the callsign loses its outer blanks.
TEST(DongleSnapshot, AnObjectOfTheSnapshot) {
  const auto aircraft = liveAircraftFromSnapshotJson(json::parse(R"({"lat": 47.4, "lng": "8.5", "gsKt": 240,
      "altBaroFt": 8000, "altGeomFt": 8150, "hex": "4b1805", "trackDeg": 95, "vsFtMin": 1200,
      "callsign": " SWR8 ", "category": "A3", "posAgeSec": 1.5})"));
  ASSERT_TRUE(aircraft);
  EXPECT_EQ(aircraft->icao, "4b1805");
  EXPECT_EQ(aircraft->latitude, 47.4);
  EXPECT_EQ(aircraft->longitude, 8.5);
  EXPECT_EQ(aircraft->groundSpeed, 240);
  EXPECT_EQ(aircraft->barometricAltitude, 8000);
  EXPECT_EQ(aircraft->geometricAltitude, 8150);
  EXPECT_EQ(aircraft->track, 95);
  EXPECT_EQ(aircraft->verticalRate, 1200);
  EXPECT_EQ(aircraft->callsign, "SWR8");
  EXPECT_EQ(aircraft->category, "A3");
  EXPECT_EQ(aircraft->posAgeSec, 1.5);
  EXPECT_TRUE(hasVelocity(*aircraft));
}

// An object needs a readable position and a sign of flight: an altitude above 0 or some speed. A
// pressure altitude of 0 settles the height even beside a geometric 500.
TEST(DongleSnapshot, AirborneObjectsOnly) {
  const auto read = [](const char* text) { return liveAircraftFromSnapshotJson(json::parse(text)); };
  EXPECT_FALSE(read(R"({"lat": 1, "lng": 2, "altBaroFt": 0, "gsKt": 0})"));
  EXPECT_FALSE(read(R"({"lat": 1, "lng": 2, "altBaroFt": 0, "altGeomFt": 500})")) << "the pressure altitude counts first";
  const auto geometric = read(R"({"lat": 1, "lng": 2, "altGeomFt": 500})");
  ASSERT_TRUE(geometric);
  EXPECT_EQ(geometric->geometricAltitude, 500);
  EXPECT_FALSE(geometric->barometricAltitude);
  EXPECT_EQ(geometric->track, 0);
  EXPECT_EQ(geometric->groundSpeed, 0);
  EXPECT_TRUE(read(R"({"lat": 1, "lng": 2, "gsKt": 12})"));
  EXPECT_FALSE(read(R"({"lng": 2, "gsKt": 12})"));
  EXPECT_FALSE(read(R"({"lat": "north", "lng": 2, "gsKt": 12})"));
  EXPECT_FALSE(read(R"([1, 2])"));
}

// The limit is inclusive: an age of 120,000 ms still returns the list, and one millisecond more
// returns nothing. Reading does not use the list up, since the second read at the same time finds
// it again.
TEST(DongleSnapshot, TheLastSnapshotServesForTwoMinutes) {
  const base::DateTime stored = base::DateTime::utc(2026, 12, 29, 9, 0, 0);
  const auto after = [&](std::int64_t ms) {
    return base::DateTime::fromMillisecondsSinceEpoch(stored.millisecondsSinceEpoch() + ms, true);
  };
  DongleSnapshotMemory memory;
  EXPECT_FALSE(memory.lastDongleSnapshot(stored));
  memory.store({LiveAircraft{.id = "a"}}, stored);
  ASSERT_TRUE(memory.lastDongleSnapshot(after(120'000)));
  EXPECT_EQ(memory.lastDongleSnapshot(after(120'000))->at(0).id, "a");
  EXPECT_FALSE(memory.lastDongleSnapshot(after(120'001)));
}

}  // namespace
}  // namespace orvane::aerospace
