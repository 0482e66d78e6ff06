/*
 * Checks the search for the next visible satellite pass and the next transit against a scripted
 * sky. The search turns each requested satellite into an engine handle, gets its passes, drops
 * those that are too early, too faint or outside the chosen altitude bands, and keeps the earliest
 * moment of visibility. The scripted times are minutes after kStart, so results can be checked by
 * hand. The last tests call the parts directly: the summary of one pass, its sample times and the
 * satellite sizes.
 */
#include "planning/ephemeris/sky_objects/core/next_pass_search.h"

#include <gtest/gtest.h>

#include <map>

namespace orvane::planning::ephemeris {
namespace {

// A sky where each satellite has a list of passes; a pass is visible from
// `visibleFromMs` on (Sun low and satellite lit), with a fixed elevation
// and magnitude per pass.
struct ScriptedPass {
  PredictedPass pass;
  std::int64_t visibleFromMs;
  double elevation;
  double magnitude;
};

// Answers from the script and records the offsets and the transit limit it was given. Outside a
// scripted pass the satellite is unlit, below the horizon at -1 and faint at magnitude 9, so it
// cannot count as visible.
class ScriptedEngine : public SatellitePassEngine {
 public:
  std::map<std::string, std::vector<ScriptedPass>> passes;
  std::vector<PredictedTransit> transits;
  std::vector<int> lastOffsets;
  int lastTransitLimit = 0;

  int prepare(const StationPassRow& satellite) override {
    // The handle is the index of the name, so handles follow the order of the prepare() calls.
    names_.push_back(satellite.name);
    return static_cast<int>(names_.size()) - 1;
  }
  std::vector<PredictedPass> predictPasses(int handle, std::int64_t, double, double,
                                           const std::vector<int>& offsets) override {
    lastOffsets = offsets;
    std::vector<PredictedPass> out;
    // The start time is ignored and passes before it are returned too, which leaves skipping them
    // to the search. A name without a script gets an empty list.
    for (const auto& p : passes[names_[handle]]) out.push_back(p.pass);
    return out;
  }
  // Dark at all times, so visibleFromMs alone decides when a pass can first be seen.
  double sunAltitude(std::int64_t, double, double) override { return -10; }
  bool isSunlit(int handle, std::int64_t t) override {
    const auto* p = find(handle, t);
    return p && t >= p->visibleFromMs;
  }
  double elevation(int handle, std::int64_t t, double, double) override {
    const auto* p = find(handle, t);
    return p ? p->elevation : -1;
  }
  double magnitude(int handle, std::int64_t t, double, double) override {
    const auto* p = find(handle, t);
    return p ? p->magnitude : 9;
  }
  std::vector<PredictedTransit> findTransits(const std::vector<StationPassRow>&, int, std::int64_t, double, double,
                                             double, int limit) override {
    lastTransitLimit = limit;
    return transits;
  }

