#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/local_eclipse.h"
#include "astronomy/engine/erfa_reference.h"
#include "base/angle_math.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseKind;
using astro::Observer;
using base::ZonedDateTime;

std::int64_t ms(const ZonedDateTime& t) { return t.millisecondsSinceEpoch(); }
double secondsBetween(const ZonedDateTime& a, const ZonedDateTime& b) {
  return static_cast<double>(ms(a) - ms(b)) / 1000.0;
}

planning::EclipseEntry lunarEntryNear(const ZonedDateTime& from) {
  const astro::LunarEclipseInfo e = astro::searchLunarEclipse(astro::toAstroTime(from));
  return {EclipseFamily::lunar, e.kind, e.obscuration, astro::astroTimeToEpochMillis(e.peak)};
}

planning::EclipseEntry solarEntryNear(const ZonedDateTime& from) {
  const astro::GlobalSolarEclipseInfo e = astro::searchGlobalSolarEclipse(astro::toAstroTime(from));
  return {EclipseFamily::solar, e.kind, e.obscuration, astro::astroTimeToEpochMillis(e.peak)};
}

const Observer kNewYork = eclipseObserverAt(40.7128, -74.0060);
const Observer kDallas = eclipseObserverAt(32.7767, -96.7970);
const Observer kDelhi = eclipseObserverAt(28.6139, 77.2090);
const Observer kSydney = eclipseObserverAt(-33.8688, 151.2093);
const Observer kSouthPole = eclipseObserverAt(-89.9, 0.0);

// Total lunar eclipse of 2025-03-14, from F. Espenak's NASA Eclipse Web Site
// page "Total Lunar Eclipse of 2025 Mar 14" (contacts in UT, magnitudes).
TEST(LunarLocalCircumstances, PublishedTotalEclipseOf2025) {
  const planning::EclipseEntry entry = lunarEntryNear(ZonedDateTime::utc(2025, 3, 1));
  ASSERT_EQ(entry.kind, EclipseKind::Total);
  const ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  const LunarLocalCircumstances c =
      lunarLocalCircumstances(peak, entry.kind, kNewYork, entry.obscuration, lunarSemiDurations(peak));
  const auto near = [](const ZonedDateTime& t, int h, int m, int s) {
    EXPECT_NEAR(secondsBetween(t, ZonedDateTime::utc(2025, 3, 14, h, m, s)), 0.0, 60.0);
  };
  near(c.penumbralBegin.time, 3, 57, 28);
  ASSERT_TRUE(c.partialBegin && c.totalBegin && c.totalEnd && c.partialEnd);
  near(c.partialBegin->time, 5, 9, 40);
  near(c.totalBegin->time, 6, 26, 6);
  near(c.greatest.time, 6, 58, 43);
  near(c.totalEnd->time, 7, 31, 26);
  near(c.partialEnd->time, 8, 47, 52);
  near(c.penumbralEnd.time, 10, 0, 0);
  EXPECT_NEAR(c.umbralMagnitude, 1.178, 0.01);
  EXPECT_NEAR(c.penumbralMagnitude, 2.261, 0.01);
  EXPECT_EQ(c.obscuration, 1.0);
  // New York sees it in the small hours, Delhi at midday with the Moon down.
  EXPECT_TRUE(c.visibleHere);
  EXPECT_GT(c.greatest.altitude, 0.0);
  EXPECT_FALSE(lunarLocalCircumstances(peak, entry.kind, kDelhi, 1.0, lunarSemiDurations(peak)).visibleHere);
}

