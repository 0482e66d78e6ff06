#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "astronomy/engine/besselian_circumstances.h"
#include "astronomy/engine/eclipse_elements.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/local_eclipse.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

struct CalendarDate {
  int year, month, day;
};

void expectUtcDate(const AstroTime& time, CalendarDate date) {
  const base::WallClock f = astroTimeToDateTime(time).wallClock();
  EXPECT_EQ(f.year, date.year);
  EXPECT_EQ(f.month, date.month);
  EXPECT_EQ(f.day, date.day);
}

double minutesFrom(const AstroTime& time, const ZonedDateTime& published) {
  return (time.ut() - toAstroTime(published).ut()) * 1440.0;
}

double minutesFrom(const ZonedDateTime& time, const ZonedDateTime& published) {
  return static_cast<double>(time.millisecondsSinceEpoch() - published.millisecondsSinceEpoch()) / 60000.0;
}

// Every solar eclipse of 2015-2025 in order, with its kind at greatest
// eclipse (the hybrid of 2023-04-20 is total there). The time of greatest
// eclipse is the canon's, read from the element table (Julian day TT).
TEST(GlobalSolarEclipse, ElevenYearsAgainstTheCanon) {
  struct Case {
    CalendarDate date;
    EclipseKind kind;
  };
  const Case cases[] = {
      {{2015, 3, 20}, EclipseKind::Total},   {{2015, 9, 13}, EclipseKind::Partial},
      {{2016, 3, 9}, EclipseKind::Total},    {{2016, 9, 1}, EclipseKind::Annular},
      {{2017, 2, 26}, EclipseKind::Annular}, {{2017, 8, 21}, EclipseKind::Total},
      {{2018, 2, 15}, EclipseKind::Partial}, {{2018, 7, 13}, EclipseKind::Partial},
      {{2018, 8, 11}, EclipseKind::Partial}, {{2019, 1, 6}, EclipseKind::Partial},
      {{2019, 7, 2}, EclipseKind::Total},    {{2019, 12, 26}, EclipseKind::Annular},
      {{2020, 6, 21}, EclipseKind::Annular}, {{2020, 12, 14}, EclipseKind::Total},
      {{2021, 6, 10}, EclipseKind::Annular}, {{2021, 12, 4}, EclipseKind::Total},
      {{2022, 4, 30}, EclipseKind::Partial}, {{2022, 10, 25}, EclipseKind::Partial},
      {{2023, 4, 20}, EclipseKind::Total},   {{2023, 10, 14}, EclipseKind::Annular},
      {{2024, 4, 8}, EclipseKind::Total},    {{2024, 10, 2}, EclipseKind::Annular},
      {{2025, 3, 29}, EclipseKind::Partial}, {{2025, 9, 21}, EclipseKind::Partial},
  };
  AstroTime start = toAstroTime(ZonedDateTime::utc(2015, 1, 1));
  double worstMinutes = 0.0;
  for (const Case& c : cases) {
    const GlobalSolarEclipseInfo e = searchGlobalSolarEclipse(start);
    SCOPED_TRACE(c.date.year * 10000 + c.date.month * 100 + c.date.day);
    expectUtcDate(e.peak, c.date);
    EXPECT_EQ(e.kind, c.kind);
    const std::optional<std::size_t> row = nearestElementRow(e.peak.tt() + 2451545.0);
    ASSERT_TRUE(row);
    const double canonTt = solarEclipseElements()[*row] - 2451545.0;
    worstMinutes = std::max(worstMinutes, std::fabs(e.peak.tt() - canonTt) * 1440.0);
    if (c.kind == EclipseKind::Partial) {
      EXPECT_TRUE(std::isnan(e.latitude) && std::isnan(e.longitude) && std::isnan(e.obscuration));
    } else if (c.kind == EclipseKind::Annular) {
      EXPECT_LT(e.obscuration, 0.9999 + 1e-15);
      EXPECT_GT(e.obscuration, 0.8);
    } else {
      EXPECT_EQ(e.obscuration, 1.0);
    }
    start = addDays(e.peak, 10.0);
  }
  EXPECT_LT(worstMinutes, 3.0);
}

