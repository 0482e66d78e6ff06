/*
 * Checks how pass windows become arcs of sky points with one highest point. passSkyPathFromLooks
 * takes the position as a function, so most tests feed it invented looks and can control exactly
 * which sample is missing, tied or highest. computePassSkyPath does the same from an element set
 * and a site, and is compared with look angles computed separately. Both return nothing when no
 * point can be placed.
 */
#include "aerospace/station_transits/core/pass_sky_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_text.h"
#include "astronomy/engine/horizon.h"

namespace orvane::aerospace {
namespace {

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

const base::DateTime kStart = base::DateTime::utc(2024, 5, 1, 12, 0, 0);

PassWindow windowOf(std::int64_t lengthMillis) {
  return {kStart, kStart.add(base::Duration::milliseconds(lengthMillis))};
}

// Records the offsets (ms from kStart) it is asked at; the elevation is the
// offset in seconds, so later samples stand higher.
struct RecordingLook {
  std::vector<std::int64_t> asked;
  SkyLookAt fn() {
    // The returned function holds a pointer to this object, so the recorder must stay alive and in
    // place while it is used.
    return [this](const base::DateTime& t) -> std::optional<SkyLook> {
      const auto ms = t.millisecondsSinceEpoch() - kStart.millisecondsSinceEpoch();
      asked.push_back(ms);
      return SkyLook{10, static_cast<double>(ms) / 1000};
    };
  }
};

std::vector<std::int64_t> secondsToMillis(std::initializer_list<std::int64_t> s) {
  std::vector<std::int64_t> out;
  for (auto v : s) out.push_back(v * 1000);
  return out;
}

TEST(PassSkyPath, SampleTimesFollowTheWindowLength) {
  struct Case {
    const char* name;
    std::int64_t lengthMillis;
    std::vector<std::int64_t> expectedMillis;
  };
  // The expected lists are built step by step: 31 entries for 0 to 60 s every 2 s, and 61 entries
  // for every second.
  std::vector<std::int64_t> every2To60;
  for (std::int64_t t = 0; t <= 60; t += 2) every2To60.push_back(t * 1000);
  auto every2Then61 = every2To60;
  every2Then61.push_back(61'000);
  std::vector<std::int64_t> every1To30, every1To60;
  for (std::int64_t t = 0; t <= 30; ++t) every1To30.push_back(t * 1000);
  for (std::int64_t t = 0; t <= 60; ++t) every1To60.push_back(t * 1000);
  auto every1To60Then60Point5 = every1To60;
  every1To60Then60Point5.push_back(60'500);
  // Whole seconds decide the step: up to 60 it is 1 s, above that 2 s. The true end is added only
  // if the steps miss it, so 61 s ends with 60, 61 while 62 s needs no extra sample. Windows under
  // 1 s are sampled at 0 and 1 s, past their own end.
  const Case cases[] = {
      {"30 s: every second", 30'000, every1To30},
      {"60 s: still every second, nothing extra", 60'000, every1To60},
      {"60.5 s: truncated to 60, then the true end", 60'500, every1To60Then60Point5},
      {"61 s: every 2 s, then the end", 61'000, every2Then61},
      {"62 s: every 2 s reaches the end", 62'000, [] {
         std::vector<std::int64_t> v;
         for (std::int64_t t = 0; t <= 62; t += 2) v.push_back(t * 1000);
         return v;
       }()},
      {"0.4 s: taken as 1 s", 400, secondsToMillis({0, 1})},
      {"0 s: taken as 1 s", 0, secondsToMillis({0, 1})},
      {"1.5 s: 0, 1 and the end", 1'500, {0, 1'000, 1'500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case, so no offsets carry over.
    RecordingLook look;
    const auto path = passSkyPathFromLooks({windowOf(c.lengthMillis)}, look.fn());
    ASSERT_TRUE(path);
    ASSERT_EQ(path->arcs.size(), 1u);
    // Compares order and count too, so asking twice for the same moment would fail.
    EXPECT_EQ(look.asked, c.expectedMillis);
    EXPECT_EQ(path->arcs[0].points.size(), c.expectedMillis.size());
  }
}

TEST(PassSkyPath, AltitudeIncludesRefractionAndPeakIsTheFirstHighest) {
  // Rises to 20° at 2 s, holds it at 3 s (another azimuth), then falls.
  const std::map<std::int64_t, SkyLook> looks = {
      {0, {100, 5}}, {1, {110, 10}}, {2, {120, 20}}, {3, {130, 20}}, {4, {140, 10}}};
  const auto path = passSkyPathFromLooks({windowOf(4'000)}, [&](const base::DateTime& t) -> std::optional<SkyLook> {
    // at() throws for a second that is not in the table, so an unexpected sample time cannot go
    // unnoticed.
    return looks.at((t.millisecondsSinceEpoch() - kStart.millisecondsSinceEpoch()) / 1000);
  });
  ASSERT_TRUE(path);
  ASSERT_EQ(path->arcs[0].points.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& look = looks.at(static_cast<std::int64_t>(i));
    EXPECT_DOUBLE_EQ(path->arcs[0].points[i].azimuth, look.azimuth);
    // Refraction is worked out from the geometric elevation and added to it; the azimuth is left
    // alone.
    EXPECT_DOUBLE_EQ(path->arcs[0].points[i].altitude,
                     look.elevation + astro::refractionAngle(astro::Refraction::Normal, look.elevation));
  }
  // Seconds 2 and 3 are equally high. 120 and not 130 shows that a later tie does not replace the
  // peak.
  EXPECT_DOUBLE_EQ(path->peakAzimuth, 120);
  // The peak is the refracted altitude, hence above the raw 20°.
  EXPECT_GT(path->peakAltitude, 20);
}

TEST(PassSkyPath, WindowsWithoutPointsAreLeftOutAndTheEndSampleCountsForThePeak) {
  // The first window cannot be placed at all; in the second only the end
  // (61 s) is the highest point.
  const PassWindow unplaceable{kStart.subtract(base::Duration::seconds(1000)),
                               kStart.subtract(base::Duration::seconds(990))};
  const auto path = passSkyPathFromLooks(
      {unplaceable, windowOf(61'000)}, [](const base::DateTime& t) -> std::optional<SkyLook> {
        const auto ms = t.millisecondsSinceEpoch() - kStart.millisecondsSinceEpoch();
        // Times before kStart belong to the first window, so all of its samples fail and it yields
        // no arc.
        if (ms < 0) return std::nullopt;
        return SkyLook{static_cast<double>(ms) / 1000, ms == 61'000 ? 80.0 : 10.0};
      });
  ASSERT_TRUE(path);
  ASSERT_EQ(path->arcs.size(), 1u);
  // 31 samples from 0 to 60 s, and the end at 61 s.
  EXPECT_EQ(path->arcs[0].points.size(), 32u);
  // The azimuth equals the offset in seconds, so 61 names the sample that won: the added end
  // sample.
  EXPECT_DOUBLE_EQ(path->peakAzimuth, 61);

  // With no arc left there is no path at all, rather than an empty one.
  EXPECT_FALSE(passSkyPathFromLooks({unplaceable}, [](const base::DateTime&) { return std::optional<SkyLook>{}; }));
}

TEST(PassSkyPath, ComputedFromTheElementSet) {
  PassWindowSet set;
  set.elements = parseTle(kIss);
  set.latitude = 48.2;
  set.longitude = 16.4;
  // The elements and the site are already set, so the missing windows are the reason for the empty
  // result.
  EXPECT_FALSE(computePassSkyPath(set)) << "no window";

  set.windows = {windowOf(30'000), windowOf(61'000)};
  const auto path = computePassSkyPath(set);
  ASSERT_TRUE(path);
  ASSERT_EQ(path->arcs.size(), 2u);
  // The 30 s window is sampled every second, the 61 s one every 2 s plus its end.
  EXPECT_EQ(path->arcs[0].points.size(), 31u);
  EXPECT_EQ(path->arcs[1].points.size(), 32u);

  // The first point is the satellite's place at the start, refracted.
  SatelliteTracker tracker = initOrbitPropagator(set.elements);
  // A separate tracker gives the reference value, to which the test adds the refraction itself.
  const auto look = satelliteLookAngles(tracker, kStart, siteAt(48.2, 16.4));
  EXPECT_NEAR(path->arcs[0].points[0].azimuth, look.azimuthDeg, 1e-9);
  EXPECT_NEAR(path->arcs[0].points[0].altitude,
              look.elevationDeg + astro::refractionAngle(astro::Refraction::Normal, look.elevationDeg), 1e-9);
  // No altitude lies below -90, so the first point always sets the maximum. The peak must be the
  // highest over both arcs, not the highest of one.
  double highest = -90;
  for (const auto& arc : path->arcs)
    for (const auto& p : arc.points) highest = std::max(highest, p.altitude);
  EXPECT_DOUBLE_EQ(path->peakAltitude, highest);
}

TEST(PassSkyPath, AnElementSetThePropagatorRefusesGivesNone) {
  PassWindowSet set;
  set.elements = parseTle(kIss);
  // Changed after parsing, because the text format has only digits after an implied decimal point
  // and cannot hold a value of 1 or more. The refusal must arrive as an empty result, not as an
  // exception.
  set.elements.elements.eccentricity = 1.5;  // no orbit
  set.windows = {windowOf(30'000)};
  EXPECT_FALSE(computePassSkyPath(set));
}

}  // namespace
}  // namespace orvane::aerospace
