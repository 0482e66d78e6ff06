#include "home/sky_search/core/sky_region_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/engine/zone_offset_hours.h"

namespace orvane::home {
namespace {

using base::Duration;
using base::ZonedDateTime;
using common::SkyFraming;

constexpr double kZurichLatitude = 47.37;
constexpr double kZurichLongitude = 8.54;

ZonedDateTime plus(const ZonedDateTime& t, Duration d) {
  return ZonedDateTime(t.microsecondsSinceEpoch() + d.inMicroseconds(), t.offsetSeconds());
}

double seconds(const ZonedDateTime& t) { return t.second() + t.millisecond() / 1000.0; }

// Positions straight from the astronomy engine, apart from the sampler.
common::SkyDirection sunAt(const ZonedDateTime& t) {
  const astro::SunSkyState s = astro::sunPositionAtCivilTime(kZurichLatitude, kZurichLongitude,
                                                             static_cast<int>(t.year()), t.month(), t.day(), t.hour(),
                                                             t.minute(), seconds(t), astro::timeZoneOffsetHours(t), 0);
  return {s.azimuth, s.altitude};
}

astro::MoonSkyState moonAt(const ZonedDateTime& t) {
  return astro::computeMoonSkyState(kZurichLatitude, kZurichLongitude, static_cast<int>(t.year()), t.month(), t.day(),
                                    t.hour(), t.minute(), seconds(t), astro::timeZoneOffsetHours(t), 0);
}

SkyRegionQuery query(SkySearchTarget target, SkyFraming framing, ZonedDateTime start, Duration span) {
  SkyRegionQuery q;
  q.target = target;
  q.framing = framing;
  q.latitude = kZurichLatitude;
  q.longitude = kZurichLongitude;
  q.start = start;
  q.span = span;
  return q;
}

std::vector<SkySearchResult> run(const SkySampler& sampler, SkyRegionQuery q) {
  SkyRegionSearch search(sampler, std::move(q));
  search.runToEnd();
  return search.results();
}

const SkySampler& plainSampler() {
  static const SkySampler sampler(SkySampleLabels{}, {});
  return sampler;
}

const ZonedDateTime kSummer = ZonedDateTime::fromWallClock({2025, 6, 1}, 7200);
const ZonedDateTime kWinter = ZonedDateTime::fromWallClock({2025, 1, 10}, 3600);

TEST(SkyRegionSearch, EverySunWindowHoldsTheSunAtItsBestAndNotJustBeyondItsEnds) {
  const std::vector<SkyFraming> framings{
      SkyFraming{295, 6, true, 8, 4, false},   // summer sunsets
      SkyFraming{297, 6, false, 3, 3, false},  // a circle on the sunset path
  };
  for (const SkyFraming& framing : framings) {
    const std::vector<SkySearchResult> results =
        run(plainSampler(), query(SkySearchTarget::sun, framing, kSummer, Duration::days(20)));
    ASSERT_GE(results.size(), 15u) << "one window a day";
    for (const SkySearchResult& r : results) {
      const std::string when = r.bestTime.toIso8601String();
      EXPECT_TRUE(common::isInsideFraming(framing, sunAt(r.bestTime))) << when;
      EXPECT_NEAR(r.bestAzimuth, sunAt(r.bestTime).azimuth, 1e-9) << when;
      EXPECT_LE(r.start.microsecondsSinceEpoch(), r.bestTime.microsecondsSinceEpoch()) << when;
      EXPECT_LE(r.bestTime.microsecondsSinceEpoch(), r.end.microsecondsSinceEpoch()) << when;
      EXPECT_TRUE(common::isInsideFraming(framing, sunAt(r.start))) << when;
      EXPECT_TRUE(common::isInsideFraming(framing, sunAt(r.end))) << when;
      EXPECT_FALSE(common::isInsideFraming(framing, sunAt(plus(r.start, -Duration::seconds(1))))) << when;
      EXPECT_FALSE(common::isInsideFraming(framing, sunAt(plus(r.end, Duration::seconds(1))))) << when;
      EXPECT_EQ(r.label, "Sun");
    }
    for (std::size_t i = 1; i < results.size(); ++i) {
      EXPECT_GT(results[i].start.microsecondsSinceEpoch() - results[i - 1].end.microsecondsSinceEpoch(), 2'000'000)
          << "windows closer than 2 s are one";
    }
  }
}

TEST(SkyRegionSearch, AWholeDiscMoonWindowKeepsTheDiscInside) {
  const SkyFraming framing{180, 25, true, 20, 10, true};
  const std::vector<SkySearchResult> results =
      run(plainSampler(), query(SkySearchTarget::moon, framing, kWinter, Duration::days(30)));
  ASSERT_GE(results.size(), 10u);
  for (const SkySearchResult& r : results) {
    const std::string when = r.bestTime.toIso8601String();
    const astro::MoonSkyState best = moonAt(r.bestTime);
    const SkyFraming shrunk = common::shrinkFramingForDisc(framing, best.semiDiameter, best.altitude);
    EXPECT_LT(common::distanceOutsideFraming(shrunk, {best.azimuth, best.altitude}), 0.01) << when;
    // Ten seconds on, the disc has moved 0.04 degrees: well past the edge.
    for (const ZonedDateTime& beyond : {plus(r.start, -Duration::seconds(10)), plus(r.end, Duration::seconds(10))}) {
      const astro::MoonSkyState m = moonAt(beyond);
      EXPECT_FALSE(common::isInsideFraming(common::shrinkFramingForDisc(framing, m.semiDiameter, m.altitude),
                                           {m.azimuth, m.altitude}))
          << when;
    }
  }
}

TEST(SkyRegionSearch, SpansEndWithTheirLastStep) {
  const SkyFraming everywhere{0, 0, true, 180, 90, false};
  const std::vector<Duration> spans{Duration::minutes(30), Duration::minutes(45), Duration::hours(5)};
  for (const Duration span : spans) {
    std::vector<double> progress;
    SkyRegionQuery q = query(SkySearchTarget::sun, everywhere, kSummer, span);
    q.progress = [&](double f) { progress.push_back(f); };
    const std::vector<SkySearchResult> results = run(plainSampler(), q);
    ASSERT_EQ(results.size(), 1u) << span.inMinutes();
    EXPECT_EQ(results[0].start.microsecondsSinceEpoch(), kSummer.microsecondsSinceEpoch());
    EXPECT_EQ(results[0].end.microsecondsSinceEpoch(), plus(kSummer, span).microsecondsSinceEpoch())
        << "a span that is not a whole number of steps ends with a shorter one";
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
  }
  EXPECT_TRUE(run(plainSampler(), query(SkySearchTarget::sun, everywhere, kSummer, Duration::minutes(20))).empty())
      << "a span shorter than one step";
}

TEST(SkyRegionSearch, MoonPhasesGateTheStepsAndTheSunIgnoresThem) {
  const SkyFraming south{180, 20, true, 30, 15, false};
  SkyRegionQuery all = query(SkySearchTarget::moon, south, kWinter, Duration::days(30));
  SkyRegionQuery gated = all;
  gated.phaseAllowed = [](double angle) {
    // New: at most 2.5 % lit.
    return 50 * (1 + std::cos(angle * std::numbers::pi / 180)) <= 2.5;
  };
  const std::vector<SkySearchResult> every = run(plainSampler(), all);
  const std::vector<SkySearchResult> near = run(plainSampler(), gated);
  ASSERT_GE(every.size(), 10u);
  ASSERT_FALSE(near.empty());
  EXPECT_LT(near.size(), 5u);
  for (const SkySearchResult& r : near) {
    EXPECT_LT(astro::illuminatedPercent(moonAt(r.bestTime).phaseAngle), 4) << r.bestTime.toIso8601String();
  }

  SkyRegionQuery sun = query(SkySearchTarget::sun, south, kWinter, Duration::days(3));
  SkyRegionQuery sunGated = sun;
  sunGated.phaseAllowed = [](double) { return false; };
  EXPECT_EQ(run(plainSampler(), sunGated).size(), run(plainSampler(), sun).size());
  EXPECT_EQ(run(plainSampler(), sun).size(), 3u) << "one noon a day";
}

// A few bright stars by their J2000 positions (degrees).
const std::vector<NamedStar> kStars{
    {279.2347, 38.7837, "Vega"},   {79.1723, 45.9980, "Capella"}, {101.2872, -16.7161, "Sirius"},
    {213.9153, 19.1824, "Arcturus"}, {37.9546, 89.2641, "Polaris"},
};

SkyRegionQuery skyQuery(SkyFraming framing, ZonedDateTime start, Duration span, double latitude, SkySelection selection) {
  SkyRegionQuery q = query(SkySearchTarget::sky, framing, start, span);
  q.latitude = latitude;
  q.selection = std::move(selection);
  return q;
}

std::map<std::string, int> countByName(const std::vector<SkySearchResult>& results) {
  std::map<std::string, int> counts;
  for (const SkySearchResult& r : results) ++counts[r.label];
  return counts;
}

TEST(SkyRegionSearch, StarsAreReportedOnceAndPlanetsEveryNight) {
  const SkyFraming aboveHorizon{180, 45, true, 180, 45, false};
  const std::vector<SkySearchResult> results = run(
      plainSampler(),
      skyQuery(aboveHorizon, kWinter, Duration::days(3), kZurichLatitude, SkySelection{true, false, kStars, {}}));
  const std::map<std::string, int> counts = countByName(results);
  for (const NamedStar& star : kStars) {
    if (counts.contains(star.name)) {
      EXPECT_EQ(counts.at(star.name), 1) << star.name;
    }
  }
  EXPECT_TRUE(counts.contains("Polaris")) << "always above Zurich's horizon";
  EXPECT_TRUE(counts.contains("Sirius"));
  int planetNights = 0;
  for (const auto& [name, count] : counts) planetNights = std::max(planetNights, count);
  EXPECT_GE(planetNights, 3) << "a planet up in the dark is reported for each of three nights";
  EXPECT_TRUE(std::is_sorted(results.begin(), results.end(), [](const SkySearchResult& a, const SkySearchResult& b) {
    return a.bestTime.microsecondsSinceEpoch() < b.bestTime.microsecondsSinceEpoch();
  }));
  for (const SkySearchResult& r : results) {
    EXPECT_EQ(r.start, r.bestTime);
    EXPECT_EQ(r.end, r.bestTime);
  }
}

TEST(SkyRegionSearch, OneShotObjectsWaitForDarknessOnlyWhenAskedToSearchTheWholeSpan) {
  // At 60 degrees north the nights have no astronomical darkness until August.
  const ZonedDateTime lateJuly = ZonedDateTime::fromWallClock({2025, 7, 25, 12}, 7200);
  const SkyFraming high{180, 50, true, 180, 40, false};
  SkyRegionQuery first = skyQuery(high, lateJuly, Duration::days(40), 60, SkySelection{false, false, kStars, {}});
  EXPECT_TRUE(run(plainSampler(), first).empty()) << "the first day is never dark";
  SkyRegionQuery whole = first;
  whole.fixedObjectsWholeSpan = true;
  const std::vector<SkySearchResult> found = run(plainSampler(), whole);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(countByName(found).at("Vega"), 1);
  EXPECT_GT(found.front().bestTime.microsecondsSinceEpoch(), plus(lateJuly, Duration::days(20)).microsecondsSinceEpoch())
      << "darkness returns late in August";
}

TEST(SkyRegionSearch, NoDarknessNoSkyAndEightyResultsEndTheSearch) {
  const SkyFraming aboveHorizon{180, 45, true, 180, 45, false};
  const ZonedDateTime midsummer = ZonedDateTime::fromWallClock({2025, 6, 18}, 10800);
  EXPECT_TRUE(run(plainSampler(),
                  skyQuery(aboveHorizon, midsummer, Duration::days(5), 65, SkySelection{true, true, kStars, {}}))
                  .empty());

  std::vector<NamedStar> many;
  for (int i = 0; i < 120; ++i) many.push_back({i * 3.0, 60.0, "Star " + std::to_string(i)});
  const std::vector<SkySearchResult> capped = run(
      plainSampler(), skyQuery(aboveHorizon, kWinter, Duration::days(2), kZurichLatitude, SkySelection{false, false, many, {}}));
  EXPECT_EQ(capped.size(), SkyRegionSearch::kMaxSkyResults);
}

TEST(SkyRegionSearch, DeclinationBandOfAFraming) {
  // Looking due south at the equator's height from 45 degrees north.
  const DeclinationBand band = framingDeclinationBand(SkyFraming{180, 45, true, 10, 10, false}, 45);
  EXPECT_NEAR(band.lowest, -10.5, 0.3);
  EXPECT_NEAR(band.highest, 10.5, 0.5);
  EXPECT_TRUE(band.contains(band.lowest));
  EXPECT_FALSE(band.contains(band.highest + 0.01));

  // A point at the zenith from 50 degrees north: the zenith's declination, half a degree either side.
  const DeclinationBand zenith = framingDeclinationBand(SkyFraming{0, 90, true, 0, 0, false}, 50);
  EXPECT_NEAR(zenith.lowest, 49.5, 1e-9);
  EXPECT_NEAR(zenith.highest, 50.5, 1e-9);

  EXPECT_FALSE(zenith.contains(std::nan(""))) << "no declination is outside every band";

  // A circle high in the east from 47.37° north spans twice its radius in
  // degrees of azimuth: its point nearest the pole, 10° short of the 50.4°
  // that its centre lies from the pole, stands at declination 49.6°; the
  // box of its radius in both degrees reaches 47.0° only.
  const SkyFraming highInTheEast{90, 60, false, 10, 10, false};
  constexpr double kRadian = std::numbers::pi / 180;
  const double poleArc = std::acos(std::sin(60 * kRadian) * std::sin(47.37 * kRadian)) / kRadian;
  const DeclinationBand circle = framingDeclinationBand(highInTheEast, 47.37);
  EXPECT_TRUE(circle.contains(90 - (poleArc - 10)));
  EXPECT_TRUE(circle.contains(90 - (poleArc + 10))) << "its point farthest from the pole";

  // The whole northern sky holds the pole although no grid point falls on it.
  const DeclinationBand north = framingDeclinationBand(SkyFraming{180, 45, true, 180, 45, false}, 47.37);
  EXPECT_TRUE(north.contains(89.26)) << "Polaris";
}

// The instant of the winter dawn at which the Sun, coming up, stands at
// `altitude` (to a millisecond).
ZonedDateTime dawnAt(double altitude) {
  std::int64_t early = ZonedDateTime::fromWallClock({2025, 1, 10, 4}, 3600).microsecondsSinceEpoch();
  std::int64_t late = ZonedDateTime::fromWallClock({2025, 1, 10, 8}, 3600).microsecondsSinceEpoch();
  while (late - early > 1000) {
    const std::int64_t middle = early + (late - early) / 2;
    (sunAt(ZonedDateTime(middle, 3600)).altitude < altitude ? early : late) = middle;
  }
  return ZonedDateTime(late, 3600);
}

TEST(SkyRegionSearch, TheSkyIsSearchedOnlyWithTheSunBelowMinus18Degrees) {
  const SkyFraming aroundThePole{0, kZurichLatitude, true, 10, 10, false};
  const SkySelection polaris{false, false, {kStars.back()}, {}};
  const struct {
    double sunAltitude;
    bool dark;
  } cases[] = {{-17.99, false}, {-18.1, true}};
  for (const auto& c : cases) {
    const ZonedDateTime at = dawnAt(c.sunAltitude);
    ASSERT_NEAR(sunAt(at).altitude, c.sunAltitude, 0.001);
    // Two samples: this one, and one two minutes later with the Sun well above -18.
    const std::vector<SkySearchResult> results =
        run(plainSampler(), skyQuery(aroundThePole, at, SkyRegionSearch::kSkyStep, kZurichLatitude, polaris));
    EXPECT_EQ(results.size(), c.dark ? 1u : 0u) << "Sun at " << c.sunAltitude;
  }
}

}  // namespace
}  // namespace orvane::home
