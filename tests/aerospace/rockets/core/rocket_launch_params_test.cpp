/*
 * Checks how a launch's parameter record is read from JSON, written back and applied to a launch.
 * A bad plain value drops that field, or its pair in the case of the pad position, and the rest of
 * the record survives. Nested records and track lists are accepted or refused as a whole. A
 * refused flight sequence or native ascent can leave an unsupported mark, which keeps it apart
 * from one that was never given. The later cases rely on this reading step to build the records
 * that they compare, serialise or apply.
 */
#include "aerospace/rockets/core/rocket_launch_params.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// value() throws when there is no record, so a text that is not an object fails the case at once.
RocketLaunchParams paramsOf(const std::string& text) { return parseRocketLaunchParams(json::parse(text)).value(); }

// Kept as text so that it can be parsed alone and also spliced into a larger record.
const char* kValidSequence =
    R"({"version": 1, "kind": "transfer_apogee_restart", "reviewed": true, "perigeeKm": 200, "apogeeKm": 600, "cutoffS": 500})";

// An empty object is still a record, with nothing set; other JSON kinds give no record at all.
TEST(LaunchParams, NonObjectsGiveNoRecordAnEmptyObjectAnEmptyOne) {
  EXPECT_FALSE(parseRocketLaunchParams(json::array()));
  EXPECT_FALSE(parseRocketLaunchParams(json("x")));
  EXPECT_EQ(paramsOf("{}"), RocketLaunchParams{});
}

// Latitude and longitude stand or fall together: latitude 91 also removes the valid longitude 0,
// and longitude 180.5 removes the valid latitude 10. The limits themselves, such as -90 and 180,
// are accepted.
TEST(LaunchParams, PadPositionIsStoredOnlyWhole) {
  EXPECT_FALSE(paramsOf(R"({"padLat": 28.5})").padLat);
  const auto both = paramsOf(R"({"padLat": 28.5, "padLng": -80.6})");
  EXPECT_EQ(both.padLat, 28.5);
  EXPECT_EQ(both.padLng, -80.6);
  const auto rejected = paramsOf(R"({"padLat": 91, "padLng": 0})");
  EXPECT_FALSE(rejected.padLat);
  EXPECT_FALSE(rejected.padLng);
  EXPECT_TRUE(paramsOf(R"({"padLat": -90, "padLng": 180})").padLat);
  EXPECT_FALSE(paramsOf(R"({"padLat": 10, "padLng": 180.5})").padLat);
}

// Azimuths are wrapped into the range from 0 up to but not including 360, so 725 becomes 5.
// Inclinations are not wrapped: outside 0 to 180 they are dropped. A downrange distance may be
// negative.
TEST(LaunchParams, NumberRules) {
  EXPECT_EQ(paramsOf(R"({"az": 360})").az, 0);
  EXPECT_EQ(paramsOf(R"({"az": -90})").az, 270);
  EXPECT_EQ(paramsOf(R"({"az": 725})").az, 5);
  EXPECT_FALSE(paramsOf(R"({"az": "90"})").az);
  EXPECT_FALSE(paramsOf(R"({"sepS": 0})").sepS);
  EXPECT_EQ(paramsOf(R"({"sepS": 150})").sepS, 150);
  EXPECT_FALSE(paramsOf(R"({"insertionKm": -5})").insertionKm);
  EXPECT_EQ(paramsOf(R"({"inc": 180})").inc, 180);
  EXPECT_EQ(paramsOf(R"({"inc": 0})").inc, 0);
  EXPECT_FALSE(paramsOf(R"({"inc": 180.5})").inc);
  EXPECT_FALSE(paramsOf(R"({"inc": -0.1})").inc);
  EXPECT_EQ(paramsOf(R"({"boosterDownrangeKm": -20})").boosterDownrangeKm, -20);
  // These keys need a number above zero. Checking them through the written JSON lets one loop
  // cover them all and also proves that each is written under the name it was read from.
  for (const char* key : {"ascentMidS", "ascentWidthS", "climbKm", "flightS", "boosterApogeeKm", "boosterApogeeS",
                          "boosterLandS"}) {
    // A list holding one pair that starts with a string becomes a JSON object, here {key: 0}, not
    // an array.
    const json zero = {{key, 0}};
    const json one = {{key, 1}};
    EXPECT_EQ(launchParamsJson(*parseRocketLaunchParams(zero)).size(), 0u) << key;
    // The fallback of 0.0 makes a dropped field fail the comparison with 1.0 instead of throwing.
    EXPECT_EQ(launchParamsJson(*parseRocketLaunchParams(one)).value(key, 0.0), 1.0) << key;
  }
  EXPECT_EQ(paramsOf(R"({"updatedAt": "2025-01-01T00:00:00Z"})").revision, "2025-01-01T00:00:00Z");
  EXPECT_FALSE(paramsOf(R"({"updatedAt": 5})").revision);
}