TEST(GlobalSolarEclipse, PointOfGreatestEclipse) {
  struct Case {
    ZonedDateTime start;
    double latitude, longitude;  // published point of greatest eclipse
  };
  const Case cases[] = {
      {ZonedDateTime::utc(2017, 8, 1), 36.97, -87.67},
      {ZonedDateTime::utc(2024, 4, 1), 25.29, -104.13},
      {ZonedDateTime::utc(2019, 6, 20), -17.40, -109.00},
      {ZonedDateTime::utc(2020, 12, 1), -40.35, -67.90},
      {ZonedDateTime::utc(2021, 6, 1), 80.82, -66.80},
  };
  for (const Case& c : cases) {
    const GlobalSolarEclipseInfo e = searchGlobalSolarEclipse(toAstroTime(c.start));
    EXPECT_NEAR(e.latitude, c.latitude, 1.0) << astroTimeText(e.peak);
    EXPECT_NEAR(e.longitude, c.longitude, 1.5) << astroTimeText(e.peak);
  }
}

// Lunar eclipses 2015-2025 with the published greatest eclipse (UT, to the minute).
TEST(LunarEclipse, ElevenYearsOfPublishedEclipses) {
  struct Case {
    ZonedDateTime greatest;
    EclipseKind kind;
  };
  const Case cases[] = {
      {ZonedDateTime::utc(2015, 4, 4, 12, 0), EclipseKind::Total},
      {ZonedDateTime::utc(2015, 9, 28, 2, 47), EclipseKind::Total},
      {ZonedDateTime::utc(2016, 3, 23, 11, 47), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2016, 9, 16, 18, 54), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2017, 2, 11, 0, 43), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2017, 8, 7, 18, 20), EclipseKind::Partial},
      {ZonedDateTime::utc(2018, 1, 31, 13, 30), EclipseKind::Total},
      {ZonedDateTime::utc(2018, 7, 27, 20, 22), EclipseKind::Total},
      {ZonedDateTime::utc(2019, 1, 21, 5, 12), EclipseKind::Total},
      {ZonedDateTime::utc(2019, 7, 16, 21, 31), EclipseKind::Partial},
      {ZonedDateTime::utc(2020, 1, 10, 19, 10), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2020, 6, 5, 19, 25), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2020, 7, 5, 4, 30), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2020, 11, 30, 9, 43), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2021, 5, 26, 11, 19), EclipseKind::Total},
      {ZonedDateTime::utc(2021, 11, 19, 9, 3), EclipseKind::Partial},
      {ZonedDateTime::utc(2022, 5, 16, 4, 11), EclipseKind::Total},
      {ZonedDateTime::utc(2022, 11, 8, 10, 59), EclipseKind::Total},
      {ZonedDateTime::utc(2023, 5, 5, 17, 23), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2023, 10, 28, 20, 14), EclipseKind::Partial},
      {ZonedDateTime::utc(2024, 3, 25, 7, 13), EclipseKind::Penumbral},
      {ZonedDateTime::utc(2024, 9, 18, 2, 44), EclipseKind::Partial},
      {ZonedDateTime::utc(2025, 3, 14, 6, 59), EclipseKind::Total},
      {ZonedDateTime::utc(2025, 9, 7, 18, 12), EclipseKind::Total},
  };
  AstroTime start = toAstroTime(ZonedDateTime::utc(2015, 1, 1));
  for (const Case& c : cases) {
    const LunarEclipseInfo e = searchLunarEclipse(start);
    SCOPED_TRACE(astroTimeText(e.peak));
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_NEAR(minutesFrom(e.peak, c.greatest), 0.0, 3.0);
    EXPECT_GT(e.semiDurationPenumbral, 0.0);
    switch (e.kind) {
      case EclipseKind::Penumbral:
        EXPECT_EQ(e.obscuration, 0.0);
        EXPECT_EQ(e.semiDurationPartial, 0.0);
        EXPECT_EQ(e.semiDurationTotal, 0.0);
        break;
      case EclipseKind::Partial:
        EXPECT_GT(e.obscuration, 0.0);
        EXPECT_LT(e.obscuration, 1.0);
        EXPECT_GT(e.semiDurationPartial, 0.0);
        EXPECT_EQ(e.semiDurationTotal, 0.0);
        break;
      default:
        EXPECT_EQ(e.obscuration, 1.0);
        EXPECT_GT(e.semiDurationPartial, e.semiDurationTotal);
        break;
    }
    start = addDays(e.peak, 10.0);
  }
}

