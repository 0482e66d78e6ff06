/*
 * Covers the way from a requested range of settings to an exposure a camera can take.
 * narrowExposureLimits cuts a request down by the shooting interval and, when one is given, by a
 * camera's offer, and gives nothing if an axis ends up empty. solveSnappedExposure then solves an
 * exposure for a scene brightness inside such limits, moves it to the source's values and gives
 * nothing if the result falls outside. The offers and snapping sources are built by hand, so the
 * cases need no camera; a null pointer stands for having none.
 */
#include "planning/eclipse_planner/sequence/core/sequence_exposure_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace orvane::planning {
namespace {

// Ordered comparisons with NaN are false, so a check that only rejects values below or above a
// bound would let it through. The cases below pin that it is refused.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// f/2.8–22, ISO 100 / 6400 / 25600, 1/8000–30 s.
const ExposureLimits kUserLimits{2.8, 22, 100, 6400, 25600, 1.0 / 8000, 30};

TEST(WithinLimitsTest, EveryBoundIsInclusiveAndNotANumberIsOutside) {
  // The ISO ceiling of 800 is not a bound here: ISO 3200 passes because it is the highest ISO.
  const ExposureLimits l{4, 11, 200, 800, 3200, 0.01, 2};
  const struct {
    std::int64_t iso;
    double f;
    double t;
    bool inside;
  } cases[] = {
      {200, 4, 0.01, true},  {3200, 11, 2, true},    {199, 8, 1, false},      {3201, 8, 1, false},
      {800, 3.99, 1, false}, {800, 11.01, 1, false}, {800, 8, 0.0099, false}, {800, 8, 2.001, false},
      {800, kNaN, 1, false}, {800, 8, kNaN, false},  {800, kInf, 1, false},   {800, 8, kInf, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withinLimits(l, c.iso, c.f, c.t), c.inside) << c.iso << " f/" << c.f << " " << c.t << " s";
  }
}

TEST(NarrowExposureLimitsTest, TheIntervalLeavesRoomForTheOverheadAnd150Ms) {
  const struct {
    int overheadMs;
    double intervalS;
    double longest;
  } cases[] = {
      {600, 5, 4.25},                                 // 5 − 0.75
      {0, 5, 4.85},                                   // below 1 ms: only the 150 ms allowance
      {-40, 5, 4.85}, {1, 5, 4.849}, {600, 100, 30},  // the interval does not limit
  };
  for (const auto& c : cases) {
    // Fields that are not set keep the request's defaults, which the last check of the loop spells
    // out. The default longest shutter of 30 s is what remains when the interval of 100 s does not
    // limit.
    ExposureLimitRequest r;
    r.overheadMs = c.overheadMs;
    r.intervalS = c.intervalS;
    const auto limits = narrowExposureLimits(r, nullptr);
    ASSERT_TRUE(limits) << c.overheadMs;
    EXPECT_DOUBLE_EQ(limits->maxShutterSeconds, c.longest) << c.overheadMs << " ms, " << c.intervalS << " s";
    // Only the longest shutter may react to the interval; the other bounds must come through
    // unchanged.
    EXPECT_EQ(*limits, (ExposureLimits{2.8, 22, 100, 6400, 25600, 1.0 / 8000, limits->maxShutterSeconds}));
  }
}

TEST(NarrowExposureLimitsTest, AnIntervalWithNoRoomForTheShortestShutterGivesNoLimits) {
  ExposureLimitRequest r;
  r.intervalS = 1;
  r.minShutterSeconds = 0.25;
  // Room equal to the shortest shutter is enough and shrinks the range to a single time. One more
  // millisecond of overhead leaves 0.249 s, below the 0.25 s needed.
  r.overheadMs = 600;  // 1 − 0.75 = 0.25: just room
  const auto justRoom = narrowExposureLimits(r, nullptr);
  ASSERT_TRUE(justRoom);
  EXPECT_DOUBLE_EQ(justRoom->minShutterSeconds, 0.25);
  EXPECT_DOUBLE_EQ(justRoom->maxShutterSeconds, 0.25);
  r.overheadMs = 601;
  EXPECT_FALSE(narrowExposureLimits(r, nullptr));
}

TEST(NarrowExposureLimitsTest, RequestsThatCannotHoldAnExposureGiveNoLimits) {
  const std::function<void(ExposureLimitRequest&)> spoilers[] = {
      [](ExposureLimitRequest& r) { r.minFNumber = 0; },
      [](ExposureLimitRequest& r) { r.maxFNumber = kNaN; },
      [](ExposureLimitRequest& r) { r.maxFNumber = kInf; },
      [](ExposureLimitRequest& r) { r.minShutterSeconds = -1; },
      [](ExposureLimitRequest& r) { r.maxShutterSeconds = kNaN; },
      [](ExposureLimitRequest& r) { r.intervalS = 0; },
      [](ExposureLimitRequest& r) { r.intervalS = kInf; },
      [](ExposureLimitRequest& r) { r.minIso = 0; },
      [](ExposureLimitRequest& r) { r.isoCeiling = 99; },   // below the lowest ISO
      [](ExposureLimitRequest& r) { r.maxIso = 6399; },     // below the ceiling
      [](ExposureLimitRequest& r) { r.maxFNumber = 2.7; },  // below the widest
      [](ExposureLimitRequest& r) { r.maxShutterSeconds = 1.0 / 10000; },
  };
  int index = 0;
  for (const auto& spoil : spoilers) {
    ExposureLimitRequest r;
    // With 100 s the interval cannot be the cause of a refusal, so each spoiler is tested for its
    // own fault. It is set first because two spoilers overwrite it.
    r.intervalS = 100;
    spoil(r);
    EXPECT_FALSE(narrowExposureLimits(r, nullptr)) << "case " << index;
    ++index;
  }
  ExposureLimitRequest equal;  // equal bounds and a ceiling at either end are allowed
  equal.intervalS = 100;
  equal.minFNumber = equal.maxFNumber = 8;
  equal.minIso = equal.isoCeiling = equal.maxIso = 400;
  equal.minShutterSeconds = equal.maxShutterSeconds = 0.5;
  EXPECT_EQ(narrowExposureLimits(equal, nullptr), (ExposureLimits{8, 8, 400, 400, 400, 0.5, 0.5}));
}

// A camera offer with ranges only.
CameraExposureOffer ranges(std::optional<camera::CameraValueRange<double>> aperture,
                           std::optional<camera::CameraValueRange<std::int64_t>> iso,
                           std::optional<camera::CameraValueRange<double>> shutter) {
  // The lists and present values stay unset, so only the ranges can narrow. An axis passed as
  // nullopt keeps the bounds of the request.
  CameraExposureOffer offer;
  offer.apertureRange = aperture;
  offer.isoRange = iso;
  offer.shutterRange = shutter;
  return offer;
}

TEST(NarrowExposureLimitsTest, TheCamerasRangesNarrowEachAxis) {
  ExposureLimitRequest r;
  r.intervalS = 100;
  r.minIso = 200;
  r.maxIso = 25600;
  // CameraValueRange holds the maximum first.
  const auto offer =
      ranges(camera::CameraValueRange<double>{16, 4}, camera::CameraValueRange<std::int64_t>{12800, 100}, std::nullopt);
  // Each axis keeps the overlap: f/2.8–22 with f/4–16 gives 4 … 16, and ISO 200–25600 with
  // 100–12800 gives 200 … 12800. The ceiling of 6400 already lies inside, and the shutter has no
  // range to narrow it.
  EXPECT_EQ(narrowExposureLimits(r, &offer), (ExposureLimits{4, 16, 200, 6400, 12800, 1.0 / 8000, 30}));

  // The request is valid in itself, but its lowest ISO lies above the camera's 12800, so the
  // overlap is empty.
  r.minIso = 25600;
  r.isoCeiling = 25600;
  r.maxIso = 51200;
  EXPECT_FALSE(narrowExposureLimits(r, &offer)) << "nothing the camera offers";

  // A NaN end must refuse the whole offer instead of being skipped as if the camera had no range.
  const auto notANumber = ranges(camera::CameraValueRange<double>{kNaN, 2}, std::nullopt, std::nullopt);
  EXPECT_FALSE(narrowExposureLimits(ExposureLimitRequest{}, &notANumber));
}

TEST(NarrowExposureLimitsTest, TheIsoCeilingFollowsANarrowedRange) {
  ExposureLimitRequest r;  // ceiling 6400
  const auto offer = ranges(std::nullopt, camera::CameraValueRange<std::int64_t>{3200, 100}, std::nullopt);
  const auto limits = narrowExposureLimits(r, &offer);
  ASSERT_TRUE(limits);
  // The ceiling comes down with the range, from 6400 to 3200, so it never exceeds the highest ISO.
  EXPECT_EQ(limits->isoCeiling, 3200);
  EXPECT_EQ(limits->maxIso, 3200);

  // It also moves up: 6400 lies below the camera's lowest ISO of 12800, and a ceiling under the
  // lowest ISO would break the order of the limits.
  const auto high = ranges(std::nullopt, camera::CameraValueRange<std::int64_t>{25600, 12800}, std::nullopt);
  EXPECT_EQ(narrowExposureLimits(r, &high)->isoCeiling, 12800);
}

// A camera in aperture priority: it sets the shutter itself.
CameraExposureOffer aperturePriority(std::optional<double> presentShutter) {
  CameraExposureOffer offer;
  // The lists are aperture, ISO and shutter, and the flags follow in the same order: the aperture
  // can be set, for ISO it is unknown, the shutter cannot be set.
  offer.choices = camera::CameraExposureChoices{{2.8, 4, 5.6, 8, 11, 16, 22},
                                                {100, 200, 400, 800, 1600, 3200, 6400, 12800},
                                                {1.0 / 4000, 1.0 / 250, 1.0 / 60, 1.0 / 8, 1, 8, 30},
                                                true,
                                                std::nullopt,
                                                false};
  // A present value matters for an axis that cannot be set. Here that is the shutter, so f/8 and
  // ISO 400 must not show up in the limits.
  offer.presentFNumber = 8;
  offer.presentIso = 400;
  offer.presentShutterSeconds = presentShutter;
  return offer;
}

TEST(NarrowExposureLimitsTest, AnAxisTheCamerasModeSetsIsHeldAtItsPresentValue) {
  const struct {
    std::string name;
    double maxShutter;
    std::optional<double> present;
    std::optional<ExposureLimits> expected;
  } cases[] = {
      {"present inside", 30, 1.0 / 60, ExposureLimits{2.8, 22, 100, 6400, 12800, 1.0 / 60, 1.0 / 60}},
      {"present beyond the longest", 1.0 / 125, 1.0 / 60, std::nullopt},
      {"no present value", 30, std::nullopt, std::nullopt},
  };
  // A held axis takes the present value as both of its ends. 1/60 s is longer than the allowed
  // 1/125 s, and without a present value there is nothing to hold, so both cases give no limits.
  for (const auto& c : cases) {
    ExposureLimitRequest r;
    r.minShutterSeconds = 1.0 / 8000;
    r.maxShutterSeconds = c.maxShutter;
    const CameraExposureOffer offer = aperturePriority(c.present);
    EXPECT_EQ(narrowExposureLimits(r, &offer), c.expected) << c.name;
  }
}

TEST(NarrowExposureLimitsTest, OfferedValuesNarrowAWritableAxisToTheFirstAndLastInside) {
  const struct {
    std::string name;
    std::function<void(ExposureLimitRequest&, camera::CameraExposureChoices&)> setUp;
    std::optional<ExposureLimits> expected;
  } cases[] = {
      {"ISO 200–25600 of 100–12800", [](ExposureLimitRequest& r, camera::CameraExposureChoices&) { r.minIso = 200; },
       ExposureLimits{2.8, 22, 200, 6400, 12800, 1.0 / 4000, 30}},
      {"ISO 25600–51200 of 100–12800",
       [](ExposureLimitRequest& r, camera::CameraExposureChoices&) {
         // The ceiling has to rise with the lowest ISO, or the request would already be refused
         // before the camera's list is looked at.
         r.minIso = r.isoCeiling = 25600;
         r.maxIso = 51200;
       },
       std::nullopt},
      {"bounds between offered values",
       [](ExposureLimitRequest& r, camera::CameraExposureChoices&) {
         // The new bounds are offered values, not the requested ones: 3.5–18 drops f/2.8 and f/22
         // and leaves 4 … 16, and 1/1000–10 s leaves 1/250 … 8 s.
         r.minFNumber = 3.5;
         r.maxFNumber = 18;
         r.minShutterSeconds = 1.0 / 1000;
         r.maxShutterSeconds = 10;
       },
       ExposureLimits{4, 16, 100, 6400, 12800, 1.0 / 250, 8}},
      {"nothing offered keeps the bounds",
       [](ExposureLimitRequest&, camera::CameraExposureChoices& c) { c.apertureChoices.clear(); },
       ExposureLimits{2.8, 22, 100, 6400, 12800, 1.0 / 4000, 30}},
      {"writable unknown narrows like writable",
       [](ExposureLimitRequest& r, camera::CameraExposureChoices& c) {
         // An unset flag is not read as fixed: 4.5 moves up to the offered 5.6, where a held axis
         // would sit at the present f/8.
         c.apertureWritable.reset();
         r.minFNumber = 4.5;
       },
       ExposureLimits{5.6, 22, 100, 6400, 12800, 1.0 / 4000, 30}},
  };
  for (const auto& c : cases) {
    ExposureLimitRequest r;
    r.intervalS = 100;
    CameraExposureOffer offer = aperturePriority(1.0 / 60);
    // Otherwise the shutter would be held at 1/60 s and its list never used. The case's own set-up
    // runs afterwards, so it can still change lists and flags.
    offer.choices->shutterWritable = true;
    c.setUp(r, *offer.choices);
    EXPECT_EQ(narrowExposureLimits(r, &offer), c.expected) << c.name;
  }
}

TEST(ClosestValueTest, TheNearestValueAndOnATieTheEarlierOne) {
  const std::vector<double> shutters{1.0 / 250, 1.0 / 200};
  EXPECT_DOUBLE_EQ(closestValue<double>(shutters, 1.0 / 225), 1.0 / 250);  // 0.00044 s from 1/250, 0.00056 s from 1/200
  EXPECT_DOUBLE_EQ(closestValue<double>(shutters, 1.0 / 210), 1.0 / 200);
  const std::vector<double> tie{0.25, 0.75};
  EXPECT_DOUBLE_EQ(closestValue<double>(tie, 0.5), 0.25);
  const std::vector<double> reversed{0.75, 0.25};
  // With the same two values in the other order the tie gives 0.75, so position decides and not
  // size.
  EXPECT_DOUBLE_EQ(closestValue<double>(reversed, 0.5), 0.75);
  const std::vector<std::int64_t> isos{100, 200, 400};
  // 300 is 100 away from both 200 and 400 and takes the earlier; 301 tips to 400. Targets beyond
  // either end take the end value.
  EXPECT_EQ(closestValue<std::int64_t>(isos, 300), 200);
  EXPECT_EQ(closestValue<std::int64_t>(isos, 301), 400);
  EXPECT_EQ(closestValue<std::int64_t>(isos, 5), 100);
  const std::vector<std::int64_t> one{800};
  EXPECT_EQ(closestValue<std::int64_t>(one, 100000), 800);
}

// EV100 of f/8 at 1/64 s and ISO 100: log2(64 · 64) = 12.
constexpr double kEvF8At1s64 = 12;

TEST(SolveSnappedExposureTest, TheUsersIsoAndApertureAreClampedIntoTheLimits) {
  const struct {
    std::string name;
    int iso;
    double aperture;
    ExposureTriple expected;
  } cases[] = {
      // 1/64 s lies nearer 1/60 s than 1/80 s on the shutter ladder.
      {"inside", 100, 8, {100, 8, 1.0 / 60, 0}},
      {"ISO below the lowest", 50, 8, {100, 8, 1.0 / 60, 0}},
      // f/2.8: 7.84 / 4096 s = 1/522 s, nearest 1/500 s.
      {"aperture wider than the widest", 100, 1.4, {100, 2.8, 1.0 / 500, 0}},
      // f/22: 484 / 4096 s = 1/8.5 s, nearest 1/8 s.
      {"aperture beyond the narrowest", 100, 32, {100, 22, 1.0 / 8, 0}},
  };
  for (const auto& c : cases) {
    // In these cases ISO and aperture stay where they were clamped and the shutter takes the rest,
    // t = N² / 2^12 at ISO 100: 64 / 4096 s = 1/64 s for f/8.
    const auto triple = solveSnappedExposure(kUserLimits, nullptr, c.iso, 0, kEvF8At1s64, c.aperture);
    ASSERT_TRUE(triple) << c.name;
    EXPECT_EQ(triple->iso, c.expected.iso) << c.name;
    EXPECT_DOUBLE_EQ(triple->fNumber, c.expected.fNumber) << c.name;
    EXPECT_DOUBLE_EQ(triple->shutterSeconds, c.expected.shutterSeconds) << c.name;
    // Going from 1/64 s to the ladder's 1/60 s is not reported as a residual.
    EXPECT_EQ(triple->residualEv, 0) << c.name;
  }
  EXPECT_FALSE(solveSnappedExposure(std::nullopt, nullptr, 100, 0, kEvF8At1s64, 8));
}

TEST(SolveSnappedExposureTest, ASolutionRoundedOutOfTheLimitsGivesNone) {
  // Aperture first from the shortest shutter opens to the widest f-number; at
  // EV 5, f/2.9 needs 8.41 / 32 s, nearest 1/4 s, and f/2.9 rounds to f/2.8.
  ExposureLimits limits = kUserLimits;
  limits.minFNumber = 2.9;
  EXPECT_FALSE(solveSnappedExposure(limits, nullptr, 100, 2, 5, 8));
  // Moving the bound onto the marked value is enough for the same scene to pass, as rounding then
  // stays inside. The shutter goes from 0.245 s to 1/4 s.
  limits.minFNumber = 2.8;
  const auto triple = solveSnappedExposure(limits, nullptr, 100, 2, 5, 8);
  ASSERT_TRUE(triple);
  EXPECT_DOUBLE_EQ(triple->fNumber, 2.8);
  EXPECT_DOUBLE_EQ(triple->shutterSeconds, 0.25);  // 7.84 / 32 s
}

TEST(SolveSnappedExposureTest, ADarkSceneKeepsItsShortfallWithoutASource) {
  // Everything at its end: f/2.8, 30 s, ISO 25600 is EV100 log2(7.84 / 30) − 8 = −9.94.
  const auto triple = solveSnappedExposure(kUserLimits, nullptr, 100, 1, -12, 8);
  ASSERT_TRUE(triple);
  // In the dark ISO climbs past the ceiling of 6400 up to the highest ISO.
  EXPECT_EQ(triple->iso, 25600);
  EXPECT_DOUBLE_EQ(triple->fNumber, 2.8);
  EXPECT_DOUBLE_EQ(triple->shutterSeconds, 30);
  // About −12 + 9.94 = −2.06 EV; negative means the scene is darker than the limits can expose
  // for.
  EXPECT_NEAR(triple->residualEv, -12 - (std::log2(7.84 / 30) - 8), 1e-9);
}

// A source that rounds to fixed values and may offer lists.
ExposureSnap snapTo(ExposureTriple rounded, std::optional<camera::CameraExposureChoices> choices) {
  // The rounding ignores its argument, so the result shows whether an axis came from the source or
  // from a list. The triple is captured by value because the function outlives this call.
  return {[rounded](const ExposureTriple&) { return rounded; }, std::move(choices)};
}

TEST(SolveSnappedExposureTest, OfferedValuesInsideTheLimitsWinOverTheSourcesOwnRounding) {
  // Solved: ISO 100, f/8, 1/60 s (see above).
  const struct {
    std::string name;
    ExposureTriple sourceRounding;
    std::optional<camera::CameraExposureChoices> choices;
    std::optional<ExposureTriple> expected;
  } cases[] = {
      {"no lists: the source's rounding", {200, 7.1, 1.0 / 50, 0}, std::nullopt, ExposureTriple{200, 7.1, 1.0 / 50, 0}},
      {"each axis from its list",
       {200, 7.1, 1.0 / 50, 0},
       camera::CameraExposureChoices{
           {5.6, 7.1, 9, 32}, {64, 125, 250}, {1.0 / 100, 1.0 / 64, 1.0 / 40}, true, true, true},
       ExposureTriple{125, 7.1, 1.0 / 64, 0}},
      {"a list with nothing inside the limits falls back to the source",
       {200, 7.1, 1.0 / 50, 0},
       camera::CameraExposureChoices{{1.4, 32}, {}, {60, 120}, true, true, true},
       ExposureTriple{200, 7.1, 1.0 / 50, 0}},
      {"a fixed aperture outside the limits",
       {100, 2, 1.0 / 60, 0},
       camera::CameraExposureChoices{{}, {100, 200}, {1.0 / 60}, false, true, true},
       std::nullopt},
      {"a source rounding beyond the longest shutter", {100, 8, 60, 0}, std::nullopt, std::nullopt},
  };
  // ISO in the second case shows that a list is compared with the solved value: 125 is nearest to
  // the solved 100, whereas the source's 200 would have led to 250. ISO 64 is nearer to neither,
  // and lies outside the limits anyway. In the fixed aperture case f/2 comes from the source, is
  // wider than f/2.8 and so ends the solution.
  for (const auto& c : cases) {
    const ExposureSnap source = snapTo(c.sourceRounding, c.choices);
    EXPECT_EQ(solveSnappedExposure(kUserLimits, &source, 100, 0, kEvF8At1s64, 8), c.expected) << c.name;
  }
}

TEST(SolveSnappedExposureTest, AnOfferedBoundJustInsideTheSolversMarkedValueStillGivesAnExposure) {
  // A camera decoding exact third stops offers f/2√2 as its widest within f/2.8.
  const double widest = std::exp2(1.5);
  ExposureLimits limits = kUserLimits;
  limits.minFNumber = widest;
  // As above: f/2.83 opened for EV 5, rounded to the marked f/2.8, 8 / 32 s = 1/4 s.
  EXPECT_FALSE(solveSnappedExposure(limits, nullptr, 100, 2, 5, 8)) << "no offered value replaces f/2.8";
  // The source hands the triple back unchanged and the other lists are empty, so only the aperture
  // can move. The nearest offered value to f/2.8 is 2^1.5 = 2.828, which equals the lower bound
  // and so counts as inside.
  const ExposureSnap camera{[](const ExposureTriple& t) { return t; },
                            camera::CameraExposureChoices{{widest, 4, 5.6}, {}, {}, true, true, true}};
  const auto triple = solveSnappedExposure(limits, &camera, 100, 2, 5, 8);
  ASSERT_TRUE(triple);
  EXPECT_EQ(*triple, (ExposureTriple{100, widest, 0.25, 0}));
}

TEST(SolveSnappedExposureTest, ASnappedResultHasNoResidual) {
  // This source changes nothing, yet the residual is 0 where the same scene without a source keeps
  // about −2.06 EV. Underexposure can therefore not be read from a snapped result.
  const ExposureSnap identity{[](const ExposureTriple& t) { return t; }, std::nullopt};
  const auto triple = solveSnappedExposure(kUserLimits, &identity, 100, 1, -12, 8);
  ASSERT_TRUE(triple);
  EXPECT_EQ(*triple, (ExposureTriple{25600, 2.8, 30, 0}));
}

}  // namespace
}  // namespace orvane::planning
