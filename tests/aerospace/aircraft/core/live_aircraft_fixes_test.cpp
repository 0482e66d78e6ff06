// The shared operations on live aircraft fixes: names, the trackable and
// supplement tests, the receiver merge and the velocity derivation.
#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/aircraft/core/live_aircraft_fixes.h"

namespace orvane::aerospace {
namespace {

// Checks the shared steps that turn received fixes into ones the app can follow. A fix is judged
// trackable or in need of a supplement, weak fixes are swapped for better ones from a second list,
// and a missing velocity is derived from the position remembered from an earlier call. That
// derivation depends on state: an AircraftMotionMemory carries fixes between calls, and a registry
// hands out one memory per source. This helper returns a fix that passes the trackable test, so
// each test can spoil one property and know what caused the result.
LiveAircraft trackable() {
  LiveAircraft a;
  a.icao = "4ca9b2";
  a.latitude = 51.5;
  a.longitude = -0.4;
  a.track = 270;
  a.groundSpeed = 400;
  a.geometricAltitude = 30000;
  a.posAgeSec = 1;
  return a;
}

// Altitudes are added from the lowest priority up, so each new one must take over from the last.
// The final 1150 is below 1200, which shows that the order decides and not the greatest value.
TEST(LiveAircraftFixes, BestAltitudeTakesTheFirstPresentInOrder) {
  LiveAircraft a;
  EXPECT_EQ(bestAltitudeFt(a), 0);
  a.barometricAltitude = 1000;
  EXPECT_EQ(bestAltitudeFt(a), 1000);
  a.barometricAltitudeQnh = 1100;
  EXPECT_EQ(bestAltitudeFt(a), 1100);
  a.geometricAltitude = 1200;
  EXPECT_EQ(bestAltitudeFt(a), 1200);
  a.geometricAltitudeMsl = 1150;
  EXPECT_EQ(bestAltitudeFt(a), 1150);
}

TEST(LiveAircraftFixes, CaptureFileStemIsFileSafe) {
  struct Case {
    const char* callsign;
    std::optional<std::string> flightNumber;
    SkyTargetKind target;
    const char* stem;
  };
  // Runs of blanks, underscores, control characters and characters barred from file names shrink
  // to one underscore, and outer underscores and dots go. So "_x\t\ty_ _z." becomes x_y_z. A
  // flight number goes before the callsign, and a name with nothing left, such as ". . .", falls
  // back to the address.
  const Case cases[] = {
      {"BAW 12/A", std::nullopt, SkyTargetKind::moon, "BAW_12_A (Moon)"},
      {". . .", std::nullopt, SkyTargetKind::sun, "4ca9b2 (Sun)"},
      {"  ", std::nullopt, SkyTargetKind::rainbow, "4ca9b2 (Transit)"},
      {"BAW12", "BA12", SkyTargetKind::sundog, "BA12 (Transit)"},
      {"a<>:\"b", std::nullopt, SkyTargetKind::sun, "a_b (Sun)"},
      {"_x\t\ty_ _z.", std::nullopt, SkyTargetKind::sun, "x_y_z (Sun)"},
      {"a\x01\x1f?*b", std::nullopt, SkyTargetKind::sun, "a_b (Sun)"},
  };
  for (const Case& c : cases) {
    LiveAircraft a = trackable();
    a.callsign = c.callsign;
    a.flightNumber = c.flightNumber;
    EXPECT_EQ(aircraftCaptureFileStem(a, c.target), c.stem) << c.callsign;
  }
  // With neither callsign nor flight number set, the type description is used before the address,
  // and its slash is replaced like the other barred characters.
  LiveAircraft typeOnly = trackable();
  typeOnly.typeDescription = "BOEING 777/300ER";
  EXPECT_EQ(aircraftCaptureFileStem(typeOnly, SkyTargetKind::sun), "BOEING_777_300ER (Sun)");
}

TEST(LiveAircraftFixes, TrackableNeedsEveryCondition) {
  EXPECT_TRUE(isTrackable(trackable()));
  LiveAircraft atLimit = trackable();
  atLimit.posAgeSec = 15;
  EXPECT_TRUE(isTrackable(atLimit));

  // Each entry differs from the trackable fix in one respect, and the text beside it names the
  // failing case in the test output.
  std::vector<std::pair<const char*, LiveAircraft>> broken;
  auto add = [&](const char* why, auto change) {
    LiveAircraft a = trackable();
    change(a);
    broken.emplace_back(why, a);
  };
  add("no address", [](LiveAircraft& a) { a.icao.clear(); });
  add("old position", [](LiveAircraft& a) { a.posAgeSec = 15.01; });
  // Comparisons with NaN are false, so a test written only as "older than 15" would let this fix
  // through.
  add("age not a number", [](LiveAircraft& a) { a.posAgeSec = std::nan(""); });
  add("no velocity", [](LiveAircraft& a) { a.track.reset(); });
  add("standing", [](LiveAircraft& a) { a.groundSpeed = 0; });
  add("infinite track", [](LiveAircraft& a) { a.track = INFINITY; });
  // An altitude above mean sea level alone does not make a fix trackable, although bestAltitudeFt
  // would prefer it.
  add("only corrected altitude", [](LiveAircraft& a) {
    a.geometricAltitude.reset();
    a.geometricAltitudeMsl = 30000;
  });
  for (const auto& [why, a] : broken) EXPECT_FALSE(isTrackable(a)) << why;
}

// The limit of 5 s is inclusive and much tighter than the 15 s for tracking, so a fix may be
// trackable and still be worth replacing.
TEST(LiveAircraftFixes, SupplementIsNeededForOldOrPressureOnlyFixes) {
  LiveAircraft fresh = trackable();
  fresh.posAgeSec = 5;
  EXPECT_FALSE(needsSupplement(fresh));
  fresh.posAgeSec = 5.01;
  EXPECT_TRUE(needsSupplement(fresh));
  LiveAircraft pressureOnly = trackable();
  pressureOnly.geometricAltitude.reset();
  pressureOnly.barometricAltitude = 30000;
  EXPECT_TRUE(needsSupplement(pressureOnly));
  LiveAircraft noVelocity = trackable();
  noVelocity.groundSpeed.reset();
  EXPECT_TRUE(needsSupplement(noVelocity));
}

TEST(LiveAircraftFixes, MergeReplacesOnlyWeakFixesWithBetterOnes) {
  // Five fixes go in and four come out. "lonely" is untrackable and has no supplement, so it is
  // dropped, and the supplement for bbb999 is not added because no received fix has that address.
  LiveAircraft strong = trackable();
  LiveAircraft old = trackable();
  old.icao = "AAA001";
  old.posAgeSec = 9;
  LiveAircraft untrackable = trackable();
  untrackable.icao = "aaa002";
  untrackable.track.reset();
  LiveAircraft lonely = trackable();
  lonely.icao = "aaa003";
  lonely.track.reset();
  LiveAircraft pressureOnly = trackable();
  pressureOnly.icao = "aaa004";
  pressureOnly.geometricAltitude.reset();
  pressureOnly.barometricAltitude = 20000;
  pressureOnly.posAgeSec = 2;

  // Latitude 10 marks the supplement's copies, so a replaced fix differs from the received one by
  // more than its age.
  auto supplementFor = [](const LiveAircraft& a, double age) {
    LiveAircraft s = trackable();
    s.icao = a.icao;
    s.posAgeSec = age;
    s.latitude = 10;
    return s;
  };
  // At 0.5 s this is fresher than the received 1 s, so only the strength of the received fix keeps
  // it in place.
  LiveAircraft olderStrong = supplementFor(strong, 0.5);
  LiveAircraft fresherForOld = supplementFor(old, 3);
  fresherForOld.icao = "aaa001";  // addresses match without regard to case
  // At 12 s this is older than the fix it replaces, but it is trackable and the received one is
  // not.
  LiveAircraft forUntrackable = supplementFor(untrackable, 12);
  // Older as well, 4 s against 2 s, yet it wins because it brings a geometric altitude.
  LiveAircraft geometricForPressure = supplementFor(pressureOnly, 4);
  LiveAircraft onlyInSupplement = supplementFor(trackable(), 0);
  onlyInSupplement.icao = "bbb999";

  const auto merged = mergeSupplementFixes(
      {strong, old, untrackable, lonely, pressureOnly},
      {olderStrong, fresherForOld, forUntrackable, geometricForPressure, onlyInSupplement});
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(merged[0], strong);  // strong fixes are never replaced
  EXPECT_EQ(merged[1], fresherForOld);
  EXPECT_EQ(merged[2], forUntrackable);
  EXPECT_EQ(merged[3], geometricForPressure);

  // A weak but trackable fix stays when the supplement is no better.
  LiveAircraft staler = supplementFor(old, 10);
  staler.icao = "AAA001";
  EXPECT_EQ(mergeSupplementFixes({old}, {staler}), std::vector<LiveAircraft>{old});
}

// Rounding matters for times such as 120.001: a product that falls just short of 120001 would lose
// a millisecond if it were cut off.
base::DateTime at(double seconds) {
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::llround(seconds * 1000)), true);
}