TEST(LunarLocalCircumstances, ContactsFollowTheKind) {
  const ZonedDateTime peak = ZonedDateTime::utc(2024, 3, 25, 7, 13);
  const LunarSemiDurations semi{120.0, 60.0, 20.0};
  struct Case {
    EclipseKind kind;
    bool partial, total;
  };
  for (const Case& k : {Case{EclipseKind::Penumbral, false, false}, Case{EclipseKind::Partial, true, false},
                        Case{EclipseKind::Total, true, true}}) {
    const LunarLocalCircumstances c = lunarLocalCircumstances(peak, k.kind, kNewYork, 0.5, semi);
    EXPECT_EQ(c.partialBegin.has_value(), k.partial);
    EXPECT_EQ(c.partialEnd.has_value(), k.partial);
    EXPECT_EQ(c.totalBegin.has_value(), k.total);
    EXPECT_EQ(c.totalEnd.has_value(), k.total);
    EXPECT_EQ(ms(c.greatest.time), ms(peak));
    EXPECT_EQ(ms(peak) - ms(c.penumbralBegin.time), 120 * 60000);
    EXPECT_EQ(ms(c.penumbralEnd.time) - ms(peak), 120 * 60000);
    if (k.partial) EXPECT_EQ(ms(c.partialEnd->time) - ms(c.partialBegin->time), 120 * 60000);
    if (k.total) EXPECT_EQ(ms(c.totalEnd->time) - ms(c.totalBegin->time), 40 * 60000);
  }
}

// Along the equator some longitude sees the Moon rise after the umbral phase
// but before the penumbral one ends: the partial eclipse is then not visible
// there, though its penumbral phase is, and a penumbral eclipse of the same
// times would be.
TEST(LunarLocalCircumstances, APartialEclipseIsJudgedOverItsUmbralPhaseOnly) {
  const planning::EclipseEntry entry = lunarEntryNear(ZonedDateTime::utc(2024, 9, 1));
  ASSERT_EQ(entry.kind, EclipseKind::Partial);
  const ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  const LunarSemiDurations semi = lunarSemiDurations(peak);
  int found = 0;
  for (double longitude = -180.0; longitude < 180.0; longitude += 2.0) {
    const Observer place = eclipseObserverAt(0.0, longitude);
    const LunarLocalCircumstances c = lunarLocalCircumstances(peak, entry.kind, place, entry.obscuration, semi);
    const bool penumbralUp = astro::moonUpDuring(c.penumbralBegin.time, c.penumbralEnd.time, place);
    const bool umbralUp = astro::moonUpDuring(c.partialBegin->time, c.partialEnd->time, place);
    EXPECT_EQ(c.visibleHere, umbralUp);
    if (penumbralUp && !umbralUp) {
      ++found;
      EXPECT_FALSE(c.visibleHere);
      EXPECT_TRUE(lunarLocalCircumstances(peak, EclipseKind::Penumbral, place, 0.0, semi).visibleHere);
    }
  }
  EXPECT_GT(found, 0);
}

TEST(LocalSolarEclipseSummary, FromTheElementTable) {
  const planning::EclipseEntry entry = solarEntryNear(ZonedDateTime::utc(2024, 3, 1));
  const ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  const LocalSolarEclipseSummary dallas = localSolarEclipseSummary(peak, kDallas);
  EXPECT_EQ(dallas.kind, EclipseKind::Total);
  ASSERT_TRUE(dallas.secondContact && dallas.thirdContact && dallas.centralDepth);
  EXPECT_GT(*dallas.centralDepth, 0.5);
  EXPECT_TRUE(dallas.visibleHere);
  // A total eclipse seen from outside its path has no inner contacts.
  const LocalSolarEclipseSummary newYork = localSolarEclipseSummary(peak, kNewYork);
  EXPECT_EQ(newYork.kind, EclipseKind::Partial);
  EXPECT_FALSE(newYork.secondContact || newYork.thirdContact || newYork.centralDepth);
  EXPECT_GT(newYork.obscuration, 0.85);
  EXPECT_TRUE(newYork.visibleHere);
}

TEST(LocalSolarEclipseSummary, AnEclipseMissingThePlaceIsNotSeen) {
  const planning::EclipseEntry entry = solarEntryNear(ZonedDateTime::utc(2024, 3, 1));
  const ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  ASSERT_FALSE(astro::elementLocalEclipseSummary(peak, kSouthPole));
  const LocalSolarEclipseSummary s = localSolarEclipseSummary(peak, kSouthPole);
  EXPECT_EQ(s.obscuration, 0.0);
  EXPECT_EQ(s.magnitude, 0.0);
  EXPECT_FALSE(s.centralDepth || s.secondContact || s.thirdContact);
  EXPECT_FALSE(s.visibleHere);
  EXPECT_EQ(ms(s.greatest.time), ms(peak));
  EXPECT_EQ(ms(peak) - ms(s.firstContact.time), 90 * 60000);
  EXPECT_EQ(ms(s.fourthContact.time) - ms(peak), 90 * 60000);
  EXPECT_NEAR(s.greatest.altitude, astro::apparentSunAltitude(astro::toAstroTime(peak), kSouthPole), 1e-9);
}

