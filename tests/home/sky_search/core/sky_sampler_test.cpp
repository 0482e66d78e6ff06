#include "home/sky_search/core/sky_sampler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/moon_sky_state.h"

namespace orvane::home {
namespace {

using base::ZonedDateTime;

constexpr double kLatitude = 47.37;
constexpr double kLongitude = 8.54;

// 2024-12-21 22:15:30.250 at UTC+01:00: winter night in Zurich, the galactic
// centre well below the horizon.
const ZonedDateTime kNight = ZonedDateTime::fromWallClock({2024, 12, 21, 22, 15, 30, 250}, 3600);

SkySampleLabels germanishLabels() {
  static const std::map<std::string, std::string, std::less<>> planets{
      {"Mercury", "Merkur"}, {"Venus", "Venus"}, {"Mars", "Mars"}, {"Jupiter", "Jupiter"}, {"Saturn", "Saturn"}};
  return {.sun = "Sonne",
          .moon = "Mond",
          .milkyWayCore = "MZ",
          .planet = [](std::string_view name) { return planets.find(name)->second; },
          .skyName = [](std::string_view key) -> std::optional<std::string> {
            if (key == "star_vega") return "Wega";
            return std::nullopt;
          }};
}

TEST(SkySampler, SunAndMoonAreThoseOfTheSunAndMoonComputation) {
  const SkySampler sampler(germanishLabels(), {});
  const astro::MoonSkyState state =
      astro::computeMoonSkyState(kLatitude, kLongitude, 2024, 12, 21, 22, 15, 30.25, 1.0, 0);

  const std::vector<SkySample> sun = sampler.sampleSearchTarget(SkySearchTarget::sun, kNight, kLatitude, kLongitude);
  ASSERT_EQ(sun.size(), 1u);
  EXPECT_EQ(sun[0].label, "Sonne");
  EXPECT_EQ(sun[0].azimuth, state.sun.azimuth);
  EXPECT_EQ(sun[0].altitude, state.sun.altitude);
  EXPECT_EQ(sun[0].discRadius, state.sun.semiDiameter);
  EXPECT_EQ(sun[0].mode, SkySampleMode::oneShot);
  EXPECT_EQ(sun[0].extentRadius, 0);
  EXPECT_FALSE(sun[0].moonPhaseAngle.has_value());

  const std::vector<SkySample> moon = sampler.sampleSearchTarget(SkySearchTarget::moon, kNight, kLatitude, kLongitude);
  ASSERT_EQ(moon.size(), 1u);
  EXPECT_EQ(moon[0].label, "Mond");
  EXPECT_EQ(moon[0].azimuth, state.azimuth);
  EXPECT_EQ(moon[0].altitude, state.altitude);
  EXPECT_EQ(moon[0].discRadius, state.semiDiameter);
  EXPECT_EQ(moon[0].moonPhaseAngle, state.phaseAngle);
  EXPECT_EQ(moon[0].mode, SkySampleMode::oneShot);
}

TEST(SkySampler, SkyStartsWithTheMilkyWayCoreThenPlanetsThenStars) {
  const std::vector<NamedStar> stars{{279.2347, 38.7837, "Vega"}, {213.9153, 19.1824, "Arcturus"},
                                     {10.0, -80.0, "Unlisted"}};
  const SkySampler sampler(germanishLabels(), stars);
  const std::vector<SkySample> sky = sampler.sampleSearchTarget(SkySearchTarget::sky, kNight, kLatitude, kLongitude);
  ASSERT_EQ(sky.size(), 1u + 5u + 3u);

  EXPECT_EQ(sky[0].label, "MZ");
  EXPECT_LT(sky[0].altitude, 0) << "first even when below the horizon";
  EXPECT_EQ(sky[0].mode, SkySampleMode::recurring);
  EXPECT_EQ(sky[0].extentRadius, 5);
  // The galactic centre: RA 17h45m37.2s, Dec −28°56′10″ (J2000).
  const auto [coreAzimuth, coreAltitude] =
      astro::horizontalFromEquatorial(kNight, -28.93617, kLatitude, kLongitude, 266.40500);
  EXPECT_NEAR(sky[0].azimuth, coreAzimuth, 1e-3);
  EXPECT_NEAR(sky[0].altitude, coreAltitude, 1e-3);

  const char* planets[] = {"Merkur", "Venus", "Mars", "Jupiter", "Saturn"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sky[1 + i].label, planets[i]);
    EXPECT_EQ(sky[1 + i].mode, SkySampleMode::recurring);
    EXPECT_EQ(sky[1 + i].extentRadius, 0);
  }