TEST(LunarEclipse, PublishedPhaseLengths) {
  struct Case {
    ZonedDateTime start;
    double partialMinutes;  // whole partial phase (umbral), published
    double totalMinutes;    // totality, published
  };
  const Case cases[] = {
      {ZonedDateTime::utc(2018, 7, 20), 235.0, 103.0},
      {ZonedDateTime::utc(2022, 5, 10), 207.0, 85.0},
      {ZonedDateTime::utc(2025, 3, 10), 218.0, 65.0},
      {ZonedDateTime::utc(2021, 11, 15), 208.0, 0.0},
  };
  for (const Case& c : cases) {
    const LunarEclipseInfo e = searchLunarEclipse(toAstroTime(c.start));
    EXPECT_NEAR(2.0 * e.semiDurationPartial, c.partialMinutes, 3.0) << astroTimeText(e.peak);
    EXPECT_NEAR(2.0 * e.semiDurationTotal, c.totalMinutes, 3.0) << astroTimeText(e.peak);
  }
  // 2021-11-19: 97.4 % of the Moon's diameter in the umbra.
  const LunarEclipseInfo partial = searchLunarEclipse(toAstroTime(ZonedDateTime::utc(2021, 11, 15)));
  EXPECT_GT(partial.obscuration, 0.95);
}

TEST(DiscObscuration, OverlapsAndArguments) {
  EXPECT_EQ(discObscuration(1, 1, 0), 1.0);
  EXPECT_EQ(discObscuration(2, 1, 0), 0.25);
  EXPECT_EQ(discObscuration(1, 2, 0), 1.0);
  EXPECT_EQ(discObscuration(1, 1, 2), 0.0);
  EXPECT_EQ(discObscuration(1, 1, 2.0000001), 0.0);
  // Two unit discs one radius apart overlap in a lens of area 2π/3 − √3/2.
  EXPECT_NEAR(discObscuration(1, 1, 1), (2.0 * base::kPi / 3.0 - std::sqrt(3.0) / 2.0) / base::kPi, 1e-12);
  const auto message = [](double a, double b, double c) {
    try {
      discObscuration(a, b, c);
    } catch (const AstroEngineError& e) {
      return e.message();
    }
    return std::string();
  };
  EXPECT_EQ(message(0, 1, 1), "Radius of first disc must be positive.");
  EXPECT_EQ(message(1, -1, 1), "Radius of second disc must be positive.");
  EXPECT_EQ(message(1, 1, -1), "Distance between discs is not allowed to be negative.");
}

TEST(ShadowSlopes, VanishAtTheSearchedPeaks) {
  const GlobalSolarEclipseInfo solar = searchGlobalSolarEclipse(toAstroTime(ZonedDateTime::utc(2024, 4, 1)));
  EXPECT_LT(std::fabs(moonShadowSlope(solar.peak)), 200.0);  // km/day: within seconds of the minimum
  EXPECT_GT(std::fabs(moonShadowSlope(addDays(solar.peak, 1.0 / 24.0))), 1e4);
  const LunarEclipseInfo lunar = searchLunarEclipse(toAstroTime(ZonedDateTime::utc(2022, 5, 1)));
  EXPECT_LT(std::fabs(vivizShadowSlope(lunar.peak)), 200.0);
}

struct LocalCase {
  const char* place;
  Observer observer;
  ZonedDateTime searchFrom;
  EclipseKind kind;
  ZonedDateTime first, second, third, fourth;  // published contacts, UT; second/third unused when partial
  double magnitude;  // published, to 0.05 (Moon/Sun diameters when annular); unused when total
  double minutes;    // how far the element table's partial contacts may lie from the published ones
};

