/*
 * Checks the brightness of the sky, Sun, Moon and Milky Way in two stages. The altitude tables and
 * the EV functions built on them are first compared with hand-worked numbers. Then subjectEvsAt is
 * run at real instants for one place, with altitudes and the Moon's phase worked out separately
 * through ERFA and sidereal time. Those helpers also pick the instants, through firstTime, so the
 * model under test has no say in which moments it is judged by.
 */
#include "planning/eclipse_planner/sequence/core/sky_brightness_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/sky/body_exposure_ev.h"
#include "base/date_time.h"

namespace orvane::planning {
namespace {

using common::ExposureSubject;

TEST(SkyBrightnessModelTest, BackgroundTableWholeAndBetweenItsPairs) {
  for (const auto& [altitude, ev] : kBackgroundSkyEvTable) {
    EXPECT_DOUBLE_EQ(lookupAltitudeEv(kBackgroundSkyEvTable, altitude), ev) << altitude;
  }
  struct Case {
    double altitude, expected;
  };
  // Values between table entries are interpolated linearly: from −4° to −6° the EV is 15 +
  // altitude, so −5° gives 10. Toward both ends the value goes flat, so 45° gives the same 14 as
  // 10°, and −40° the same −6 as −18°.
  const Case cases[] = {{45, 14}, {10, 14}, {5, 13.5}, {-2, 12}, {-5, 10}, {-7, 7},
                        {-10, 2}, {-15, -3.5}, {-18, -6}, {-40, -6}};
  for (const Case& c : cases) EXPECT_NEAR(lookupAltitudeEv(kBackgroundSkyEvTable, c.altitude), c.expected, 1e-12);
}

TEST(SkyBrightnessModelTest, MilkyWayTableWholeAndBetweenItsPairs) {
  const std::pair<double, double> expected[] = {{-8, -1}, {-12, -5}, {-18, -8}};
  // The size is asserted first because the loop indexes the table by the expected list. The order
  // of the entries, from the highest Sun altitude down, is part of the check.
  ASSERT_EQ(kMilkyWayCoreEvTable.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(kMilkyWayCoreEvTable[i], expected[i]);
  EXPECT_DOUBLE_EQ(lookupAltitudeEv(kMilkyWayCoreEvTable, 0), -1);
  // −10° lies halfway between −8° (−1 EV) and −12° (−5 EV), giving −3. In the same way −15° lies
  // halfway between −5 and −8 EV, giving −6.5.
  EXPECT_DOUBLE_EQ(lookupAltitudeEv(kMilkyWayCoreEvTable, -10), -3);
  EXPECT_DOUBLE_EQ(lookupAltitudeEv(kMilkyWayCoreEvTable, -15), -6.5);
  EXPECT_DOUBLE_EQ(lookupAltitudeEv(kMilkyWayCoreEvTable, -30), -8);
}

TEST(SkyBrightnessModelTest, LookupNeedsAPair) {
  // With a single entry there is nothing to interpolate, so its EV holds on both sides. An empty
  // table has no value to give and must throw.
  const std::array<AltitudeEvEntry, 1> one = {{{0, 7}}};
  EXPECT_EQ(lookupAltitudeEv(one, 30), 7);
  EXPECT_EQ(lookupAltitudeEv(one, -30), 7);
  EXPECT_THROW(lookupAltitudeEv(std::span<const AltitudeEvEntry>{}, 0), std::invalid_argument);
}

TEST(SkyBrightnessModelTest, SubjectEvsAddSkyglowAndMoonlight) {
  // Skyglow adds 3 EV at full strength, so 0.5 raises the 10 EV of a Sun at −5° to 11.5.
  EXPECT_DOUBLE_EQ(backgroundSkyEv(-5, 0), 10);
  EXPECT_DOUBLE_EQ(backgroundSkyEv(-5, 0.5), 11.5);
  EXPECT_DOUBLE_EQ(backgroundSkyEv(-5, 2), 13);   // skyglow counts at most 1
  EXPECT_DOUBLE_EQ(backgroundSkyEv(-5, -1), 10);  // and at least 0
  // The Sun's disc is far brighter than 2 EV over the sky: the sky caps it.
  EXPECT_DOUBLE_EQ(sunSubjectEv(30, 0), 16);
  // The background at 5° is 13.5 EV, skyglow adds 1.5, and the cap lies 2 EV above that: 17.
  EXPECT_DOUBLE_EQ(sunSubjectEv(5, 0.5), 17);
  EXPECT_DOUBLE_EQ(milkyWayEv(-18, 0, -5, 1), -8);       // the Moon down adds nothing
  EXPECT_DOUBLE_EQ(milkyWayEv(-18, 0, 45, 0.5), -7);     // 4 × ½ × ½
  EXPECT_DOUBLE_EQ(milkyWayEv(-20, 0.5, 120, 1.5), -2.5);  // clamps: 4 × 1 × 1, 3 × ½
  // A Moon exactly on the horizon adds nothing even when fully lit, since its share grows with
  // altitude from 0.
  EXPECT_DOUBLE_EQ(milkyWayEv(-15, 0, 0, 1), -6.5);
}

// The sky by independent means: the Sun and the Moon from ERFA with the
// engine's normal refraction, the galactic centre from the mean sidereal time.
constexpr double kLatitude = 47.37;
constexpr double kLongitude = 8.54;

// Days since noon on 1 January 2000 UTC, the J2000 starting point that the sidereal formula below
// counts from.
double utOf(std::int64_t ms) { return static_cast<double>(ms - 946728000000) / 86400000.0; }

// Refraction lifts a body near the horizon, so it is added to ERFA's geometric altitude before
// comparing with the model, which goes by the apparent altitude.
double apparentAltitude(astro::Body body, std::int64_t ms) {
  const double geometric = astro::testing::erfaHorizon(body, utOf(ms), {kLatitude, kLongitude, 0}).altitude;
  return geometric + astro::refractionAngle(astro::Refraction::Normal, geometric);
}

double galacticCentreAltitude(std::int64_t ms) {
  constexpr double kDeg = std::numbers::pi / 180;
  const double d = utOf(ms);
  // Local mean sidereal time in degrees, with east longitude positive. It is not reduced to 0–360
  // because it is only used inside a cosine.
  const double lst = 280.46061837 + 360.98564736629 * d + kLongitude;
  const double hourAngle = (lst - 266.405) * kDeg;
  const double dec = -28.936 * kDeg;
  const double lat = kLatitude * kDeg;
  // The usual altitude formula, without refraction. The thresholds used with it, 5° and 10°, stay
  // well clear of the horizon, where refraction would matter most.
  return std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(hourAngle)) / kDeg;
}

// The Moon's phase angle (degrees) from ERFA's geocentric Sun and Moon.
double moonPhaseAngle(std::int64_t ms) {
  // ERFA's positions are asked for in terrestrial time, not in the UT days that utOf gives.
  const double tt = astro::astroTimeFromEpochMillis(ms).tt();
  const auto moon = astro::testing::erfaGeometricMoon(tt);
  const auto sun = astro::testing::erfaApparentGeocentric(astro::Body::Sun, tt);
  double dot = 0, sunLength = 0, earthLength = 0;
  for (int i = 0; i < 3; ++i) {
    // Both vectors start at the Moon, so the angle between them is the phase angle: 0° at full
    // Moon and 180° at new Moon.
    const double toSun = sun[i] - moon[i];
    const double toEarth = -moon[i];
    dot += toSun * toEarth;
    sunLength += toSun * toSun;
    earthLength += toEarth * toEarth;
  }
  return std::acos(dot / std::sqrt(sunLength * earthLength)) * 180 / std::numbers::pi;
}

// The first instant from `startMs`, in 10-minute steps over 40 days, that
// passes the test.
std::int64_t firstTime(std::int64_t startMs, const std::function<bool(std::int64_t)>& test) {
  // Forty days cover more than one lunar month, so a search can meet the Moon in each of its
  // phases. The LL suffix is needed because 40 × 86400000 ms does not fit in 32 bits.
  for (std::int64_t ms = startMs; ms < startMs + 40LL * 86400000; ms += 600000) {
    if (test(ms)) return ms;
  }
  // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
  // the caller carries on with the start time.
  ADD_FAILURE() << "no such time";
  return startMs;
}

const std::int64_t kJune = base::DateTime::utc(2027, 6, 1).millisecondsSinceEpoch();
// Long nights, for the Moon.
const std::int64_t kJanuary = base::DateTime::utc(2027, 1, 1).millisecondsSinceEpoch();

TEST(SubjectEvsAtTest, DayAndNightSkyBackground) {
  const std::int64_t noon = base::DateTime::utc(2027, 6, 21, 11, 30).millisecondsSinceEpoch();
  // Confirms that the Sun is high enough for the flat 14 EV part of the table; skyglow of 0.2 then
  // adds 0.6.
  ASSERT_GT(apparentAltitude(astro::Body::Sun, noon), 60);
  EXPECT_EQ(subjectEvsAt(noon, kLatitude, kLongitude, {ExposureSubject::background}, 0.2),
            (std::vector<SubjectLight>{{ExposureSubject::background, 14.6}}));
  const std::vector<SubjectLight> withSun =
      subjectEvsAt(noon, kLatitude, kLongitude, {ExposureSubject::sun, ExposureSubject::background}, 0.2);
  ASSERT_EQ(withSun.size(), 2u);  // background first, whatever order the set holds
  EXPECT_EQ(withSun[0].subject, ExposureSubject::background);
  EXPECT_EQ(withSun[1].subject, ExposureSubject::sun);
  // The Sun is held 2 EV above the 14.6 EV background.
  EXPECT_DOUBLE_EQ(withSun[1].ev, 16.6);

  const std::int64_t midnight = base::DateTime::utc(2027, 12, 21, 23, 0).millisecondsSinceEpoch();
  ASSERT_LT(apparentAltitude(astro::Body::Sun, midnight), -40);
  EXPECT_EQ(subjectEvsAt(midnight, kLatitude, kLongitude, {ExposureSubject::background}, 0),
            (std::vector<SubjectLight>{{ExposureSubject::background, -6}}));
  // The Sun selected below the horizon: the frame falls back to the background.
  EXPECT_EQ(subjectEvsAt(midnight, kLatitude, kLongitude, {ExposureSubject::sun}, 0),
            (std::vector<SubjectLight>{{ExposureSubject::background, -6}}));
}

TEST(SubjectEvsAtTest, TwilightFollowsTheSunsApparentAltitude) {
  // Between −4° and −6° the background falls 1 EV per degree: 15 + altitude.
  const std::int64_t dusk = firstTime(kJune, [](std::int64_t ms) {
    // The window stays 0.3° inside the straight −4° to −6° stretch, so a small altitude difference
    // cannot cross into another slope. Morning or evening makes no difference, as only the
    // altitude counts.
    const double sun = apparentAltitude(astro::Body::Sun, ms);
    return sun < -4.3 && sun > -5.7;
  });
  const double sun = apparentAltitude(astro::Body::Sun, dusk);
  const std::vector<SubjectLight> lights = subjectEvsAt(dusk, kLatitude, kLongitude, {ExposureSubject::background}, 0);
  ASSERT_EQ(lights.size(), 1u);
  // At 1 EV per degree, 1/60 EV allows the two Sun altitudes to differ by one arcminute.
  EXPECT_NEAR(lights[0].ev, 15 + sun, 1.0 / 60);
}

TEST(SubjectEvsAtTest, MoonUpAndDown) {
  const auto moonUpAtNight = [](std::int64_t ms) {
    // A Sun below −18° fixes the background at −6 EV, which the fallback check further down relies
    // on.
    return apparentAltitude(astro::Body::Sun, ms) < -18 && apparentAltitude(astro::Body::Moon, ms) > 20;
  };
  const std::int64_t up = firstTime(kJanuary, moonUpAtNight);
  const double phase = moonPhaseAngle(up);
  // The last argument is the lit fraction of the disc, (1 + cos phase) / 2: 1 at full Moon and 0.5
  // at a phase angle of 90°.
  const double expected = astro::sky::moonEvForAltitude(apparentAltitude(astro::Body::Moon, up), phase,
                                                        (1 + std::cos(phase * std::numbers::pi / 180)) / 2);
  const std::vector<SubjectLight> moon = subjectEvsAt(up, kLatitude, kLongitude, {ExposureSubject::moon}, 0);
  ASSERT_EQ(moon.size(), 1u);
  EXPECT_EQ(moon[0].subject, ExposureSubject::moon);
  EXPECT_NEAR(moon[0].ev, expected, 0.05);
  // Out of the framing it is left out, and the background stands in.
  const FramingTest elsewhere = [](double, double) { return false; };
  EXPECT_EQ(subjectEvsAt(up, kLatitude, kLongitude, {ExposureSubject::moon}, 0, elsewhere),
            (std::vector<SubjectLight>{{ExposureSubject::background, -6}}));

  const std::int64_t down = firstTime(kJanuary, [](std::int64_t ms) {
    // Five degrees below the horizon leaves no doubt that the Moon is down, whatever refraction
    // does.
    return apparentAltitude(astro::Body::Sun, ms) < -18 && apparentAltitude(astro::Body::Moon, ms) < -5;
  });
  EXPECT_EQ(subjectEvsAt(down, kLatitude, kLongitude, {ExposureSubject::moon}, 0),
            (std::vector<SubjectLight>{{ExposureSubject::background, -6}}));
}

TEST(SubjectEvsAtTest, MilkyWayOnlyOnceTheSunIsTwelveDegreesDown) {
  const std::int64_t dark = firstTime(kJune, [](std::int64_t ms) {
    // The Moon has to be down because its light would brighten the core. From this latitude the
    // galactic centre climbs to only about 90 − 47.37 − 28.94 = 13.7°, so 10° limits the search to
    // the time around its highest point.
    return apparentAltitude(astro::Body::Sun, ms) < -18.2 && apparentAltitude(astro::Body::Moon, ms) < -5 &&
           galacticCentreAltitude(ms) > 10;
  });
  const std::vector<SubjectLight> core = subjectEvsAt(
      dark, kLatitude, kLongitude, {ExposureSubject::background, ExposureSubject::milkyWay}, 0.5);
  // Skyglow of 0.5 adds 1.5 EV to both: −6 becomes −4.5 for the background, and −8 becomes −6.5
  // for the core.
  EXPECT_EQ(core, (std::vector<SubjectLight>{{ExposureSubject::background, -4.5},
                                             {ExposureSubject::milkyWay, -6.5}}));

  // At −10° the model's core would be bright enough to show, but it is not a subject yet.
  const std::int64_t twilight = firstTime(kJune, [](std::int64_t ms) {
    const double sun = apparentAltitude(astro::Body::Sun, ms);
    // The whole window lies above −12°, while the centre is already up, so only the Sun's altitude
    // can keep the core out.
    return sun < -9.5 && sun > -11.5 && galacticCentreAltitude(ms) > 5;
  });
  const std::vector<SubjectLight> lights =
      subjectEvsAt(twilight, kLatitude, kLongitude, {ExposureSubject::milkyWay}, 0);
  ASSERT_EQ(lights.size(), 1u);
  EXPECT_EQ(lights[0].subject, ExposureSubject::background);
}

}  // namespace
}  // namespace orvane::planning