  // A named star's label comes from the sky-name table; a star the table
  // lacks, or one without a key, keeps its catalogue name.
  EXPECT_EQ(sky[6].label, "Wega");
  EXPECT_EQ(sky[7].label, "Arcturus");
  EXPECT_EQ(sky[8].label, "Unlisted");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sky[6 + i].mode, SkySampleMode::oneShot);
    const auto [azimuth, altitude] = astro::horizontalFromEquatorial(kNight, stars[static_cast<std::size_t>(i)].declination,
                                                                     kLatitude, kLongitude,
                                                                     stars[static_cast<std::size_t>(i)].rightAscension);
    EXPECT_NEAR(sky[6 + i].azimuth, azimuth, 1e-6) << sky[6 + i].label;
    EXPECT_NEAR(sky[6 + i].altitude, altitude, 1e-6) << sky[6 + i].label;
  }

  const TimedSkySample first = sampler.sampleAt(SkySearchTarget::sky, kNight, kLatitude, kLongitude);
  EXPECT_EQ(first.time, kNight);
  EXPECT_EQ(first.sample.label, sky[0].label);
  EXPECT_EQ(first.sample.azimuth, sky[0].azimuth);
  EXPECT_EQ(first.sample.altitude, sky[0].altitude);
}

TEST(SkySampler, LabelsDefaultToEnglishAndCatalogueNames) {
  const SkySampler sampler(SkySampleLabels{}, {{279.2347, 38.7837, "Vega"}});
  const std::vector<SkySample> sky = sampler.sampleSearchTarget(SkySearchTarget::sky, kNight, kLatitude, kLongitude);
  ASSERT_EQ(sky.size(), 7u);
  EXPECT_EQ(sky[0].label, "MWC");
  EXPECT_EQ(sky[1].label, "Mercury");
  EXPECT_EQ(sky[6].label, "Vega");
  EXPECT_EQ(sampler.sampleAt(SkySearchTarget::sun, kNight, kLatitude, kLongitude).sample.label, "Sun");
}

TEST(SkySampler, SelectionSamplesOnlyWhatItIncludes) {
  const SkySampler sampler(germanishLabels(), {{0, 0, "Ignored"}});
  EXPECT_TRUE(sampler.sampleSkySelection(kNight, {}, kLatitude, kLongitude).empty())
      << "the bright-star list belongs to the sky target, not to a selection";
  const std::vector<SkySample> stars =
      sampler.sampleSkySelection(kNight, {false, false, {{279.2347, 38.7837, "Vega"}}, {}}, kLatitude, kLongitude);
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0].label, "Wega");
  const std::vector<SkySample> planets =
      sampler.sampleSkySelection(kNight, {true, false, {}, {}}, kLatitude, kLongitude);
  ASSERT_EQ(planets.size(), 5u);
  EXPECT_EQ(planets[0].label, "Merkur");
}

TEST(SkySampler, PositionsAloneAreThoseOfTheFullSamples) {
  const SkySampler sampler(germanishLabels(), {});
  for (const SkySearchTarget target : {SkySearchTarget::sun, SkySearchTarget::moon, SkySearchTarget::sky}) {
    const SkySample full = sampler.sampleAt(target, kNight, kLatitude, kLongitude).sample;
    const TimedSkySample position = sampler.positionAt(target, kNight, kLatitude, kLongitude);
    EXPECT_EQ(position.time, kNight);
    EXPECT_EQ(position.sample.label, full.label);
    EXPECT_EQ(position.sample.azimuth, full.azimuth);
    EXPECT_EQ(position.sample.altitude, full.altitude);
    EXPECT_EQ(position.sample.extentRadius, full.extentRadius);
  }
  // The Moon's phase is that of the instant itself, whatever the engine's
  // per-minute memo holds from earlier in the minute.
  const ZonedDateTime later = ZonedDateTime::fromWallClock({2024, 12, 21, 22, 45, 30, 250}, 3600);
  const ZonedDateTime earlierInTheMinute = ZonedDateTime::fromWallClock({2024, 12, 21, 22, 45, 1}, 3600);
  (void)astro::moonPhaseSample(astro::toAstroTime(earlierInTheMinute));
  const SkySample moon = sampler.sampleAt(SkySearchTarget::moon, later, kLatitude, kLongitude).sample;
  EXPECT_EQ(moon.moonPhaseAngle, astro::moonPhaseSampleAt(astro::toAstroTime(later)).phaseAngle);
  EXPECT_NE(moon.moonPhaseAngle, astro::moonPhaseSampleAt(astro::toAstroTime(earlierInTheMinute)).phaseAngle);
}

TEST(SkySampler, ObjectsOneAtATimeAreTheSelectionsSamples) {
  const SkySampler sampler(germanishLabels(), {});
  const SkySelection selection{true, true, {{279.2347, 38.7837, "Vega"}}, {{83.822, -5.391, "M42"}}};
  const std::vector<SkyObject> objects = sampler.skyObjects(selection);
  const std::vector<SkySample> samples = sampler.sampleSkySelection(kNight, selection, kLatitude, kLongitude);
  ASSERT_EQ(objects.size(), samples.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const SkySample one = sampler.sampleSkyObject(objects[i], kNight, kLatitude, kLongitude);
    EXPECT_EQ(objects[i].label, samples[i].label);
    EXPECT_EQ(objects[i].mode(), samples[i].mode) << samples[i].label;
    EXPECT_EQ(one.label, samples[i].label);
    EXPECT_EQ(one.azimuth, samples[i].azimuth) << samples[i].label;
    EXPECT_EQ(one.altitude, samples[i].altitude) << samples[i].label;
  }
  EXPECT_EQ(objects.back().label, "M42") << "deep-sky objects keep their names";
}

}  // namespace
}  // namespace orvane::home
