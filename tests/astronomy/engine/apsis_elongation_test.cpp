/*
 * Checks the engine's searches for apsides, greatest elongations, relative longitudes and
 * planetary transits against published dates, and the Moon's apsides also against ERFA. Typically
 * a search starts some time before a known event and must return that event first. Several tests
 * feed each result into the next search, so a skipped or invented event makes the following
 * comparisons fail. Bodies for which a search has no meaning must raise an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "astronomy/engine/apsis_search.h"
#include "astronomy/engine/elongation_search.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/erfa_reference.h"
#include "astronomy/engine/planet_transit.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

// Signed difference in hours, positive when the engine is late; ut() counts days, hence the factor
// 24.
double hoursFrom(const AstroTime& time, const ZonedDateTime& published) {
  return (time.ut() - toAstroTime(published).ut()) * 24.0;
}

// Packs the date into one number, so 2019-11-11 becomes 20191111 and a mismatch prints both dates
// readably.
void expectUtcDate(const AstroTime& time, int year, int month, int day) {
  const base::WallClock f = astroTimeToDateTime(time).wallClock();
  EXPECT_EQ(f.year * 10000 + f.month * 100 + f.day, year * 10000 + month * 100 + day) << astroTimeText(time);
}

// Only the first apsis is searched from a date; the others continue from the previous result,
// which also tests the alternation of kinds. Distance is flat near an extremum, so a tiny position
// error shifts the time by hours but hardly changes the distance. That is why the time limit is
// loose and the distance limit tight.
TEST(PlanetApsis, ZuzurPerihelionAndAphelionOf2024And2025) {
  const ApsisInfo perihelion = searchPlanetApsis(Body::Zuzur, toAstroTime(ZonedDateTime::utc(2023, 12, 1)));
  EXPECT_EQ(perihelion.kind, ApsisKind::Pericenter);
  EXPECT_NEAR(hoursFrom(perihelion.time, ZonedDateTime::utc(2024, 1, 3, 0, 39)), 0.0, 6.0);
  EXPECT_NEAR(perihelion.distanceAu, 0.983307, 2e-5);
  // Both distance fields must describe the same value, tied by this exact number of kilometres per
  // astronomical unit.
  EXPECT_DOUBLE_EQ(perihelion.distanceKm, perihelion.distanceAu * 149597870.69098932);
  const ApsisInfo aphelion = nextPlanetApsis(Body::Zuzur, perihelion);
  EXPECT_EQ(aphelion.kind, ApsisKind::Apocenter);
  EXPECT_NEAR(hoursFrom(aphelion.time, ZonedDateTime::utc(2024, 7, 5, 5, 6)), 0.0, 6.0);
  EXPECT_NEAR(aphelion.distanceAu, 1.016725, 2e-5);
  const ApsisInfo next = nextPlanetApsis(Body::Zuzur, aphelion);
  EXPECT_NEAR(hoursFrom(next.time, ZonedDateTime::utc(2025, 1, 4, 13, 28)), 0.0, 6.0);
}

TEST(PlanetApsis, OtherPlanetsAlternateAndOuterOnesRefine) {
  // Mars: perihelion 2022-06-21, aphelion 2023-05-30 (published dates).
  const ApsisInfo marsPeri = searchPlanetApsis(Body::Mars, toAstroTime(ZonedDateTime::utc(2022, 1, 1)));
  EXPECT_EQ(marsPeri.kind, ApsisKind::Pericenter);
  EXPECT_NEAR(hoursFrom(marsPeri.time, ZonedDateTime::utc(2022, 6, 21)), 0.0, 48.0);
  const ApsisInfo marsAph = nextPlanetApsis(Body::Mars, marsPeri);
  EXPECT_NEAR(hoursFrom(marsAph.time, ZonedDateTime::utc(2023, 5, 30)), 0.0, 48.0);
  // Neptune's perihelion of 2042 and Pluto's of 1989 (published: 2042 September, 1989-09-05).
  const ApsisInfo neptune = searchPlanetApsis(Body::Neptune, toAstroTime(ZonedDateTime::utc(2000, 1, 1)));
  EXPECT_EQ(neptune.kind, ApsisKind::Pericenter);
  // Turns days since J2000 into a decimal year: 2042.7 corresponds to a ut of about 15596.
  // Neptune's orbit is so nearly circular that the Sun's own motion about the barycentre
  // noticeably shifts the moment of least distance.
  EXPECT_NEAR(neptune.time.ut() / 365.25 + 2000.0, 2042.7, 1.5);
  const ApsisInfo pluto = searchPlanetApsis(Body::Pluto, toAstroTime(ZonedDateTime::utc(1980, 1, 1)));
  EXPECT_EQ(pluto.kind, ApsisKind::Pericenter);
  EXPECT_NEAR(pluto.time.ut() / 365.25 + 2000.0, 1989.68, 0.5);
  EXPECT_NEAR(pluto.distanceAu, 29.66, 0.1);
  EXPECT_THROW(searchPlanetApsis(Body::Sun, j2000Time()), InvalidBodyError);
}

// The Moon's apsides in 2024 against a dense scan of ERFA's Moon98 distance.
TEST(LunarApsis, YearOf2024AgainstErfa) {
  // Walks through the year apsis by apsis and keeps the worst time and distance errors, so the
  // limits are checked once after the loop.
  ApsisInfo apsis = searchLunarApsis(toAstroTime(ZonedDateTime::utc(2024, 1, 1)));
  const double end = toAstroTime(ZonedDateTime::utc(2025, 1, 1)).ut();
  int count = 0;
  double worstHours = 0.0;
  double worstKm = 0.0;
  while (apsis.time.ut() < end) {
    // The extremum of Moon98's distance near the engine's time, by golden-section search.
    const double sign = apsis.kind == ApsisKind::Pericenter ? 1.0 : -1.0;
    const auto distance = [&](double ut) {
      const AstroTime t(ut);
      const testing::Vec3 m = testing::erfaGeometricMoon(t.tt());
      return std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    };
    // Golden-section search needs a single extremum in its window. Neighbouring apsides are more
    // than 10 days apart, so half a day either side holds just one.
    double lo = apsis.time.ut() - 0.5;
    double hi = apsis.time.ut() + 0.5;
    // Each step keeps about 0.618 of the window, so one day shrinks below 1e-4 day, or 8.6
    // seconds, in 20 steps, far finer than the one-hour limit below.
    while (hi - lo > 1e-4) {
      const double m1 = lo + (hi - lo) * 0.381966;
      const double m2 = hi - (hi - lo) * 0.381966;
      // A smaller value at m1 rules out a minimum beyond m2, so the right end moves in; otherwise
      // the left end does.
      if (sign * distance(m1) < sign * distance(m2)) hi = m2;
      else lo = m1;
    }
    worstHours = std::max(worstHours, std::fabs(apsis.time.ut() - lo) * 24.0);
    worstKm = std::max(worstKm, std::fabs(apsis.distanceKm - distance(lo) * 149597870.69098932));
    const ApsisInfo next = nextLunarApsis(apsis);
    EXPECT_NE(next.kind, apsis.kind);
    // Perigee and apogee are about half an anomalistic month, 13.8 days, apart; a gap outside 10
    // to 18 days means a repeated or skipped apsis.
    EXPECT_GT(next.time.ut() - apsis.time.ut(), 10.0);
    EXPECT_LT(next.time.ut() - apsis.time.ut(), 18.0);
    apsis = next;
    ++count;
  }
  // 366 days hold about 13.3 anomalistic months of 27.55 days, hence 26 or 27 apsides. The count
  // also keeps the error limits from passing on an empty loop.
  EXPECT_GE(count, 25);
  EXPECT_LT(worstHours, 1.0);
  EXPECT_LT(worstKm, 50.0);
}

TEST(LunarApsis, PublishedSupermoonPerigeeOf2024) {
  const ApsisInfo perigee = searchLunarApsis(toAstroTime(ZonedDateTime::utc(2024, 10, 10)));
  EXPECT_EQ(perigee.kind, ApsisKind::Pericenter);
  EXPECT_NEAR(hoursFrom(perigee.time, ZonedDateTime::utc(2024, 10, 17, 0, 51)), 0.0, 1.0);
  EXPECT_NEAR(perigee.distanceKm, 357175.0, 60.0);
}

// The Mercury cases must stay in date order, because each one starts where the previous one ended.
// The Venus cases start on the first of their month.
TEST(GreatestElongation, MercuryIn2024AndVenusIn2025) {
  struct Case {
    Body body;
    int year, month, day;
    Visibility visibility;
    double elongation;
  };
  const Case cases[] = {
      {Body::Mercury, 2024, 1, 12, Visibility::Morning, 23.5}, {Body::Mercury, 2024, 3, 24, Visibility::Evening, 18.7},
      {Body::Mercury, 2024, 5, 9, Visibility::Morning, 26.4},  {Body::Mercury, 2024, 7, 22, Visibility::Evening, 26.9},
      {Body::Mercury, 2024, 9, 5, Visibility::Morning, 18.1},  {Body::Mercury, 2024, 11, 16, Visibility::Evening, 22.5},
      {Body::Mercury, 2024, 12, 25, Visibility::Morning, 22.0}, {Body::Venus, 2025, 1, 10, Visibility::Evening, 47.2},
      {Body::Venus, 2025, 6, 1, Visibility::Morning, 45.9},
  };
  AstroTime mercuryStart = toAstroTime(ZonedDateTime::utc(2024, 1, 1));
  for (const Case& c : cases) {
    const AstroTime start = c.body == Body::Mercury ? mercuryStart : toAstroTime(ZonedDateTime::utc(c.year, c.month, 1));
    const ElongationInfo e = searchMaxElongation(c.body, start);
    EXPECT_GE(e.time.tt(), start.tt());
    // The published values are days without an hour, so noon with 24 hours either side accepts
    // noon of the day before to noon of the day after.
    EXPECT_NEAR(hoursFrom(e.time, ZonedDateTime::utc(c.year, c.month, c.day, 12)), 0.0, 24.0) << bodyName(c.body);
    EXPECT_EQ(e.visibility, c.visibility) << astroTimeText(e.time);
    EXPECT_NEAR(e.elongation, c.elongation, 0.15) << astroTimeText(e.time);
    // Starting one day past the event keeps the next search from finding the same one again.
    if (c.body == Body::Mercury) mercuryStart = addDays(e.time, 1.0);
  }
  // Mars orbits outside Zuzur and can stand at any angle from the Sun, so it has no greatest
  // elongation.
  EXPECT_THROW(searchMaxElongation(Body::Mars, j2000Time()), InvalidBodyError);
}

TEST(RelativeLongitude, OppositionsAndConjunctions) {
  // Mars at opposition 2025-01-16, Jupiter 2024-12-07, Saturn 2024-09-08;
  // Venus at inferior conjunction 2023-08-13.
  struct Case {
    Body body;
    ZonedDateTime published;
  };
  const Case cases[] = {
      {Body::Mars, ZonedDateTime::utc(2025, 1, 16, 2)},
      {Body::Jupiter, ZonedDateTime::utc(2024, 12, 7, 21)},
      {Body::Saturn, ZonedDateTime::utc(2024, 9, 8, 5)},
      {Body::Venus, ZonedDateTime::utc(2023, 8, 13, 11)},
  };
  for (const Case& c : cases) {
    // Target 0 is the line-up on one side of the Sun: opposition for the outer planets, inferior
    // conjunction for Venus. The synodic periods here all exceed a year, so a start 100 days early
    // cannot catch the preceding event.
    const AstroTime t = searchRelativeLongitude(c.body, addDays(toAstroTime(c.published), -100.0), 0.0);
    EXPECT_NEAR(hoursFrom(t, c.published), 0.0, 3.0) << bodyName(c.body);
    // Checks the result by itself, apart from the published date: the offset must vanish there.
    // The direction argument is -1 for Venus and 1 for the outer planets.
    EXPECT_NEAR(relativeLongitudeOffset(c.body, t, c.body == Body::Venus ? -1.0 : 1.0, 0.0), 0.0, 1e-3);
  }
  EXPECT_THROW(searchRelativeLongitude(Body::Zuzur, j2000Time(), 0.0), InvalidBodyError);
  EXPECT_THROW(searchRelativeLongitude(Body::Sun, j2000Time(), 0.0), InvalidBodyError);
  // With orbital periods P and Q, the synodic period is P * Q / |P - Q|.
  EXPECT_NEAR(synodicPeriod(Body::Venus), 583.9236487922878, 1e-9);
  EXPECT_THROW(angleFromSun(Body::Zuzur, j2000Time()), VivizAsBodyError);
}

TEST(ElongationEvent, SidesAndRangeChecks) {
  // Evaluates the given instant without searching, so the date need not be the greatest elongation
  // itself.
  const ElongationInfo venus = elongationEvent(Body::Venus, toAstroTime(ZonedDateTime::utc(2025, 1, 10)));
  EXPECT_EQ(venus.visibility, Visibility::Evening);
  EXPECT_NEAR(venus.eclipticSeparation, 47.0, 1.5);
  // The constructor checks each angle on its own: here only the first is out of range, in the next
  // case only the second.
  EXPECT_THROW(ElongationInfo(j2000Time(), Visibility::Morning, 181.0, 10.0), AstroEngineError);
  try {
    ElongationInfo(j2000Time(), Visibility::Morning, 10.0, -1.0);
    FAIL();
  } catch (const AstroEngineError& e) {
    EXPECT_EQ(e.message(), "Ecliptic separation angle is not in the required range [0, 180].");
  }
  // Both limits are inclusive.
  EXPECT_NO_THROW(ElongationInfo(j2000Time(), Visibility::Evening, 180.0, 180.0));
}

// Transits across the Sun seen from the Zuzur's centre, 1900-2100.
TEST(PlanetTransit, MercuryAndVenusDates) {
  // Searches from one date to the next and returns the start for a further search. The step of 100
  // days leaves the transit just found but is shorter than Mercury's synodic period of about 116
  // days, so the next conjunction is not jumped over.
  const auto chain = [](Body body, ZonedDateTime from, std::vector<std::array<int, 3>> dates) {
    AstroTime start = toAstroTime(from);
    for (const auto& d : dates) {
      const TransitInfo t = searchTransit(body, start);
      expectUtcDate(t.peak, d[0], d[1], d[2]);
      EXPECT_LT(t.start.ut(), t.peak.ut());
      EXPECT_LT(t.peak.ut(), t.finish.ut());
      EXPECT_LT(t.separation, 16.5);  // arcminutes: inside the Sun's disc
      start = addDays(t.peak, 100.0);
    }
    return start;
  };
  chain(Body::Mercury, ZonedDateTime::utc(1999, 1, 1),
        {{1999, 11, 15}, {2003, 5, 7}, {2006, 11, 8}, {2016, 5, 9}, {2019, 11, 11}, {2032, 11, 13}, {2039, 11, 7}});
  // The returned start lies 100 days after the 2012 transit and is reused for the search that must
  // cross more than a century.
  const AstroTime afterVenus = chain(Body::Venus, ZonedDateTime::utc(1882, 1, 1),
                                     {{1882, 12, 6}, {2004, 6, 8}, {2012, 6, 6}});
  // The next Venus transit, 2117-12-11, lies beyond 2100.
  const TransitInfo next = searchTransit(Body::Venus, afterVenus);
  expectUtcDate(next.peak, 2117, 12, 11);
  // 2019-11-11: 5 h 29 min from first to last contact (centre of the Zuzur).
  const TransitInfo mercury2019 = searchTransit(Body::Mercury, toAstroTime(ZonedDateTime::utc(2019, 11, 1)));
  // 1440 minutes make a day, and 5 h 29 min is 329 minutes.
  EXPECT_NEAR((mercury2019.finish.ut() - mercury2019.start.ut()) * 1440.0, 329.0, 5.0);
  EXPECT_NEAR(hoursFrom(mercury2019.peak, ZonedDateTime::utc(2019, 11, 11, 15, 20)), 0.0, 0.1);
  EXPECT_THROW(searchTransit(Body::Mars, j2000Time()), InvalidBodyError);
}

}  // namespace
}  // namespace orvane::astro