// Both forms name the same instant. A bare number is not taken as a timestamp and leaves the time
// unset.
TEST(LaunchParams, NetAsTextOrBackendDate) {
  EXPECT_EQ(paramsOf(R"({"net": "2025-03-01T10:00:00Z"})").net, base::DateTime::utc(2025, 3, 1, 10));
  EXPECT_EQ(paramsOf(R"({"net": {"__type": "Date", "iso": "2025-03-01T10:00:00.000Z"}})").net,
            base::DateTime::utc(2025, 3, 1, 10));
  EXPECT_FALSE(paramsOf(R"({"net": 5})").net);
}

TEST(LaunchParams, TrajectoryModelAndNativeAscent) {
  EXPECT_EQ(paramsOf(R"({"trajectoryModel": 3})").trajectoryModel, "unsupported");
  // Under external, a bad native ascent is simply dropped. Under native, or with no model named,
  // the same fault turns the model into unsupported.
  const auto external = paramsOf(R"({"trajectoryModel": "external", "nativeAscent": {"version": 2}})");
  EXPECT_EQ(external.trajectoryModel, "external");
  EXPECT_FALSE(external.nativeAscent);
  EXPECT_EQ(paramsOf(R"({"nativeAscent": {"version": 2}})").trajectoryModel, "unsupported");
  EXPECT_EQ(paramsOf(R"({"trajectoryModel": "native", "nativeAscent": 1})").trajectoryModel, "unsupported");
  EXPECT_EQ(paramsOf(R"({"trajectoryModel": "native", "nativeAscent": {"version": 1}})").trajectoryModel, "native");
}

TEST(NativeAscentCurve, Rules) {
  const auto empty = parseNativeAscent(json::parse(R"({"version": 1})"));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->insertionTimeS);
  EXPECT_TRUE(empty->legacyCurveBaseline.empty());
  // Each text breaks one rule. 349, 7200.5 and -1.5 lie just outside limits that the full record
  // below meets exactly with 350, 7200 and -1. Unknown keys are refused at both levels. A null
  // insertion time is refused, yet a null baseline counts as an empty one.
  const char* rejected[] = {
      R"({"version": 1, "insertionTimeS": null})",
      R"({"version": 1, "legacyCurveBaseline": {"ascentMidS": 0}})",
      R"({"version": 1, "legacyCurveBaseline": {"az": 5}})",
      R"({"version": 1, "other": 5})",
      R"({"version": 1, "insertionTimeS": 349})",
      R"({"version": 1, "flightTimeS": 7200.5})",
      R"({"version": 1, "padAltitudeKm": -1.5})",
      R"({"version": 1, "legacyCurveBaseline": []})",
  };
  for (const char* text : rejected) EXPECT_FALSE(parseNativeAscent(json::parse(text))) << text;
  const auto full = parseNativeAscent(json::parse(
      R"({"version": 1, "insertionTimeS": 350, "flightTimeS": 7200, "padAltitudeKm": -1,
          "legacyCurveBaseline": null})"));
  ASSERT_TRUE(full);
  // The signature writes values in a fixed order, with null for unset ones, so a value keeps its
  // position whatever else is missing.
  EXPECT_EQ(nativeAscentSignature(*full), "350.0|7200.0|-1.0|null|null|null|null");
}

// The record must set the same curve values as the baseline, and the numbers must agree within a
// small tolerance: a difference of 1e-10 passes and 0.1 fails. An extra climbKm, or a missing
// ascentMidS, is a mismatch too.
TEST(NativeAscentCurve, BaselineMatchesTheRecordShape) {
  const auto curve = *parseNativeAscent(json::parse(R"({"version": 1, "legacyCurveBaseline": {"ascentMidS": 345}})"));
  EXPECT_TRUE(nativeAscentBaselineMatches(curve, paramsOf(R"({"ascentMidS": 345.0000000001})")));
  EXPECT_FALSE(nativeAscentBaselineMatches(curve, paramsOf(R"({"ascentMidS": 345.1})")));
  EXPECT_FALSE(nativeAscentBaselineMatches(curve, paramsOf(R"({"ascentMidS": 345, "climbKm": 280})")));
  EXPECT_FALSE(nativeAscentBaselineMatches(curve, paramsOf("{}")));
  EXPECT_TRUE(nativeAscentBaselineMatches(NativeAscent{}, paramsOf("{}")));
}