// On the night side the observer's projection on the fundamental plane can
// fall inside the penumbra: the elements then give a formal eclipse with the
// Sun below the horizon throughout, which is not visible here.
TEST(LocalSolarEclipseSummary, AFormalEclipseOnTheNightSideIsNotVisible) {
  const ZonedDateTime peak = planning::eclipsePeakUtc(solarEntryNear(ZonedDateTime::utc(2024, 3, 1)));
  const LocalSolarEclipseSummary s = localSolarEclipseSummary(peak, kSydney);
  EXPECT_LT(s.firstContact.altitude, 0.0);
  EXPECT_LT(s.greatest.altitude, 0.0);
  EXPECT_LT(s.fourthContact.altitude, 0.0);
  EXPECT_FALSE(s.visibleHere);
}

// 1900-05-28 lies before the element table: the local search answers. Total
// at Wadesboro, North Carolina (path of totality, NASA Five Millennium Canon).
TEST(LocalSolarEclipseSummary, BeforeTheTableTheSearchAnswers) {
  const Observer wadesboro = eclipseObserverAt(34.9682, -80.0767);
  const ZonedDateTime peak = ZonedDateTime::utc(1900, 5, 28, 14, 53);
  ASSERT_FALSE(astro::elementLocalEclipseSummary(peak, wadesboro));
  const LocalSolarEclipseSummary s = localSolarEclipseSummary(peak, wadesboro);
  EXPECT_EQ(s.kind, EclipseKind::Total);
  ASSERT_TRUE(s.secondContact && s.thirdContact && s.centralDepth);
  EXPECT_GT(s.magnitude, 1.0);
  EXPECT_EQ(s.obscuration, 1.0);
  EXPECT_TRUE(s.visibleHere);
  // Greatest eclipse there came in the morning, about 13:50 UT.
  EXPECT_NEAR(secondsBetween(s.greatest.time, ZonedDateTime::utc(1900, 5, 28, 13, 50)), 0.0, 600.0);
}

TEST(EclipseLocalPeakTime, PlaceAndFallback) {
  const planning::EclipseEntry solar = solarEntryNear(ZonedDateTime::utc(2024, 3, 1));
  EXPECT_EQ(ms(eclipseLocalPeakTime(solar, std::nullopt)), solar.peakMs);
  const ZonedDateTime dallas = eclipseLocalPeakTime(solar, kDallas);
  EXPECT_NEAR(secondsBetween(dallas, ZonedDateTime::utc(2024, 4, 8, 18, 42, 35)), 0.0, 60.0);
  // Not seen from the South Pole: the catalogue peak.
  EXPECT_EQ(ms(eclipseLocalPeakTime(solar, kSouthPole)), solar.peakMs);
  const planning::EclipseEntry lunar = lunarEntryNear(ZonedDateTime::utc(2025, 3, 1));
  EXPECT_NEAR(static_cast<double>(ms(eclipseLocalPeakTime(lunar, kDelhi)) - lunar.peakMs), 0.0, 1.0);
}

TEST(EclipseRowSummary, FiguresPerFamilyAndTheCache) {
  const planning::EclipseEntry solar = solarEntryNear(ZonedDateTime::utc(2024, 3, 1));
  const planning::EclipseEntry lunar = lunarEntryNear(ZonedDateTime::utc(2025, 3, 1));
  EclipseRowSummaryCache cache;
  const EclipseRowSummary& s = cache.eclipseRowSummary(solar, kDallas);
  EXPECT_TRUE(s.centralDepth);
  EXPECT_FALSE(s.penumbralMagnitude);
  EXPECT_GT(s.magnitude, 1.0);
  EXPECT_EQ(s.obscuration, 1.0);
  EXPECT_TRUE(s.visibleHere);
  const EclipseRowSummary& l = cache.eclipseRowSummary(lunar, kDallas);
  EXPECT_FALSE(l.centralDepth);
  ASSERT_TRUE(l.penumbralMagnitude);
  EXPECT_NEAR(l.magnitude, 1.178, 0.01);
  EXPECT_NEAR(*l.penumbralMagnitude, 2.261, 0.01);
  EXPECT_EQ(cache.size(), 2u);
  // A hit is the stored summary, even asked for another place.
  EXPECT_EQ(&cache.eclipseRowSummary(solar, kSydney), &s);
  cache.clear();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_FALSE(cache.eclipseRowSummary(solar, kSydney).visibleHere);
}