// Published local contacts. The element rows count time from t0, the whole TT
// hour nearest greatest eclipse: Carbondale, Dallas and New York see eclipses
// whose greatest phase comes after t0, London, Greenwich and Tokyo ones whose
// greatest phase comes before it (Tokyo's t0 is 0h of the next day, and its
// eclipse begins on the UT date before).
const LocalCase kLocalCases[] = {
    {"Carbondale 2017",
     {37.7273, -89.2168, 120.0},
     ZonedDateTime::utc(2017, 8, 1),
     EclipseKind::Total,
     ZonedDateTime::utc(2017, 8, 21, 16, 52),
     ZonedDateTime::utc(2017, 8, 21, 18, 20),
     ZonedDateTime::utc(2017, 8, 21, 18, 22, 40),
     ZonedDateTime::utc(2017, 8, 21, 19, 47),
     0.0,
     1.0},
    {"Dallas 2024",
     {32.7767, -96.7970, 130.0},
     ZonedDateTime::utc(2024, 3, 1),
     EclipseKind::Total,
     ZonedDateTime::utc(2024, 4, 8, 17, 23),
     ZonedDateTime::utc(2024, 4, 8, 18, 40, 40),
     ZonedDateTime::utc(2024, 4, 8, 18, 44, 30),
     ZonedDateTime::utc(2024, 4, 8, 20, 2),
     0.0,
     1.0},
    {"New York 2024",
     {40.7128, -74.0060, 10.0},
     ZonedDateTime::utc(2024, 3, 1),
     EclipseKind::Partial,
     ZonedDateTime::utc(2024, 4, 8, 18, 10),
     ZonedDateTime::utc(2024, 4, 8),  // no central phase
     ZonedDateTime::utc(2024, 4, 8),
     ZonedDateTime::utc(2024, 4, 8, 20, 36),
     0.90,
     1.0},
    // Royal Observatory Greenwich, for London.
    {"London 2015",
     {51.4769, -0.0005, 45.0},
     ZonedDateTime::utc(2015, 3, 1),
     EclipseKind::Partial,
     ZonedDateTime::utc(2015, 3, 20, 8, 25),
     ZonedDateTime::utc(2015, 3, 20),
     ZonedDateTime::utc(2015, 3, 20),
     ZonedDateTime::utc(2015, 3, 20, 10, 41),
     0.87,
     1.0},
    // Royal Observatory Greenwich: 10:08 to 12:22 BST, in whole minutes; the
    // search and the table both put the start at 09:09:00-09:09:05 UT.
    {"Greenwich 2021",
     {51.4769, -0.0005, 45.0},
     ZonedDateTime::utc(2021, 6, 1),
     EclipseKind::Partial,
     ZonedDateTime::utc(2021, 6, 10, 9, 8),
     ZonedDateTime::utc(2021, 6, 10),
     ZonedDateTime::utc(2021, 6, 10),
     ZonedDateTime::utc(2021, 6, 10, 11, 22),
     0.31,
     1.5},
    // National Astronomical Observatory of Japan, for Tokyo: 06:19:07,
    // 07:32:04, 07:37:08 and 09:02:44 JST on 2012-05-21.
    {"Tokyo 2012",
     {35.6581, 139.7414, 25.0},
     ZonedDateTime::utc(2012, 5, 1),
     EclipseKind::Annular,
     ZonedDateTime::utc(2012, 5, 20, 21, 19, 7),
     ZonedDateTime::utc(2012, 5, 20, 22, 32, 4),
     ZonedDateTime::utc(2012, 5, 20, 22, 37, 8),
     ZonedDateTime::utc(2012, 5, 21, 0, 2, 44),
     0.94,
     0.25},
};

TEST(LocalSolarEclipse, SearchedContactsMatchPublishedOnes) {
  for (const LocalCase& c : kLocalCases) {
    SCOPED_TRACE(c.place);
    const LocalSolarEclipseInfo e = searchLocalSolarEclipse(toAstroTime(c.searchFrom), c.observer);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_NEAR(minutesFrom(e.partialBegin.time, c.first), 0.0, 2.0);
    EXPECT_NEAR(minutesFrom(e.partialEnd.time, c.fourth), 0.0, 2.0);
    EXPECT_GT(e.peak.altitude, 0.0);
    EXPECT_LT(e.partialBegin.time.ut(), e.peak.time.ut());
    EXPECT_LT(e.peak.time.ut(), e.partialEnd.time.ut());
    if (c.kind == EclipseKind::Partial) {
      EXPECT_FALSE(e.totalBegin);
      EXPECT_FALSE(e.totalEnd);
      EXPECT_LE(e.obscuration, 0.9999);
      continue;
    }
    ASSERT_TRUE(e.totalBegin && e.totalEnd);
    EXPECT_NEAR(minutesFrom(e.totalBegin->time, c.second), 0.0, 1.0);
    EXPECT_NEAR(minutesFrom(e.totalEnd->time, c.third), 0.0, 1.0);
    if (c.kind == EclipseKind::Total) {
      EXPECT_EQ(e.obscuration, 1.0);
    } else {
      EXPECT_NEAR(e.obscuration, c.magnitude * c.magnitude, 0.1);
    }
  }
}