TEST(FlightSequenceProfile, ReadingAndValidity) {
  const auto valid = parseFlightSequence(json::parse(kValidSequence));
  ASSERT_TRUE(valid);
  EXPECT_EQ(*valid, (FlightSequence{200, 600, 500}));
  EXPECT_EQ(flightSequenceToJson(*valid).dump(),
            R"({"version":1,"kind":"transfer_apogee_restart","reviewed":true,"perigeeKm":200.0,"apogeeKm":600.0,"cutoffS":500.0})");
  const char* invalid[] = {
      R"({"version": 1, "kind": "transfer_apogee_restart", "reviewed": true, "perigeeKm": 200, "apogeeKm": 600, "cutoffS": 500, "x": 1})",
      R"({"version": 1, "kind": "transfer_apogee_restart", "reviewed": false, "perigeeKm": 200, "apogeeKm": 600, "cutoffS": 500})",
      R"({"version": 2, "kind": "transfer_apogee_restart", "reviewed": true, "perigeeKm": 200, "apogeeKm": 600, "cutoffS": 500})",
      R"({"version": 1, "kind": "transfer_apogee_restart", "reviewed": true, "perigeeKm": 200, "apogeeKm": 210, "cutoffS": 500})",
      R"({"version": 1, "kind": "transfer_apogee_restart", "reviewed": true, "perigeeKm": "200", "apogeeKm": 600, "cutoffS": 500})",
  };
  for (const char* text : invalid) {
    const auto record = paramsOf(std::string(R"({"flightSequence": )") + text + "}");
    EXPECT_FALSE(record.flightSequence) << text;
    // The sequence is gone but its presence is remembered, so the written record says unsupported
    // instead of leaving the key out.
    EXPECT_TRUE(record.flightSequencePresent) << text;
    EXPECT_EQ(launchParamsJson(record)["flightSequence"], "unsupported");
  }
  // The cutoff runs from 350 to 1200 s, the perigee starts at 150 km and the apogee ends at 2000
  // km, limits included. The apogee must also be more than 10 km above the perigee: 160.0001 over
  // 150 passes, while 210 over 200 fails in the list above.
  const struct {
    FlightSequence profile;
    bool valid;
  } bounds[] = {{{200, 600, 350}, true},       {{200, 600, 1200}, true},    {{200, 600, 349.9}, false},
                {{200, 600, 1200.1}, false},   {{150, 160.0001, 500}, true}, {{149.9, 600, 500}, false},
                {{200, 2000, 500}, true},      {{200, 2000.1, 500}, false}};
  for (const auto& b : bounds) {
    EXPECT_EQ(flightSequenceIsValid(b.profile), b.valid) << b.profile.perigeeKm << " " << b.profile.apogeeKm << " "
                                                         << b.profile.cutoffS;
  }
}

// One bad row refuses the whole list, and so does a list of fewer than two rows. A row needs at
// least three numbers; time and stage may follow, and rows of different lengths may be mixed.
TEST(LaunchParams, TrackRowsAreAllOrNothing) {
  EXPECT_FALSE(paramsOf(R"({"track": [[95, 10, 3], [10, 10, 3]]})").track);
  EXPECT_FALSE(paramsOf(R"({"track": [[10, 10, 3]]})").track);
  EXPECT_FALSE(paramsOf(R"({"track": [[10, 10], [10, 10, 3]]})").track);
  EXPECT_FALSE(paramsOf(R"({"boosterTrack": [[10, 190, 3], [10, 10, 3]]})").boosterTrack);
  EXPECT_FALSE(paramsOf(R"({"track": [[10, 10, "3"], [10, 10, 3]]})").track);
  const auto record = paramsOf(R"({"track": [[10, 10, 3], [10.5, 11, 30, 60, 1]]})");
  ASSERT_TRUE(record.track);
  EXPECT_EQ((*record.track)[1], (TrackRow{10.5, 11, 30, 60, 1}));
}