 private:
  const ScriptedPass* find(int handle, std::int64_t t) {
    for (const auto& p : passes[names_[handle]]) {
      // Both ends belong to the pass, so the samples at its very start and end find it.
      if (t >= p.pass.startMs && t <= p.pass.endMs) return &p;
    }
    return nullptr;
  }
  std::vector<std::string> names_;
};

constexpr std::int64_t kStart = 1'000'000'000;
constexpr std::int64_t kMinute = 60'000;

ScriptedPass passAt(std::int64_t startMinute, double elevation, double magnitude) {
  const std::int64_t start = kStart + startMinute * kMinute;
  // A pass lasts six minutes, has its middle time after three and becomes visible after one:
  // passAt(30, ...) runs from minute 30 to 36 and is first seen at minute 31.
  return {{start, start + 3 * kMinute, start + 6 * kMinute}, start + kMinute, elevation, magnitude};
}

StationPassRequest requestFor(std::vector<std::string> names) {
  StationPassRequest request;
  for (const auto& name : names) request.satellites.push_back({name, "elements", 0.01, 1});
  request.startMs = kStart;
  // Lists all the bands the tests use, so elevation filters nothing unless a test narrows them.
  request.bands = {PassAltitudeBand::low, PassAltitudeBand::medium, PassAltitudeBand::high,
                   PassAltitudeBand::veryHigh};
  request.days = 2;
  return request;
}

TEST(NextPassSearchTest, EarliestFirstSurvivingPassOverAllSatellites) {
  ScriptedEngine engine;
  engine.passes["ISS"] = {passAt(-10, 40, -3), passAt(50, 40, 3), passAt(90, 40, -2)};
  engine.passes["CSS"] = {passAt(30, 20, 0)};
  const NextPassResult result = findNextPassAndTransit(requestFor({"ISS", "CSS"}), engine);
  // ISS's pass before the start is skipped, the faint one at 50 too; its 90
  // pass loses to CSS's at 30 (first visible a minute after its start).
  EXPECT_EQ(result.passSatellite, "CSS");
  EXPECT_EQ(result.nextPassMs, kStart + 31 * kMinute);
  EXPECT_EQ(engine.lastOffsets.front(), -1);
  EXPECT_EQ(engine.lastOffsets.back(), 33);
  // An unbroken run from -1 to 33 has 33 + 1 + 1 = 35 values, so together with the two ends the
  // count speaks against gaps.
  EXPECT_EQ(engine.lastOffsets.size(), 35u);
}

TEST(NextPassSearchTest, OnEqualTimesTheEarlierSatelliteWins) {
  ScriptedEngine engine;
  engine.passes["A"] = {passAt(30, 40, 0)};
  engine.passes["B"] = {passAt(30, 40, 0)};
  // The request names B first while the engine's map sorts A first, so it is the order of the
  // request that settles a tie.
  EXPECT_EQ(findNextPassAndTransit(requestFor({"B", "A"}), engine).passSatellite, "B");
}

TEST(NextPassSearchTest, BandsAndMagnitudeFilterPasses) {
  ScriptedEngine engine;
  engine.passes["ISS"] = {passAt(10, 10, 0), passAt(20, 30, 0.5), passAt(40, 30, -1)};
  StationPassRequest request = requestFor({"ISS"});
  request.bands = {PassAltitudeBand::high};
  // A lower magnitude is brighter. The pass at 10 falls outside the band and the one at 20, with
  // 0.5, is too faint; the one at 40 with -1 remains and is first seen at minute 41.
  request.maximumMagnitude = 0;
  EXPECT_EQ(findNextPassAndTransit(request, engine).nextPassMs, kStart + 41 * kMinute);
  // Brighter than any scripted pass, so both the time and the satellite stay empty.
  request.maximumMagnitude = -5;
  const NextPassResult none = findNextPassAndTransit(request, engine);
  EXPECT_EQ(none.nextPassMs, std::nullopt);
  EXPECT_EQ(none.passSatellite, std::nullopt);
}

TEST(NextPassSearchTest, FirstTransitAndWhetherItCrossesTheDisc) {
  ScriptedEngine engine;
  engine.transits = {{kStart + 5 * kMinute, "ISS", 0}};
  NextPassResult result = findNextPassAndTransit(requestFor({"ISS"}), engine);
  // One transit is enough for the answer, so the search asks the engine for no more.
  EXPECT_EQ(engine.lastTransitLimit, 1);
  EXPECT_EQ(result.nextTransitMs, kStart + 5 * kMinute);
  EXPECT_EQ(result.transitName, "ISS");
  EXPECT_TRUE(result.transitCrossesDisc);
  // The last value decides: 0 crosses the disc and 0.5 passes beside it, though it still counts as
  // a transit.
  engine.transits = {{kStart, "CSS", 0.5}};
  EXPECT_FALSE(findNextPassAndTransit(requestFor({"ISS"}), engine).transitCrossesDisc);
  engine.transits.clear();
  result = findNextPassAndTransit(requestFor({"ISS"}), engine);
  EXPECT_FALSE(result.transitCrossesDisc);
  EXPECT_EQ(result.nextTransitMs, std::nullopt);
}

TEST(NextPassSearchTest, VisibleSummaryKeepsHighestAndBrightest) {
  // The values change within the pass: the Sun is low enough from 40 s on, the elevation equals
  // the seconds since the start, and the brightness peaks at 60 s alone.
  class Varying : public ScriptedEngine {
   public:
    double sunAltitude(std::int64_t t, double, double) override { return t < kStart + 40'000 ? -3 : -5; }
    bool isSunlit(int, std::int64_t) override { return true; }
    double elevation(int, std::int64_t t, double, double) override { return (t - kStart) / 1000.0; }
    double magnitude(int, std::int64_t t, double, double) override { return t == kStart + 60'000 ? -2 : 1; }
  } engine;
  // Gives out handle 0, which the call below uses.
  engine.prepare({"X", "", 0.01, 1});
  const auto summary = evaluateVisiblePass(engine, 0, {kStart, kStart + 60'000, kStart + 90'000}, 0, 0);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->firstVisibleMs, kStart + 40'000);  // the Sun at −3° hides the first samples
  // The highest sample is the last, at 90 s, and the brightest is the one at 60 s: the two maxima
  // are kept separately and need not share a moment.
  EXPECT_EQ(summary->highestElevation, 90);
  EXPECT_EQ(summary->brightestMagnitude, -2);
}

TEST(NextPassSearchTest, SampleTimesAreSortedWithoutRepeats) {
  // Samples lie 20 s apart from the start, with the middle time and the end added: 30 and 50 s
  // join 0, 20 and 40. In the second case both fall on the 20 s steps and appear once.
  const std::vector<std::int64_t> expected{0, 20'000, 30'000, 40'000, 50'000};
  EXPECT_EQ(passSampleTimes({0, 30'000, 50'000}), expected);
  EXPECT_EQ(passSampleTimes({0, 20'000, 40'000}), (std::vector<std::int64_t>{0, 20'000, 40'000}));
}

TEST(NextPassSearchTest, SizesOfTheCrewedStations) {
  EXPECT_EQ(passSatelliteSizeKm(25544), 0.109);
  EXPECT_EQ(passSatelliteSizeKm(48274), 0.055);
  EXPECT_EQ(passSatelliteSizeKm(20580), 0.01);
}

}  // namespace
}  // namespace orvane::planning::ephemeris
