/*
 * Parses JSON zones and snapshots, merges their launch parameters with those from the server and
 * follows a snapshot until it expires. The builders return valid input that a test changes in one
 * place, so a refusal points to that change. Times are passed in explicitly, which keeps the
 * results independent of the system clock. A parsed snapshot goes into the tables, from which the
 * effective parameters are read for a given moment.
 */
#include "aerospace/rockets/core/notam_zones.h"

#include <gtest/gtest.h>

#include "aerospace/rockets/core/rocket_trajectory_tables.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

const base::DateTime kNow = base::DateTime::utc(2025, 3, 1, 12);

json zone(const char* from = "2025-03-01T10:00:00Z", const char* to = "2025-03-01T14:00:00Z") {
  return {{"notamId", "A1"}, {"kind", "launch"}, {"from", from}, {"to", to},
          {"ring", json::parse("[[28, -80], [28, -79], [27, -79.5]]")}};
}

// The default snapshot is one hour old at kNow and has six hours left, so it passes the time rules
// unless a test replaces a date.
json snapshot(const std::string& generated = "2025-03-01T11:00:00Z", const std::string& expires = "2025-03-01T18:00:00Z") {
  return {{"source", "FAA-NMS-production"}, {"generatedAt", generated}, {"expiresAt", expires},
          {"params", {{"az", 100}, {"boosterDownrangeKm", 600}}}, {"zones", json::array({zone()})}};
}

std::string iso(const base::DateTime& time) { return time.toIso8601String(); }

// A ring needs at least three points, and one bad point refuses the whole zone instead of being
// skipped. The first coordinate is the latitude, so 91 is out of range.
TEST(NotamZone, RingRules) {
  const auto read = parseNotamZone(zone());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->notamId, "A1");
  EXPECT_EQ(read->ring.size(), 3u);
  json twoPoints = zone();
  twoPoints["ring"] = json::parse("[[28, -80], [28, -79]]");
  EXPECT_FALSE(parseNotamZone(twoPoints));
  json badPoint = zone();
  badPoint["ring"][1] = json::parse("[91, 10]");
  EXPECT_FALSE(parseNotamZone(badPoint));
  // Numbers after the first two of a point are ignored, not treated as an error.
  json extra = zone();
  extra["ring"][1] = json::parse("[10, 20, 5]");
  EXPECT_EQ(parseNotamZone(extra)->ring[1], (std::pair<double, double>(10, 20)));
  // A date may also come as an object with the text under "iso"; it must give the same instant as
  // the plain string.
  json backendDate = zone();
  backendDate["from"] = json::parse(R"({"__type": "Date", "iso": "2025-03-01T10:00:00.000Z"})");
  EXPECT_EQ(parseNotamZone(backendDate)->from, base::DateTime::utc(2025, 3, 1, 10));
  // A blank id leaves a lone zone valid but without an id. Inside a snapshot the same blank id
  // refuses everything, as checked further down.
  json blankId = zone();
  blankId["notamId"] = "  ";
  EXPECT_FALSE(parseNotamZone(blankId)->notamId);
}

TEST(NotamSnapshot, TimeRules) {
  EXPECT_TRUE(parseNotamAutoSnapshot(snapshot(), kNow));
  // A generation time slightly ahead of the local clock is tolerated: 4 minutes pass, 6 do not.
  const base::DateTime generatedAhead4 = kNow.add(base::Duration::minutes(4));
  const base::DateTime generatedAhead6 = kNow.add(base::Duration::minutes(6));
  EXPECT_TRUE(parseNotamAutoSnapshot(snapshot(iso(generatedAhead4)), kNow));
  EXPECT_FALSE(parseNotamAutoSnapshot(snapshot(iso(generatedAhead6)), kNow));
  const base::DateTime generated = kNow.subtract(base::Duration::hours(1));
  // A lifetime of exactly 24 hours is the longest allowed; one more millisecond is refused. The
  // comparison relies on the ISO text keeping milliseconds.
  const base::DateTime dayAfter = generated.add(base::Duration::hours(24));
  EXPECT_TRUE(parseNotamAutoSnapshot(snapshot(iso(generated), iso(dayAfter)), kNow));
  EXPECT_FALSE(parseNotamAutoSnapshot(snapshot(iso(generated), iso(dayAfter.add(base::Duration::milliseconds(1)))), kNow));
  EXPECT_FALSE(parseNotamAutoSnapshot(snapshot(iso(generated), iso(generated)), kNow));
  EXPECT_FALSE(parseNotamAutoSnapshot(snapshot(iso(generated), iso(kNow)), kNow));  // expired now
}

