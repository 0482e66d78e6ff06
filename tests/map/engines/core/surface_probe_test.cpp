// The 3D view's surface report and its classification against the
// elevation model.
#include "map/engines/core/surface_probe.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

// The defaults put the report at latitude 1, longitude 2 over ground 100, so a case names only
// what it varies; the matching and accepting tests below rely on that place.
SurfaceProbeReport report(std::vector<double> surfaces, std::optional<double> ring = std::nullopt,
                          std::optional<double> ground = 100) {
  return {.latitude = 1, .longitude = 2, .surfaces = std::move(surfaces), .ringGround = ring, .ground = ground};
}

TEST(ClassifySurfaceProbe, KindsOfSurfaceAtThePin) {
  // Heights are judged against the ground of 100, and a structure has to stand more than 2.5 m
  // above it: 112 is a roof, 102.5 is still open. For a gap the ring decides and supplies the
  // height, as the pin surface at 101.5 is too low while the ring at 104 is not. The elevation
  // model only vetoes: with 140 the nearest surface, 112, is 28 m away, so the kind is disagree
  // and no structure height is given.
  const struct {
    const char* name;
    std::optional<SurfaceProbeReport> report;
    std::optional<double> dem;
    SurfaceClassification expected;
  } cases[] = {
      {"no report", std::nullopt, 100, {}},
      {"no ground", report({112}, std::nullopt, std::nullopt), 100, {}},
      {"roof", report({112}), std::nullopt, {SurfaceKind::roof, 100, 112}},
      {"bridge: the ground is reachable under the deck", report({112, 101}), std::nullopt,
       {SurfaceKind::bridge, 100, 112}},
      {"gap between structures", report({101.5}, 104), std::nullopt, {SurfaceKind::gap, 100, 104}},
      {"open: the ring is within the threshold", report({101.5}, 102), std::nullopt, {SurfaceKind::open, 100, {}}},
      {"open without surfaces", report({}), std::nullopt, {SurfaceKind::open, 100, {}}},
      {"exactly 2.5 m is no structure", report({102.5}), std::nullopt, {SurfaceKind::open, 100, {}}},
      {"nothing within 15 m of the model", report({112}), 140, {SurfaceKind::disagree, 100, {}}},
      {"a surface within 15 m agrees", report({112}), 126, {SurfaceKind::roof, 100, 112}},
      {"the ring within 15 m agrees", report({101}, 120), 135, {SurfaceKind::gap, 100, 120}},
      {"exactly 15 m agrees", report({100}), 115, {SurfaceKind::open, 100, {}}},
  };
  // Without a report or its ground the result equals a default SurfaceClassification, even though
  // the model offers 100.
  for (const auto& c : cases) EXPECT_EQ(classifySurfaceProbe(c.report, c.dem), c.expected) << c.name;
}

TEST(ParseSurfaceProbeReport, ReadsTheReportAndSkipsNonNumbers) {
  // requestedEyeM is enough here and eyeM is enough in the last check, while a report with neither
  // is refused in the next test. Unknown keys such as lifted do no harm.
  const SurfaceProbeReport r = parseSurfaceProbeReport(
      R"({"requestedEyeM":130,"pinSurfacesM":[112,"x",null,101.5],"lat":47.1,"lng":8.2,"groundM":100,"lifted":true})");
  EXPECT_EQ(r.surfaces, (std::vector<double>{112, 101.5}));
  EXPECT_EQ(r.latitude, 47.1);
  EXPECT_EQ(r.longitude, 8.2);
  EXPECT_EQ(r.ground, 100);
  EXPECT_EQ(r.ringGround, std::nullopt);
  // Place and ground may be absent; an empty surface list is still a list.
  EXPECT_NO_THROW(parseSurfaceProbeReport(R"({"eyeM":1,"pinSurfacesM":[]})"));
}

TEST(ParseSurfaceProbeReport, RefusesReportsItCannotUse) {
  for (const char* text : {"", "[]", R"({"pinSurfacesM":[1]})", R"({"eyeM":1})", R"({"eyeM":1,"pinSurfacesM":2})"}) {
    EXPECT_THROW(parseSurfaceProbeReport(text), SurfaceProbeReportError) << text;
  }
}

TEST(SurfaceReportMatches, WithinATenthOfAMicrodegree) {
  SurfaceProbeReport r = report({});
  EXPECT_TRUE(surfaceReportMatches(r, {1 + 5e-8, 2}));
  EXPECT_FALSE(surfaceReportMatches(r, {1 + 2e-7, 2}));
  // A report without a latitude matches no point, even with the right longitude.
  r.latitude.reset();
  EXPECT_FALSE(surfaceReportMatches(r, {1, 2}));
}

TEST(SurfaceProbePlaceKey, SixDecimals) {
  EXPECT_EQ(surfaceProbePlaceKey({47.12345678, -8.5}), "47.123457,-8.500000");
}

TEST(AcceptSurfaceReport, OnlyTheReportForThePendingPointCompletesIt) {
  // The steps share this one pending probe and build on each other, so their order matters.
  std::optional<PendingSurfaceProbe> pending;
  EXPECT_FALSE(acceptSurfaceReport(pending, report({112}))) << "nothing pending";
  pending = PendingSurfaceProbe{.requested = {1, 2}};
  SurfaceProbeReport elsewhere = report({112});
  // An offset of 2e-7 degrees is beyond the tolerance, so the report is dropped without even
  // becoming lastReport.
  elsewhere.latitude = 1 + 2e-7;
  EXPECT_FALSE(acceptSurfaceReport(pending, elsewhere));
  EXPECT_FALSE(pending->lastReport);
  EXPECT_FALSE(acceptSurfaceReport(pending, report({}))) << "no surfaces: kept, not completed";
  ASSERT_TRUE(pending->lastReport);
  EXPECT_FALSE(pending->completed);
  EXPECT_TRUE(acceptSurfaceReport(pending, report({112})));
  EXPECT_TRUE(pending->completed);
  // A completed probe is frozen: the later 120 is refused and lastReport keeps 112.
  EXPECT_FALSE(acceptSurfaceReport(pending, report({120}))) << "already completed";
  EXPECT_EQ(pending->lastReport->surfaces, std::vector<double>{112});
}

TEST(SurfaceProbeCache, ReportsAreKeptAndFailedPlacesWaitFifteenMinutes) {
  SurfaceProbeCache cache;
  EXPECT_TRUE(cache.shouldProbe("a", 0, false));
  // A report without surfaces counts as a failure. Recorded at 100, it blocks probing until 100 +
  // 900 = 1000 unless the third argument forces it.
  cache.record("a", report({}), 100);
  EXPECT_FALSE(cache.shouldProbe("a", 100 + 899, false));
  EXPECT_TRUE(cache.shouldProbe("a", 100 + 899, true)) << "forced";
  EXPECT_TRUE(cache.shouldProbe("a", 100 + 900, false));
  cache.record("a", report({112}), 2000);
  ASSERT_NE(cache.report("a"), nullptr);
  EXPECT_FALSE(cache.shouldProbe("a", 1e9, false)) << "a known place is not probed again";
  cache.record("b", std::nullopt, 0);
  EXPECT_EQ(cache.report("b"), nullptr);
}

}  // namespace
}  // namespace orvane::map