// Turns metres along a meridian into degrees on a sphere of 6,371,000 m, so the distance between
// two such fixes is the difference of their arguments. Track and speed stay unset, which is what
// makes the derivation act.
LiveAircraft positionOnly(double northMetres) {
  LiveAircraft a;
  a.icao = "ABC123";
  a.latitude = northMetres / 6'371'000.0 * 180.0 / M_PI;
  a.longitude = 0;
  a.barometricAltitude = 5000;
  return a;
}

TEST(LiveAircraftFixes, VelocityComesFromTwoFixesHalfASecondApartOrMore) {
  struct Case {
    double dt;
    double metres;
    std::optional<double> knots;
  };
  const Case cases[] = {
      {0.4, 20, std::nullopt},    // too close in time
      {0.5, 20, 77.75},           // 20 m / 0.5 s
      {1, 1000, std::nullopt},    // about 1944 kt: a bad fix
      {2, 9, std::nullopt},       // under 10 m
      {15, 1000, 129.59},         // the longest gap
      {15.5, 1000, std::nullopt},  // a gap too long
  };
  for (const Case& c : cases) {
    // A fresh memory for each case keeps the previous case's position from serving as the earlier
    // fix. The first call has nothing to compare with and returns its input unchanged.
    AircraftMotionMemory memory;
    EXPECT_EQ(deriveVelocities(memory, {positionOnly(0)}, at(1000)), std::vector<LiveAircraft>{positionOnly(0)});
    const auto derived = deriveVelocities(memory, {positionOnly(c.metres)}, at(1000 + c.dt));
    ASSERT_EQ(derived.size(), 1u);
    if (c.knots) {
      ASSERT_TRUE(hasVelocity(derived[0])) << c.dt;
      EXPECT_NEAR(*derived[0].groundSpeed, *c.knots, 0.01) << c.dt;
      EXPECT_NEAR(*derived[0].track, 0, 1e-6);
    } else {
      EXPECT_FALSE(hasVelocity(derived[0])) << c.dt << " " << c.metres;
    }
  }
}