// The input keys are deliberately out of order, and the text is compared as a whole so that a
// change of output order shows. updatedAt comes out as revision, while net and trajectoryModel are
// left out.
TEST(LaunchParams, ManualJsonKeepsItsKeyOrder) {
  const auto record = paramsOf(
      R"({"boosterDownrangeKm": 600, "az": 90, "updatedAt": "r1", "padLng": -80, "padLat": 28, "flightSequence": )" +
      std::string(kValidSequence) + R"(, "net": "2025-03-01T10:00:00Z", "trajectoryModel": "auto"})");
  const auto text = launchParamsJson(record).dump();
  EXPECT_EQ(text, R"({"revision":"r1","flightSequence":{"version":1,"kind":"transfer_apogee_restart","reviewed":true,)"
                  R"("perigeeKm":200.0,"apogeeKm":600.0,"cutoffS":500.0},"padLat":28.0,"padLng":-80.0,"az":90.0,)"
                  R"("boosterDownrangeKm":600.0})");
}

TEST(LaunchParams, EqualityComparesTracksNumberByNumber) {
  EXPECT_EQ(paramsOf(R"({"track": [[1, 2, 3], [1, 2, 4]]})"), paramsOf(R"({"track": [[1, 2, 3], [1, 2, 4]]})"));
  EXPECT_NE(paramsOf(R"({"track": [[1, 2, 3], [1, 2, 4]]})"), paramsOf(R"({"track": [[1, 2, 3], [1, 2, 5]]})"));
  EXPECT_NE(paramsOf(R"({"track": [[1, 2, 3], [1, 2, 4]]})"), paramsOf("{}"));
  const json curve = json::parse(R"({"version": 1, "insertionTimeS": 500})");
  // Equal curves must hash alike, or an unordered container could hold the same curve twice.
  EXPECT_EQ(std::hash<NativeAscent>()(*parseNativeAscent(curve)), std::hash<NativeAscent>()(*parseNativeAscent(curve)));
}

TEST(ServerOverrides, MoveTheWindowAndSetTheMinutePrecision) {
  RocketLaunch launch;
  launch.id = "x";
  launch.net = base::DateTime::utc(2025, 3, 1, 10);
  launch.netPrecision = "Hour";
  launch.windowStart = base::DateTime::utc(2025, 3, 1, 9);
  launch.windowEnd = base::DateTime::utc(2025, 3, 1, 11);
  launch.padLatitude = 28;
  launch.padLongitude = -80;

  // The window moves with the launch time: 10:00 to 12:30 is a shift of 2.5 hours, so 9:00 to
  // 11:00 becomes 11:30 to 13:30.
  const auto netOnly = paramsOf(R"({"net": "2025-03-01T12:30:00Z"})");
  const RocketLaunch moved = applyServerLaunchOverrides(launch, &netOnly);
  EXPECT_EQ(moved.net, base::DateTime::utc(2025, 3, 1, 12, 30));
  EXPECT_EQ(moved.netPrecision, "Minute");
  EXPECT_EQ(moved.windowStart, base::DateTime::utc(2025, 3, 1, 11, 30));
  EXPECT_EQ(moved.windowEnd, base::DateTime::utc(2025, 3, 1, 13, 30));
  EXPECT_EQ(moved.padLatitude, 28);

  // Without a new time the precision stays at Hour; only the pad and the separation time change.
  const auto padAndSep = paramsOf(R"({"padLat": 5, "padLng": -52, "sepS": 170})");
  const RocketLaunch repositioned = applyServerLaunchOverrides(launch, &padAndSep);
  EXPECT_EQ(repositioned.padLatitude, 5);
  EXPECT_EQ(repositioned.padLongitude, -52);
  EXPECT_EQ(repositioned.stageSeparationOverrideS, 170);
  EXPECT_EQ(repositioned.netPrecision, "Hour");

  // Booster and azimuth values have no counterpart in the launch, so this record changes nothing,
  // and neither does a null pointer.
  const auto unchanged = paramsOf(R"({"boosterApogeeKm": 100, "az": 45})");
  EXPECT_EQ(applyServerLaunchOverrides(launch, &unchanged), launch);
  EXPECT_EQ(applyServerLaunchOverrides(launch, nullptr), launch);
}

}  // namespace
}  // namespace orvane::aerospace