TEST(LocalSolarEclipse, ElementTableAgreesWithPublishedContacts) {
  for (const LocalCase& c : kLocalCases) {
    SCOPED_TRACE(c.place);
    const std::optional<LocalSolarEclipseSummary> s =
        elementLocalEclipseSummary(c.first, c.observer);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, c.kind);
    EXPECT_TRUE(s->visibleHere);
    EXPECT_NEAR(minutesFrom(s->firstContact.time, c.first), 0.0, c.minutes);
    EXPECT_NEAR(minutesFrom(s->fourthContact.time, c.fourth), 0.0, c.minutes);
    EXPECT_LT(s->firstContact.time.millisecondsSinceEpoch(), s->greatest.time.millisecondsSinceEpoch());
    EXPECT_LT(s->greatest.time.millisecondsSinceEpoch(), s->fourthContact.time.millisecondsSinceEpoch());
    if (c.kind == EclipseKind::Partial) {
      EXPECT_FALSE(s->secondContact || s->thirdContact || s->centralDepth);
      EXPECT_NEAR(s->magnitude, c.magnitude, 0.05);
      EXPECT_GT(s->obscuration, 0.0);
      EXPECT_LT(s->obscuration, s->magnitude);
      continue;
    }
    ASSERT_TRUE(s->secondContact && s->thirdContact && s->centralDepth);
    EXPECT_NEAR(minutesFrom(s->secondContact->time, c.second), 0.0, 0.5);
    EXPECT_NEAR(minutesFrom(s->thirdContact->time, c.third), 0.0, 0.5);
    if (c.kind == EclipseKind::Total) {
      EXPECT_EQ(s->obscuration, 1.0);
      EXPECT_GT(s->magnitude, 1.0);
    } else {
      EXPECT_NEAR(s->magnitude, c.magnitude, 0.05);
      EXPECT_DOUBLE_EQ(s->obscuration, s->magnitude * s->magnitude);
    }
  }
}

TEST(LocalSolarEclipse, AnnularPathAndItsEdge) {
  // Albuquerque lies in the 2023-10-14 annular path; Denver outside it.
  const Observer albuquerque{35.0844, -106.6504, 1600.0};
  const std::optional<LocalSolarEclipseSummary> inside =
      elementLocalEclipseSummary(ZonedDateTime::utc(2023, 10, 14, 16), albuquerque);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->kind, EclipseKind::Annular);
  EXPECT_DOUBLE_EQ(inside->obscuration, inside->magnitude * inside->magnitude);
  ASSERT_TRUE(inside->centralDepth);
  EXPECT_GT(*inside->centralDepth, 0.0);
  EXPECT_LE(*inside->centralDepth, 1.0);

  const std::optional<LocalSolarEclipseSummary> outside =
      elementLocalEclipseSummary(ZonedDateTime::utc(2023, 10, 14, 16), {39.7392, -104.9903, 1600.0});
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->kind, EclipseKind::Partial);
  EXPECT_FALSE(outside->centralDepth);

  const LocalSolarEclipseInfo searched =
      searchLocalSolarEclipse(toAstroTime(ZonedDateTime::utc(2023, 10, 1)), albuquerque);
  EXPECT_EQ(searched.kind, EclipseKind::Annular);
  EXPECT_LE(searched.obscuration, 0.9999);
  const ShadowInfo peakShadow = localMoonShadow(searched.peak.time, albuquerque);
  const std::optional<double> depth = centralPathDepth(peakShadow);
  ASSERT_TRUE(depth);
  EXPECT_NEAR(*depth, *inside->centralDepth, 0.1);
  EXPECT_NEAR(localEclipseMagnitude(peakShadow, EclipseKind::Annular), inside->magnitude, 0.01);
  EXPECT_EQ(localEclipseMagnitude(localMoonShadow(searched.partialBegin.time, albuquerque), EclipseKind::Partial),
            0.0);
}