// The position time is the call time less the age, here 1000 - 3 = 997. The second fix has age 0
// at 999, so the gap is 2 s and 500 m give 250 m/s. Memory keys are lower case, so ABC123 and
// abc123 are one aircraft.
TEST(LiveAircraftFixes, DerivationUsesThePositionTimeAndRemembersTheReceivedFix) {
  AircraftMotionMemory memory;
  LiveAircraft first = positionOnly(0);
  first.posAgeSec = 3;  // position at 997
  deriveVelocities(memory, {first}, at(1000));
  EXPECT_EQ(memory.fixes.at("abc123").positionTime, 997);

  LiveAircraft second = positionOnly(500);
  second.icao = "abc123";
  const auto derived = deriveVelocities(memory, {second}, at(999));  // 2 s after the first position
  ASSERT_TRUE(hasVelocity(derived[0]));
  EXPECT_NEAR(*derived[0].groundSpeed, 500 / 2 / 0.514444, 0.05);
  EXPECT_EQ(memory.fixes.at("abc123").aircraft, second);  // never the derived copy

  // A southbound move gives a track of 180 in [0, 360).
  const auto south = deriveVelocities(memory, {positionOnly(0)}, at(1001));
  ASSERT_TRUE(hasVelocity(south[0]));
  EXPECT_NEAR(*south[0].track, 180, 1e-6);
}