TEST(NotamSnapshot, ParamsAndZoneRules) {
  // The params object must hold exactly az and boosterDownrangeKm: a third member is refused, even
  // one that server parameters may have, and so is a missing one.
  json thirdMember = snapshot();
  thirdMember["params"]["inc"] = 51.6;
  EXPECT_FALSE(parseNotamAutoSnapshot(thirdMember, kNow));
  // 360 is accepted and stored as 0, so that north has a single value; below 0 there is no such
  // wrapping.
  json az360 = snapshot();
  az360["params"]["az"] = 360;
  EXPECT_EQ(parseNotamAutoSnapshot(az360, kNow)->params.az, 0);
  for (const auto& [key, value] : {std::pair<const char*, double>{"az", -0.5}, {"boosterDownrangeKm", 3500.5}}) {
    json out = snapshot();
    out["params"][key] = value;
    EXPECT_FALSE(parseNotamAutoSnapshot(out, kNow)) << key;
  }
  json missing = snapshot();
  missing["params"].erase("boosterDownrangeKm");
  EXPECT_FALSE(parseNotamAutoSnapshot(missing, kNow));
  json source = snapshot();
  source["source"] = "manual";
  EXPECT_FALSE(parseNotamAutoSnapshot(source, kNow));
  json noZones = snapshot();
  noZones["zones"] = json::array();
  EXPECT_FALSE(parseNotamAutoSnapshot(noZones, kNow));
  // A zone may start and end at the same instant, but may not end before it starts, here by one
  // second.
  json instant = snapshot();
  instant["zones"][0] = zone("2025-03-01T10:00:00Z", "2025-03-01T10:00:00Z");
  EXPECT_TRUE(parseNotamAutoSnapshot(instant, kNow));
  json reversed = snapshot();
  reversed["zones"][0] = zone("2025-03-01T10:00:00Z", "2025-03-01T09:59:59Z");
  EXPECT_FALSE(parseNotamAutoSnapshot(reversed, kNow));
  json blank = snapshot();
  blank["zones"][0]["notamId"] = "  ";
  EXPECT_FALSE(parseNotamAutoSnapshot(blank, kNow));
}

TEST(EffectiveParams, MergeRules) {
  const auto snap = parseNotamAutoSnapshot(snapshot(), kNow)->params;
  // The parse result is dereferenced unchecked, so each text must be valid launch parameters.
  const auto server = [](const char* text) { return *parseRocketLaunchParams(json::parse(text)); };
  const auto withAz = server(R"({"az": 95})");
  EXPECT_EQ(mergeLaunchParams(&withAz, &snap)->az, 95);
  // A server track describes the whole flight, so nothing is filled in from the snapshot beside
  // it.
  const auto withTrack = server(R"({"track": [[1, 2, 3], [1, 2, 4]]})");
  EXPECT_FALSE(mergeLaunchParams(&withTrack, &snap)->az);
  EXPECT_FALSE(mergeLaunchParams(&withTrack, &snap)->boosterDownrangeKm);
  // Fields the server leaves out come from the snapshot: inc stays 51.6, while az 100 and the 600
  // km downrange distance are added.
  const auto onlyInc = server(R"({"inc": 51.6})");
  const auto merged = *mergeLaunchParams(&onlyInc, &snap);
  EXPECT_EQ(merged.inc, 51.6);
  EXPECT_EQ(merged.az, 100);
  EXPECT_EQ(merged.boosterDownrangeKm, 600);
  // An insertion altitude from the server is enough to keep the snapshot's booster distance out.
  const auto shaped = server(R"({"insertionKm": 300})");
  EXPECT_FALSE(mergeLaunchParams(&shaped, &snap)->boosterDownrangeKm);
  EXPECT_EQ(mergeLaunchParams(nullptr, &snap), snap);
  EXPECT_EQ(mergeLaunchParams(&onlyInc, nullptr), onlyInc);
  EXPECT_FALSE(mergeLaunchParams(nullptr, nullptr));
}

TEST(EffectiveParams, AnExpiredSnapshotStopsCounting) {
  RocketTrajectoryTables tables;
  tables.notamSnapshots["L"] = *parseNotamAutoSnapshot(snapshot(), kNow);
  EXPECT_EQ(effectiveLaunchParams(tables, "L", kNow)->az, 100);
  // This is the snapshot's own expiry time. At that very instant it no longer counts, is not
  // reported as the next expiry and is removed from the table.
  const base::DateTime after = base::DateTime::utc(2025, 3, 1, 18);
  EXPECT_FALSE(effectiveLaunchParams(tables, "L", after));
  EXPECT_EQ(nextNotamExpiry(tables.notamSnapshots, kNow), after);
  EXPECT_FALSE(nextNotamExpiry(tables.notamSnapshots, after));
  EXPECT_TRUE(withoutExpiredSnapshots(tables.notamSnapshots, after).empty());
  EXPECT_EQ(withoutExpiredSnapshots(tables.notamSnapshots, kNow).size(), 1u);
}

TEST(NotamZone, TableEquality) {
  const NotamZoneTable a{{"L", {*parseNotamZone(zone())}}};
  NotamZoneTable b = a;
  EXPECT_TRUE(zoneTablesEqual(a, b));
  // Equality reaches down to single ring coordinates, and the last check shows that equal zones
  // under another launch key still differ.
  b["L"][0].ring[0].first = 28.5;
  EXPECT_FALSE(zoneTablesEqual(a, b));
  EXPECT_FALSE(zoneTablesEqual(a, {}));
  EXPECT_FALSE(zoneTablesEqual(a, {{"M", a.at("L")}}));
}

}  // namespace
}  // namespace orvane::aerospace