TEST(LocalSolarEclipse, PlacesOnTheShadowEdgesGetContactsInOrder) {
  // Places a hair inside the 2024-04-08 penumbra or path of totality: refining
  // one contact there steps to where the shadow's track misses the observer.
  struct Edge {
    double latitude, longitude;
    bool central;
  };
  const Edge edges[] = {{33.538, -177.0, false}, {-39.291, -156.0, false}, {17.741, -48.0, false},
                        {34.8308, -95.0, true},  {40.01101, -87.0, true}};
  const auto ms = [](const EclipseContact& c) { return c.time.millisecondsSinceEpoch(); };
  for (const Edge& e : edges) {
    SCOPED_TRACE(std::to_string(e.latitude) + " " + std::to_string(e.longitude));
    const std::optional<LocalSolarEclipseSummary> s =
        elementLocalEclipseSummary(ZonedDateTime::utc(2024, 4, 8, 18), {e.latitude, e.longitude, 0.0});
    ASSERT_TRUE(s);
    EXPECT_LE(ms(s->firstContact), ms(s->greatest));
    EXPECT_LE(ms(s->greatest), ms(s->fourthContact));
    EXPECT_LT(ms(s->fourthContact) - ms(s->firstContact), 4 * 3600000);
    EXPECT_TRUE(std::isfinite(s->firstContact.altitude) && std::isfinite(s->fourthContact.altitude));
    ASSERT_EQ(s->secondContact.has_value(), e.central);
    if (!e.central) continue;
    // On the edge of the path totality lasts a moment around the maximum.
    EXPECT_LE(ms(*s->secondContact), ms(s->greatest));
    EXPECT_LE(ms(s->greatest), ms(*s->thirdContact));
    EXPECT_LT(ms(*s->thirdContact) - ms(*s->secondContact), 60000);
    EXPECT_TRUE(std::isfinite(s->secondContact->altitude) && std::isfinite(s->thirdContact->altitude));
  }
}

