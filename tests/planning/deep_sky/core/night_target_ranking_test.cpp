#include "planning/deep_sky/core/night_target_ranking.h"

#include <gtest/gtest.h>

#include <string>

#include "base/civil_calendar.h"
#include "base/date_time.h"
#include "planning/deep_sky/core/night_recommended_window.h"

namespace orvane::planning {
namespace {

using common::MoonlightFilter;
using common::MoonlightPolicy;

constexpr std::int64_t kHour = 3600000;

// A display zone at a fixed offset from UTC.
astro::sky::LocalClock clockAt(int offsetHours) {
  const std::int64_t offset = offsetHours * kHour;
  return {[offset](std::int64_t ms) {
            return base::WallClock::of(base::DateTime::fromMillisecondsSinceEpoch(ms + offset, true));
          },
          [offset](const base::WallClock& reading) {
            return base::floorDivide<std::int64_t>(reading.asUtcMicroseconds(), 1000) - offset;
          }};
}

std::int64_t utcMs(int year, int month, int day, int hour, int minute = 0) {
  return base::DateTime::utc(year, month, day, hour, minute).millisecondsSinceEpoch();
}

common::DeepSkyObject objectOf(std::string id, std::string type, double ra, double dec, std::optional<double> magnitude) {
  common::DeepSkyObject object;
  object.id = std::move(id);
  object.type = std::move(type);
  object.raDeg = ra;
  object.decDeg = dec;
  object.magnitude = magnitude;
  return object;
}

// A galaxy where Andromeda's is, an emission nebula where Orion's is, and a
// cluster near the south celestial pole.
const std::vector<common::DeepSkyObject>& sky() {
  static const std::vector<common::DeepSkyObject> objects = {
      objectOf("GAL", "G", 10.68, 41.27, 6),
      objectOf("NEB", "HII", 83.82, -5.39, 4),
      objectOf("SOUTH", "OCl", 80, -69, 6),
      objectOf("ASSOC", "*Ass", 84, -1, 2),       // never a candidate
      objectOf("NOMAG", "G", 10.68, 41.27, std::nullopt),  // never ranks
  };
  return objects;
}

struct Place {
  double latitude;
  double longitude;
  int zoneHours;
};
constexpr Place kParis{48.85, 2.35, 1};
constexpr Place kSydney{-33.87, 151.21, 11};
constexpr Place kTromsoSummer{69.65, 18.96, 2};

// The planning instant of each night: the evening of the full Moon of
// 2026-01-03, of the new Moon of 2026-01-18 and of midsummer.
const std::int64_t kFullMoonEvening = utcMs(2026, 1, 3, 18);
const std::int64_t kNewMoonEvening = utcMs(2026, 1, 18, 18);
const std::int64_t kNewMoonEveningSydney = utcMs(2026, 1, 18, 10);  // 21:00 local
const std::int64_t kMidsummer = utcMs(2026, 6, 21, 20);

std::vector<double> southernWall() {
  std::vector<double> profile(360, 0.0);
  for (int azimuth = 90; azimuth <= 270; ++azimuth) profile[static_cast<std::size_t>(azimuth)] = 40;
  return profile;
}

// The rules of the ranking, one night per row: which targets make the list
// and in which order.
TEST(NightTargetRanking, RuleTable) {
  const struct Row {
    const char* name;
    Place place;
    std::int64_t evening;
    double faintest;
    double minAltitude;
    MoonlightFilter limits;
    std::vector<double> horizon;
    std::vector<std::string> expected;  // empty: none, or no dark night at all
  } rows[] = {
      // Dark sky: the high galaxy beats the low nebula; the southern cluster never rises.
      {"new moon", kParis, kNewMoonEvening, 8, 20, {}, {}, {"GAL", "NEB"}},
      // A full Moon up all night washes the galaxy out; the emission nebula bears it.
      {"full moon, modeled", kParis, kFullMoonEvening, 8, 20, {}, {}, {"NEB"}},
      {"full moon, unrestricted", kParis, kFullMoonEvening, 8, 20, {MoonlightPolicy::unrestricted, 0.25, 30}, {},
       {"GAL", "NEB"}},
      {"full moon, below horizon only", kParis, kFullMoonEvening, 8, 20, {MoonlightPolicy::belowHorizon, 0.25, 30},
       {}, {}},
      // Any brightness, but 60° from the Moon: the nebula, 35° from it, is out.
      {"full moon, far from the Moon", kParis, kFullMoonEvening, 8, 20, {MoonlightPolicy::lowMoonlight, 1, 60}, {},
       {"GAL"}},
      {"full moon, dim Moon only", kParis, kFullMoonEvening, 8, 20, {MoonlightPolicy::lowMoonlight, 0.25, 0}, {},
       {}},
      // The nebula culminates at 36°.
      {"high minimum altitude", kParis, kNewMoonEvening, 8, 60, {}, {}, {"GAL"}},
      {"terrain to the south", kParis, kNewMoonEvening, 8, 20, {}, southernWall(), {"GAL"}},
      {"bright targets only", kParis, kNewMoonEvening, 5, 20, {}, {}, {"NEB"}},
      // From Sydney the galaxy stays under 15°; the nebula stands higher than the cluster.
      {"southern sky", kSydney, kNewMoonEveningSydney, 8, 20, {}, {}, {"NEB", "SOUTH"}},
      {"white night", kTromsoSummer, kMidsummer, 8, 20, {}, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const astro::sky::LocalClock clock = clockAt(row.place.zoneHours);
    const NoonToNoonBounds bounds = noonToNoonBounds(row.evening, clock);
    const auto window =
        computeDeepSkyNightWindow(bounds.startMs, bounds.endMs, row.place.latitude, row.place.longitude, -18);
    std::vector<std::string> ranked;
    if (window) {
      const NightTargetJob job =
          buildNightTargetJob(sky(), row.faintest, *window, row.place.latitude, row.place.longitude,
                              row.minAltitude, row.limits.policy != MoonlightPolicy::belowHorizon, row.horizon, -18,
                              row.limits, clock);
      EXPECT_EQ(job.dayStartMs, bounds.startMs);
      const NightTargetJobResult result = runNightTargetJob(job);
      for (const NightTargetResult& target : result.targets) {
        ranked.push_back(target.object.id);
        EXPECT_FALSE(target.segments.empty());
        EXPECT_GT(target.usableDurationMs, 0);
      }
    }
    EXPECT_EQ(ranked, row.expected);
  }
}

NightTargetJob parisNewMoonJob() {
  const astro::sky::LocalClock clock = clockAt(1);
  const NoonToNoonBounds bounds = noonToNoonBounds(kNewMoonEvening, clock);
  const auto window = computeDeepSkyNightWindow(bounds.startMs, bounds.endMs, 48.85, 2.35, -18);
  return buildNightTargetJob(sky(), 8, *window, 48.85, 2.35, 20, true, {}, -18, {}, clock);
}

TEST(NightTargetRanking, JobTakesTheCandidatesAndTheNightsBounds) {
  const NightTargetJob job = parisNewMoonJob();
  ASSERT_EQ(job.candidates.size(), 3u);  // not the association, not the object without magnitude
  EXPECT_EQ(job.dayStartMs, utcMs(2026, 1, 18, 11));
  EXPECT_EQ(job.dayEndMs, utcMs(2026, 1, 19, 11));
  EXPECT_LT(job.nightStartMs, job.darkStartMs);
}

TEST(NightTargetRanking, NoonToNoonBounds) {
  const astro::sky::LocalClock clock = clockAt(2);
  const struct {
    std::int64_t instant;
    std::int64_t start;
  } rows[] = {
      {utcMs(2026, 3, 1, 7), utcMs(2026, 2, 28, 10)},    // 09:00 local: the night that began the evening before
      {utcMs(2026, 3, 1, 9, 59), utcMs(2026, 2, 28, 10)},  // 11:59
      {utcMs(2026, 3, 1, 10), utcMs(2026, 3, 1, 10)},    // 12:00: the coming night
      {utcMs(2026, 1, 31, 21), utcMs(2026, 1, 31, 10)},  // ends on the next month's first noon
  };
  for (const auto& row : rows) {
    const NoonToNoonBounds bounds = noonToNoonBounds(row.instant, clock);
    EXPECT_EQ(bounds.startMs, row.start) << row.instant;
    EXPECT_EQ(bounds.endMs, row.start + 24 * kHour) << row.instant;
  }
  // 01:00 on New Year's day belongs to the night of 31 December.
  EXPECT_EQ(noonToNoonBounds(utcMs(2025, 12, 31, 23), clock).startMs, utcMs(2025, 12, 31, 10));
}

TEST(NightTargetRanking, MoonAcceptableByPolicy) {
  const common::DeepSkyObject galaxy = objectOf("G1", "G", 0, 0, 8);
  const MoonGeometry down{-1, 1, 0};
  const MoonGeometry brightNear{40, 0.9, 20};
  const MoonGeometry dimFar{10, 0.1, 120};
  const struct {
    MoonlightFilter limits;
    MoonGeometry moon;
    bool acceptable;
  } rows[] = {
      {{MoonlightPolicy::belowHorizon, 0.25, 30}, down, true},
      {{MoonlightPolicy::belowHorizon, 0.25, 30}, dimFar, false},
      {{MoonlightPolicy::modeled, 0.25, 30}, brightNear, false},  // penalty 0.76 over 0.46
      {{MoonlightPolicy::modeled, 0.25, 30}, dimFar, true},
      {{MoonlightPolicy::unrestricted, 0.25, 30}, brightNear, true},
      {{MoonlightPolicy::lowMoonlight, 0.25, 30}, dimFar, true},
      {{MoonlightPolicy::lowMoonlight, 0.1, 120}, dimFar, true},  // both limits inclusive
      {{MoonlightPolicy::lowMoonlight, 0.09, 30}, dimFar, false},
      {{MoonlightPolicy::lowMoonlight, 0.25, 121}, dimFar, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(moonAcceptable(galaxy, row.moon, row.limits), row.acceptable)
        << static_cast<int>(row.limits.policy) << " " << row.moon.moonAltitude;
  }
}

TEST(NightTargetRanking, EqualScoresRankTheBrighterFirst) {
  NightTargetResult faint;
  faint.object = objectOf("A", "OCl", 0, 0, 12);
  faint.best = {.timeMs = 0, .altitude = 50, .moonAltitude = -5, .moonSeparation = 90, .moonIllumination = 0};
  NightTargetResult unknown = faint;
  unknown.object.magnitude.reset();  // scored as magnitude 12, ordered as 99
  ASSERT_EQ(nightTargetScore(faint.object, faint.best), nightTargetScore(unknown.object, unknown.best));
  EXPECT_TRUE(compareNightCandidates(faint, unknown));
  EXPECT_FALSE(compareNightCandidates(unknown, faint));
  NightTargetResult higher = unknown;
  higher.best.altitude = 51;
  EXPECT_TRUE(compareNightCandidates(higher, faint));
}

TEST(NightTargetRanking, FirstPassEdgesAndGoodTime) {
  NightTargetJob job = parisNewMoonJob();
  NightSkyMemo memo(job.latitude, job.longitude);
  const std::int64_t spanMs = job.nightEndMs - job.nightStartMs;

  // Circumpolar and dark from the first sample to the last: one interval per
  // step (and the one opened at the last sample, closed there at 1), no first
  // start, no last end, all of the span good.
  NightTargetJob allDark = job;
  allDark.darkStartMs = job.nightStartMs;
  allDark.darkEndMs = job.nightEndMs;
  const auto polaris = evaluateTarget(allDark, objectOf("POLE", "OCl", 37.95, 89.26, 6), memo);
  ASSERT_TRUE(polaris.has_value());
  const int steps = nightSampleSteps(spanMs);
  ASSERT_EQ(polaris->intervals.size(), static_cast<std::size_t>(steps) + 1);
  EXPECT_DOUBLE_EQ(polaris->intervals.front().startFraction, 0);
  EXPECT_DOUBLE_EQ(polaris->intervals[static_cast<std::size_t>(steps) - 1].endFraction, 1);
  EXPECT_DOUBLE_EQ(polaris->intervals.back().startFraction, 1);
  EXPECT_DOUBLE_EQ(polaris->intervals.back().endFraction, 1);
  EXPECT_FALSE(polaris->firstStartMs.has_value());
  EXPECT_FALSE(polaris->lastEndMs.has_value());
  EXPECT_EQ(polaris->usableDurationMs, spanMs);
  EXPECT_EQ(polaris->goodDurationMs, spanMs);
  EXPECT_EQ(polaris->intervalMoonRatios.size(), polaris->intervals.size());

  // The galaxy starts usable at dusk (first start at the dark window's
  // start) and sets below 20° in the night (last end).
  const auto galaxy = evaluateTarget(job, sky()[0], memo);
  ASSERT_TRUE(galaxy.has_value());
  ASSERT_TRUE(galaxy->firstStartMs.has_value());
  EXPECT_NEAR(static_cast<double>(*galaxy->firstStartMs - job.darkStartMs), 0, 1000);
  ASSERT_TRUE(galaxy->lastEndMs.has_value());
  EXPECT_NEAR(targetHorizontalAt(*galaxy->lastEndMs, 10.68, 41.27, 48.85, 2.35).altitude, 20, 0.01);
  EXPECT_GE(galaxy->best.timeMs, job.darkStartMs);

  // Never above the horizon from Paris.
  EXPECT_FALSE(evaluateTarget(job, sky()[2], memo).has_value());
}

TEST(NightTargetRanking, BelowHorizonPolicyCountsOnlyMoonlessTime) {
  // The first-quarter Moon of 2026-01-26 sets near 01:00: only the later night counts.
  const astro::sky::LocalClock clock = clockAt(1);
  const NoonToNoonBounds bounds = noonToNoonBounds(utcMs(2026, 1, 26, 18), clock);
  const auto window = computeDeepSkyNightWindow(bounds.startMs, bounds.endMs, 48.85, 2.35, -18);
  ASSERT_TRUE(window.has_value());
  const common::DeepSkyObject pole = objectOf("POLE", "OCl", 37.95, 89.26, 6);
  const NightTargetJob job = buildNightTargetJob({pole}, 8, *window, 48.85, 2.35, 20, false, {}, -18,
                                                 {MoonlightPolicy::belowHorizon, 0.25, 30}, clock);
  const NightTargetJobResult result = runNightTargetJob(job);
  ASSERT_EQ(result.moonUpIntervals.size(), 1u);
  const NightMoonUpInterval& moon = result.moonUpIntervals[0];
  EXPECT_DOUBLE_EQ(moon.startFraction, 0);
  EXPECT_GT(moon.endFraction, 0.3);
  EXPECT_LT(moon.endFraction, 0.7);
  EXPECT_GT(moon.illumination, 0.4);
  EXPECT_LT(moon.illumination, 0.75);
  ASSERT_EQ(result.targets.size(), 1u);
  const NightTargetResult& target = result.targets[0];
  const std::int64_t moonSetMs =
      job.nightStartMs + std::llround(moon.endFraction * static_cast<double>(job.nightEndMs - job.nightStartMs));
  ASSERT_TRUE(target.firstStartMs.has_value());
  EXPECT_NEAR(static_cast<double>(*target.firstStartMs - moonSetMs), 0, 2000);
  // The minute scan has moonlit segments, but only the moonless ones count.
  bool anyMoonlit = false;
  for (const VisibilitySpan& segment : target.segments) anyMoonlit |= segment.moonlit;
  EXPECT_TRUE(anyMoonlit);
  EXPECT_EQ(target.usableDurationMs, availableWindowTotal(target.segments, false));
  EXPECT_LT(target.usableDurationMs, availableWindowTotal(target.segments, true));
}

TEST(NightTargetRanking, TargetsWithoutMinuteSegmentsGiveUpTheirPlace) {
  // The first pass goes by the dark window; a scan whose Sun never gets dark
  // enough finds no segments, so nothing is kept.
  NightTargetJob job = parisNewMoonJob();
  job.nightSunAltitude = -90;
  EXPECT_TRUE(runNightTargetJob(job).targets.empty());
}

TEST(NightTargetRanking, SegmentsAtTheHorizonAndCrossingsOfTheMinimum) {
  const NightTargetJob job = parisNewMoonJob();
  const NightTargetJobResult result = runNightTargetJob(job);
  ASSERT_EQ(result.targets.size(), 2u);
  // The new Moon is up only in the twilights, with the Sun.
  const auto fraction = [&](std::int64_t ms) {
    return static_cast<double>(ms - job.nightStartMs) / static_cast<double>(job.nightEndMs - job.nightStartMs);
  };
  ASSERT_FALSE(result.moonUpIntervals.empty());
  for (const NightMoonUpInterval& moon : result.moonUpIntervals) {
    EXPECT_TRUE(moon.endFraction < fraction(job.darkStartMs) || moon.startFraction > fraction(job.darkEndMs));
    EXPECT_LT(moon.illumination, 0.01);
  }
  const NightTargetResult& nebula = result.targets[1];
  std::int64_t limited = 0;
  std::int64_t horizon = 0;
  for (const auto& s : nebula.segments) limited += s.endMs - s.startMs;
  for (const auto& s : nebula.horizonSegments) horizon += s.endMs - s.startMs;
  EXPECT_GT(horizon, limited);
  ASSERT_EQ(nebula.crossings.size(), 2u);
  EXPECT_TRUE(nebula.crossings[0].above);
  EXPECT_FALSE(nebula.crossings[1].above);
}

}  // namespace
}  // namespace orvane::planning