// The remembered time moves on to 102 - 1 = 101, so a later fix without velocity has a recent
// position to be compared with.
TEST(LiveAircraftFixes, FixesWithVelocityPassUnchangedButAreRemembered) {
  AircraftMotionMemory memory;
  LiveAircraft moving = trackable();
  EXPECT_EQ(deriveVelocities(memory, {moving}, at(100)), std::vector<LiveAircraft>{moving});
  moving.latitude += 0.01;
  EXPECT_EQ(deriveVelocities(memory, {moving}, at(102)), std::vector<LiveAircraft>{moving});
  EXPECT_EQ(memory.fixes.at("4ca9b2").positionTime, 101);
}

// Only "old" enters the memory: a position 16 s old is past the limit, and a fix without an
// address has no key. Entries expire during a call even if that call brings no fixes.
TEST(LiveAircraftFixes, MemoryForgetsOldAndSkipsUnusableFixes) {
  AircraftMotionMemory memory;
  LiveAircraft stale = positionOnly(0);
  stale.icao = "old";
  LiveAircraft tooOld = positionOnly(0);
  tooOld.icao = "late";
  tooOld.posAgeSec = 16;
  LiveAircraft nameless = positionOnly(0);
  nameless.icao.clear();
  deriveVelocities(memory, {stale, tooOld, nameless}, at(0));
  EXPECT_EQ(memory.fixes.size(), 1u);
  deriveVelocities(memory, {}, at(120));
  EXPECT_EQ(memory.fixes.size(), 1u);  // exactly 120 s: kept
  deriveVelocities(memory, {}, at(120.001));
  EXPECT_TRUE(memory.fixes.empty());

  // A repeat of the same position time does not replace the remembered fix.
  deriveVelocities(memory, {positionOnly(0)}, at(200));
  // A step of 0.05 s counts as the same position time, so the fix 100 m further north is not
  // remembered.
  deriveVelocities(memory, {positionOnly(100)}, at(200.05));
  EXPECT_EQ(memory.fixes.at("abc123").aircraft, positionOnly(0));
}

TEST(LiveAircraftFixes, RegistryKeepsEightMemoriesAndPushesOutTheFirst) {
  AircraftMotionRegistry registry;
  AircraftMotionMemory& first = registry.motionMemoryForSource("http://a/0");
  first.fixes["x"] = {};
  for (int i = 1; i < 8; ++i) registry.motionMemoryForSource("http://a/" + std::to_string(i));
  // Asking again does not renew a memory's place. Source 0 was used last, yet it is pushed out by
  // the ninth source because it was created first.
  EXPECT_EQ(registry.motionMemoryForSource("http://a/0").fixes.size(), 1u);  // same memory back
  registry.motionMemoryForSource("http://a/8");
  EXPECT_FALSE(registry.holds("http://a/0"));
  EXPECT_TRUE(registry.holds("http://a/1"));
  EXPECT_TRUE(registry.holds("http://a/8"));
}

}  // namespace
}  // namespace orvane::aerospace