TEST(LocalSolarEclipse, RowMatchingAndSunBelowHorizon) {
  // Row of 2024-04-08: Julian day TT of greatest eclipse.
  const std::optional<std::size_t> row = nearestElementRow(2460409.263);
  ASSERT_TRUE(row);
  const double jd = solarEclipseElements()[*row];
  EXPECT_EQ(nearestElementRow(jd + 0.59999), row);
  EXPECT_EQ(nearestElementRow(jd - 0.59999), row);
  EXPECT_FALSE(nearestElementRow(jd + 0.60001));
  EXPECT_FALSE(nearestElementRow(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(elementLocalEclipseSummary(ZonedDateTime::utc(1901, 5, 16), {0, 0, 0}));
  EXPECT_FALSE(elementLocalEclipseSummary(ZonedDateTime::utc(2200, 10, 11), {0, 0, 0}));
  // The south pole lies far outside the 2024-04-08 penumbra.
  EXPECT_FALSE(elementLocalEclipseSummary(ZonedDateTime::utc(2024, 4, 8, 18), {-89.9, 0.0, 0.0}));
  // West of Hawaii the partial phase begins before sunrise; the Sun is up later.
  const std::optional<LocalSolarEclipseSummary> pacific =
      elementLocalEclipseSummary(ZonedDateTime::utc(2024, 4, 8, 18), {19.0, -170.0, 0.0});
  ASSERT_TRUE(pacific);
  EXPECT_LT(pacific->firstContact.altitude, 0.0);
  EXPECT_GT(pacific->fourthContact.altitude, 0.0);
  EXPECT_TRUE(pacific->visibleHere);
  // Paris is inside the shadow's cone but on the night side: an eclipse with the Sun down throughout.
  const std::optional<LocalSolarEclipseSummary> paris =
      elementLocalEclipseSummary(ZonedDateTime::utc(2024, 4, 8, 18), {48.85, 2.35, 35.0});
  ASSERT_TRUE(paris);
  EXPECT_LT(paris->firstContact.altitude, 0.0);
  EXPECT_LT(paris->fourthContact.altitude, 0.0);
  EXPECT_FALSE(paris->visibleHere);
}

TEST(LocalSolarEclipse, SearchSkipsEclipsesWithTheSunDown) {
  // Sydney saw the 2023-04-20 hybrid as a partial eclipse at midday.
  const Observer sydney{-33.8688, 151.2093, 0.0};
  const LocalSolarEclipseInfo e = searchLocalSolarEclipse(toAstroTime(ZonedDateTime::utc(2023, 4, 1)), sydney);
  expectUtcDate(e.peak.time, {2023, 4, 20});
  EXPECT_EQ(e.kind, EclipseKind::Partial);
  EXPECT_GT(e.peak.altitude, 30.0);
  // Paris lies in the cone of 2024-04-08 only after sunset: the search passes
  // over it to the morning eclipse of 2025-03-29.
  const LocalSolarEclipseInfo paris =
      searchLocalSolarEclipse(toAstroTime(ZonedDateTime::utc(2024, 3, 1)), {48.85, 2.35, 35.0});
  expectUtcDate(paris.peak.time, {2025, 3, 29});
  EXPECT_GT(paris.peak.altitude, 0.0);
}

TEST(LocalSolarEclipse, SearchKeepsAnEclipseThatEndsAfterSunrise) {
  // Boston saw the 2025-03-29 eclipse only as the Sun rose: its first contact
  // came with the Sun 12.4 degrees below the horizon, the greatest eclipse
  // before sunrise too. Published (Time and Date): the end at 11:07 UTC with
  // the Sun 6 degrees up.
  const Observer boston{42.3601, -71.0589, 0.0};
  const LocalSolarEclipseInfo e = searchLocalSolarEclipse(toAstroTime(ZonedDateTime::utc(2025, 3, 1)), boston);
  expectUtcDate(e.peak.time, {2025, 3, 29});
  EXPECT_EQ(e.kind, EclipseKind::Partial);
  EXPECT_NEAR(e.partialBegin.altitude, -12.4, 0.2);
  EXPECT_LT(e.peak.altitude, 0.0);
  EXPECT_NEAR(minutesFrom(e.partialEnd.time, ZonedDateTime::utc(2025, 3, 29, 11, 7)), 0.0, 1.0);
  EXPECT_NEAR(e.partialEnd.altitude, 6.1, 0.2);
}

TEST(LocalSolarEclipse, ElementTableGivesASunriseEclipseOnItsDay) {
  // Boston 2025-03-29 from the element table: greatest eclipse (10:48 TT)
  // came before the row's t0 hour (11h). Published end 11:07 UTC; the rest
  // happened below the horizon, so the search stands in for publication.
  const Observer boston{42.3601, -71.0589, 0.0};
  const LocalSolarEclipseInfo searched =
      searchLocalSolarEclipse(toAstroTime(ZonedDateTime::utc(2025, 3, 1)), boston);
  const std::optional<LocalSolarEclipseSummary> s =
      elementLocalEclipseSummary(ZonedDateTime::utc(2025, 3, 29, 11), boston);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->kind, EclipseKind::Partial);
  EXPECT_TRUE(s->visibleHere);
  EXPECT_NEAR(minutesFrom(s->fourthContact.time, ZonedDateTime::utc(2025, 3, 29, 11, 7)), 0.0, 1.0);
  EXPECT_NEAR(minutesFrom(searched.partialBegin.time, s->firstContact.time), 0.0, 1.0);
  EXPECT_NEAR(minutesFrom(searched.peak.time, s->greatest.time), 0.0, 1.0);
  // The table gives the Sun's geometric altitude, the search the refracted one.
  for (const EclipseContact& contact : {s->firstContact, s->greatest, s->fourthContact}) {
    SCOPED_TRACE(contact.time.toIso8601String());
    const double geometric =
        horizontalCoordinatesAt(Body::Sun, toAstroTime(contact.time), boston, Refraction::None).altitude;
    EXPECT_NEAR(contact.altitude, geometric, 0.05);
  }
  EXPECT_LT(s->firstContact.altitude, -12.0);
  EXPECT_GT(s->fourthContact.altitude, 5.0);
}

TEST(LocalSolarEclipse, EveryElementRowPutsLocalMaximaNearItsGreatestEclipse) {
  // Wherever a row's eclipse is seen (a 20-degree grid, Sun up at the
  // maximum), the local maximum lies between the contacts and within the four
  // hours either side of greatest eclipse that the elements cover: whether
  // greatest eclipse comes before or after the row's t0 hour, and whatever
  // the UT date of the contacts.
  const std::vector<double>& table = solarEclipseElements();
  const std::int64_t spanMs = 4 * 3600000;
  int rowsSeen = 0;
  int seenRowsBeforeT0 = 0;
  int faultyRows = 0;
  std::string faults;
  for (std::size_t row = 0; row < table.size(); row += kEclipseElementColumns) {
    const double greatestTt = table[row];
    const auto greatestTtMs = static_cast<std::int64_t>(std::llround((greatestTt - 2440587.5) * 86400000.0));
    const double deltaT = elementDeltaTSeconds(ZonedDateTime::fromMillisecondsSinceEpoch(greatestTtMs));
    const std::int64_t greatestUtMs = greatestTtMs - std::llround(deltaT * 1000.0);
    bool seen = false;
    std::string rowFault;
    for (double latitude = -80.0; latitude <= 80.0; latitude += 20.0) {
      for (double longitude = -180.0; longitude < 180.0; longitude += 20.0) {
        const std::optional<ElementCircumstances> c =
            elementLocalCircumstances(table, row, latitude, longitude, deltaT, 0.0);
        if (!c || !(c->maximumAltitude > 0.0)) continue;
        seen = true;
        const std::int64_t maximumMs = c->maximum.millisecondsSinceEpoch();
        const bool inSpan = std::llabs(maximumMs - greatestUtMs) < spanMs;
        const bool ordered = c->firstContact.millisecondsSinceEpoch() <= maximumMs &&
                             maximumMs <= c->fourthContact.millisecondsSinceEpoch();
        if ((!inSpan || !ordered) && rowFault.empty()) {
          rowFault = " " + std::to_string(row / kEclipseElementColumns) + " (maximum " +
                     c->maximum.toIso8601String() + " at " + std::to_string(latitude) + "," +
                     std::to_string(longitude) + ")";
        }
      }
    }
    if (!seen) continue;
    ++rowsSeen;
    const double hourTt = std::fmod(greatestTt + 0.5, 1.0) * 24.0;
    const double t0 = table[row + 1];
    if (hourTt < t0 || hourTt - t0 > 12.0) ++seenRowsBeforeT0;
    if (!rowFault.empty() && ++faultyRows <= 5) faults += rowFault;
  }
  EXPECT_EQ(faultyRows, 0) << "first rows:" << faults;
  // The grid misses only a few grazing partial eclipses near the poles; it
  // covers rows on both sides of t0, among them those whose t0 is 0h after a
  // greatest eclipse late on the day before.
  EXPECT_GE(rowsSeen, 675);
  EXPECT_GT(seenRowsBeforeT0, 300);
}

// The observer's geocentric constants: at height 0 only the flattening acts;
// a height adds h / 6378140 of sin φ and cos φ.
TEST(BesselianObserver, GeocentricConstantsAtAndAboveSeaLevel) {
  for (const double latitude : {-60.0, 0.0, 35.0, 89.0}) {
    BesselianCircumstancesState state;
    setObserverConstants(state, latitude, 10.0, 0.0);
    const double u = std::atan(0.99664719 * std::tan(latitude * base::kDegreesToRadians));
    EXPECT_DOUBLE_EQ(state.rhoSinPhi, 0.99664719 * std::sin(u)) << latitude;
    EXPECT_DOUBLE_EQ(state.rhoCosPhi, std::cos(u)) << latitude;
    EXPECT_DOUBLE_EQ(state.westLongitude, -10.0 * base::kDegreesToRadians);
    BesselianCircumstancesState high;
    setObserverConstants(high, latitude, 10.0, 6378.14);
    EXPECT_NEAR(high.rhoSinPhi - state.rhoSinPhi, 0.001 * std::sin(latitude * base::kDegreesToRadians), 1e-15);
    EXPECT_NEAR(high.rhoCosPhi - state.rhoCosPhi, 0.001 * std::cos(latitude * base::kDegreesToRadians), 1e-15);
  }
}

TEST(AboveHorizonDuring, SamplesBothEnds) {
  const Observer zurich{47.37, 8.54, 400.0};
  const ZonedDateTime noon = ZonedDateTime::utc(2024, 6, 21, 11, 30);
  const ZonedDateTime midnight = ZonedDateTime::utc(2024, 6, 21, 23, 30);
  EXPECT_TRUE(sunUpDuring(noon, noon, zurich));
  EXPECT_FALSE(sunUpDuring(midnight, midnight, zurich));
  EXPECT_TRUE(sunUpDuring(ZonedDateTime::utc(2024, 6, 21, 0), midnight, zurich));
  int calls = 0;
  EXPECT_FALSE(aboveHorizonDuring(noon, noon, zurich, [&calls](const AstroTime&, const Observer&) {
    ++calls;
    return -1.0;
  }));
  EXPECT_EQ(calls, 25);
}

}  // namespace
}  // namespace orvane::astro