TEST(SelectedEclipseCircumstances, FillsTheFamilysField) {
  const SelectedEclipseCircumstances solar =
      computeSelectedCircumstances(solarEntryNear(ZonedDateTime::utc(2024, 3, 1)), kDallas);
  EXPECT_FALSE(solar.failed);
  EXPECT_TRUE(solar.solar);
  EXPECT_FALSE(solar.lunar);
  const SelectedEclipseCircumstances lunar =
      computeSelectedCircumstances(lunarEntryNear(ZonedDateTime::utc(2025, 3, 1)), kDallas);
  EXPECT_FALSE(lunar.failed);
  EXPECT_FALSE(lunar.solar);
  EXPECT_TRUE(lunar.lunar);
}

// Independent check: the contacts and greatest eclipse from the Sun and the
// Moon of ERFA (EPV00 and Moon98): a contact is where the topocentric
// separation equals the sum (C1, C4) or the difference (C2, C3) of the discs'
// radii; greatest eclipse is where the separation is least. The Sun is the
// apparent one; the Moon is geometric, back-dated by its light time in the
// geocentric frame, since the Zuzur and the Moon share the annual motion that
// aberration comes from.
// The Moon's radius of the published elements: k = 0.2725076 Zuzur radii for
// the outer contacts, 0.272281 (the mean of the valleys on the limb) for the
// inner ones.
constexpr double kMoonOuterRadiusKm = 0.2725076 * 6378.1366;
constexpr double kMoonInnerRadiusKm = 0.272281 * 6378.1366;
constexpr double kSunRadiusKm = 695700.0;
constexpr double kAuKm = 149597870.7;
constexpr double kJ2000 = 2451545.0;
constexpr double kLightKmPerDay = 299792.458 * 86400.0;

struct ErfaDiscs {
  double separation;  // degrees
  double sunRadius;
  double moonRadius;
};

astro::testing::Vec3 topocentricOfDate(const astro::testing::Vec3& gcrs, double tt, double ut,
                                       const Observer& observer) {
  double rnpb[3][3];
  eraPnm06a(kJ2000, tt, rnpb);
  double in[3] = {gcrs[0], gcrs[1], gcrs[2]};
  double ofDate[3];
  eraRxp(rnpb, in, ofDate);
  const double gast = eraGst06a(kJ2000, ut, kJ2000, tt);
  double site[3];
  eraGd2gce(6378136.6, 1.0 / 298.25642, observer.longitude * ERFA_DD2R, observer.latitude * ERFA_DD2R,
            observer.height, site);
  const double c = std::cos(gast), s = std::sin(gast), au = kAuKm * 1000.0;
  return {ofDate[0] - (site[0] * c - site[1] * s) / au, ofDate[1] - (site[0] * s + site[1] * c) / au,
          ofDate[2] - site[2] / au};
}

double lengthOf(const astro::testing::Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

ErfaDiscs erfaDiscs(const ZonedDateTime& time, const Observer& observer, double moonRadiusKm) {
  const double ut = static_cast<double>(ms(time) - 946728000000LL) / 86400000.0;
  const double tt = astro::terrestrialTime(ut);
  const double lightDays = lengthOf(astro::testing::erfaGeometricMoon(tt)) * kAuKm / kLightKmPerDay;
  const astro::testing::Vec3 moon =
      topocentricOfDate(astro::testing::erfaGeometricMoon(tt - lightDays), tt, ut, observer);
  const astro::testing::Vec3 sun =
      topocentricOfDate(astro::testing::erfaApparentGeocentric(astro::Body::Sun, tt), tt, ut, observer);
  return {astro::testing::separationArcsec(sun, moon) / 3600.0,
          std::asin(kSunRadiusKm / (lengthOf(sun) * kAuKm)) * base::kRadiansToDegrees,
          std::asin(moonRadiusKm / (lengthOf(moon) * kAuKm)) * base::kRadiansToDegrees};
}

ZonedDateTime shiftedMs(const ZonedDateTime& t, std::int64_t d) {
  return ZonedDateTime::fromMillisecondsSinceEpoch(ms(t) + d);
}

// The root of f within windowMs of guess, to 10 ms.
ZonedDateTime erfaRoot(const ZonedDateTime& guess, std::int64_t windowMs,
                       const std::function<double(const ZonedDateTime&)>& f) {
  std::int64_t lo = -windowMs, hi = windowMs;
  const double flo = f(shiftedMs(guess, lo));
  EXPECT_LT(flo * f(shiftedMs(guess, hi)), 0.0) << "no contact near the engine's";
  while (hi - lo > 10) {
    const std::int64_t mid = (lo + hi) / 2;
    if ((f(shiftedMs(guess, mid)) < 0.0) == (flo < 0.0)) lo = mid; else hi = mid;
  }
  return shiftedMs(guess, lo);
}

ZonedDateTime erfaLeastSeparation(const ZonedDateTime& guess, const Observer& observer) {
  double lo = -600000.0, hi = 600000.0;
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  const auto sep = [&](double d) { return erfaDiscs(shiftedMs(guess, std::llround(d)), observer, kMoonOuterRadiusKm).separation; };
  while (hi - lo > 100.0) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (sep(a) < sep(b)) hi = b; else lo = a;
  }
  return shiftedMs(guess, std::llround((lo + hi) / 2.0));
}

TEST(LocalSolarEclipseSummary, ContactsAgreeWithErfaSunAndMoon) {
  struct Case {
    std::string place;
    Observer observer;
    ZonedDateTime peak;
  };
  const Case cases[] = {
      {"Dallas 2024 (total)", kDallas, ZonedDateTime::utc(2024, 4, 8, 18, 17)},
      {"New York 2024 (partial)", kNewYork, ZonedDateTime::utc(2024, 4, 8, 18, 17)},
      {"Tokyo 2012 (annular)", eclipseObserverAt(35.6581, 139.7414), ZonedDateTime::utc(2012, 5, 20, 23, 53)},
      {"Greenwich 2021 (partial)", eclipseObserverAt(51.4769, -0.0005), ZonedDateTime::utc(2021, 6, 10, 10, 42)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const LocalSolarEclipseSummary s = localSolarEclipseSummary(c.peak, c.observer);
    ASSERT_TRUE(s.visibleHere);
    const auto outer = [&](const ZonedDateTime& t) {
      const ErfaDiscs d = erfaDiscs(t, c.observer, kMoonOuterRadiusKm);
      return d.separation - (d.sunRadius + d.moonRadius);
    };
    const auto inner = [&](const ZonedDateTime& t) {
      const ErfaDiscs d = erfaDiscs(t, c.observer, kMoonInnerRadiusKm);
      return d.separation - std::fabs(d.sunRadius - d.moonRadius);
    };
    // Outer contacts are searched 10 minutes either side, inner ones 90 s,
    // less than half of any central phase here.
    constexpr std::int64_t kOuter = 600000, kInner = 90000;
    constexpr double kSeconds = 8.0;
    EXPECT_NEAR(secondsBetween(s.firstContact.time, erfaRoot(s.firstContact.time, kOuter, outer)), 0.0, kSeconds);
    EXPECT_NEAR(secondsBetween(s.fourthContact.time, erfaRoot(s.fourthContact.time, kOuter, outer)), 0.0, kSeconds);
    EXPECT_NEAR(secondsBetween(s.greatest.time, erfaLeastSeparation(s.greatest.time, c.observer)), 0.0, 10.0);
    if (s.secondContact) {
      EXPECT_NEAR(secondsBetween(s.secondContact->time, erfaRoot(s.secondContact->time, kInner, inner)), 0.0,
                  kSeconds);
      EXPECT_NEAR(secondsBetween(s.thirdContact->time, erfaRoot(s.thirdContact->time, kInner, inner)), 0.0,
                  kSeconds);
    }
  }
}

}  // namespace
}  // namespace orvane::planning
