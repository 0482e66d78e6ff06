/*
 * Checks the catalogue of Milky Way compositions, which are entries placed by local sidereal time
 * for one latitude and epoch. The tests cover how ids and epochs are formed, which kinds exist at
 * which latitude, and how the nearest entry to a sidereal time is found. The main test turns an
 * entry's sidereal time back into an instant and measures the arch there, so the catalogue is held
 * against a separate sample and not a list of fixed numbers. Two levels of reuse are tested as
 * well: the memo of the last catalogue and the map kept for places.
 */
#include "planning/milky_way/core/milky_way_composition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

const std::int64_t kEpoch = base::ZonedDateTime::utc(2025, 3, 21).millisecondsSinceEpoch();

int countKind(const std::vector<MilkyWayComposition>& catalogue, MwCompKind kind) {
  return static_cast<int>(std::count_if(catalogue.begin(), catalogue.end(),
                                        [kind](const MilkyWayComposition& e) { return e.kind == kind; }));
}

TEST(MilkyWayCompositionCatalogue, IdsNameKindAngleAndFlags) {
  // The third argument picks w or s and the fourth r or f. Vertical entries leave out the angle
  // and the direction, and rise and set leave out the flags too.
  EXPECT_EQ(compositionId(MwCompKind::arch, 30, false, true), "arch_30_s_r");
  EXPECT_EQ(compositionId(MwCompKind::tilted, 70, true, false), "tilted_70_w_f");
  EXPECT_EQ(compositionId(MwCompKind::vertical, 90, true, false), "vertical_w");
  EXPECT_EQ(compositionId(MwCompKind::vertical, 90, false, false), "vertical_s");
  EXPECT_EQ(compositionId(MwCompKind::mwcRise, 0, false, false), "mwc_rise");
  EXPECT_EQ(compositionId(MwCompKind::mwcSet, 0, false, false), "mwc_set");
}

TEST(MilkyWayCompositionCatalogue, TheEpochIsThe21stOfMarchOfTheNearestQuarterCentury) {
  struct Case {
    int referenceYear;
    int epochYear;
  };
  // The pairs sit on both sides of each switch: 2037 is 12 years from 2025 and 13 from 2050, while
  // 2038 is 13 and 12. In the same way 2012 falls to 2000 and 2013 to 2025.
  for (const Case c : {Case{2013, 2025}, Case{2026, 2025}, Case{2037, 2025}, Case{2038, 2050}, Case{2012, 2000}}) {
    EXPECT_EQ(compositionEpoch(base::ZonedDateTime::utc(c.referenceYear, 7, 4, 15).millisecondsSinceEpoch()),
              base::ZonedDateTime::utc(c.epochYear, 3, 21).millisecondsSinceEpoch())
        << c.referenceYear;
  }
}

TEST(MilkyWayCompositionCatalogue, EntriesAreUniqueSortedAndStandWhereTheyAreNamed) {
  const astro::Observer observer{32.0, 0.0, 0.0};
  const std::vector<MilkyWayComposition> catalogue = compositionCatalogue(kEpoch, observer.latitude);
  ASSERT_FALSE(catalogue.empty());
  std::set<std::string> ids;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const MilkyWayComposition& e = catalogue[i];
    EXPECT_TRUE(ids.insert(e.id).second) << e.id;
    EXPECT_EQ(e.id, compositionId(e.kind, e.angle, e.winter, e.reversed));
    EXPECT_GE(e.siderealTime, 0.0);
    EXPECT_LT(e.siderealTime, 24.0);
    if (i > 0) EXPECT_LE(catalogue[i - 1].siderealTime, e.siderealTime);
    // Only arch and tilted entries name an angle that can be measured again as the height of the
    // arch top.
    if (e.kind != MwCompKind::arch && e.kind != MwCompKind::tilted) continue;
    EXPECT_EQ(e.kind == MwCompKind::tilted, e.angle >= 60) << e.id;
    // At longitude 0 the named sidereal time recurs within a sidereal day of the epoch.
    const double hours = std::fmod(e.siderealTime - localSiderealTime(kEpoch, 0.0) + 48.0, 24.0) / 1.0027379093;
    // The hours above are the sidereal wait from the epoch to the entry, divided by the sidereal
    // rate to give clock hours: 6 sidereal hours become about 5.984. Adding 48 keeps the argument
    // of fmod positive for any two times between 0 and 24.
    const std::int64_t when = kEpoch + std::llround(hours * 3600000.0);
    const ArchTop top = archTopSample(astro::astroTimeFromEpochMillis(when), observer);
    EXPECT_NEAR(top.altitude, e.angle, 0.05) << e.id;
    // A winter entry has the core below the horizon; a core at exactly 0 counts as summer.
    EXPECT_EQ(top.coreAltitude < 0.0, e.winter) << e.id;
    // A second sample two minutes later shows whether the top is sinking, which is what the
    // reversed flag records.
    const ArchTop later = archTopSample(astro::astroTimeFromEpochMillis(when + 120000), observer);
    EXPECT_EQ(later.altitude < top.altitude, e.reversed) << e.id;
  }
  EXPECT_EQ(countKind(catalogue, MwCompKind::mwcRise), 1);
  EXPECT_EQ(countKind(catalogue, MwCompKind::mwcSet), 1);
  EXPECT_GE(countKind(catalogue, MwCompKind::vertical), 1);
}

TEST(MilkyWayCompositionCatalogue, AtTheEquatorTheCoreRisesAndSetsTwelveSiderealHoursApart) {
  const std::vector<MilkyWayComposition> catalogue = compositionCatalogue(kEpoch, 0.0);
  const auto rise = std::find_if(catalogue.begin(), catalogue.end(),
                                 [](const MilkyWayComposition& e) { return e.kind == MwCompKind::mwcRise; });
  const auto set = std::find_if(catalogue.begin(), catalogue.end(),
                                [](const MilkyWayComposition& e) { return e.kind == MwCompKind::mwcSet; });
  ASSERT_NE(rise, catalogue.end());
  ASSERT_NE(set, catalogue.end());
  // On the equator a fixed point of the sky is up for half a sidereal day. Adding 24 before fmod
  // handles a set that comes earlier in the day than the rise: 8 - 20 + 24 = 12.
  EXPECT_NEAR(std::fmod(set->siderealTime - rise->siderealTime + 24.0, 24.0), 12.0, 1e-9);
}

TEST(MilkyWayCompositionCatalogue, FarNorthOrSouthTheCoreNeitherRisesNorSetsAndHighUpNoBandIsVertical) {
  // The core lies near declination -29, so it stays below the horizon at latitude 65 and above it
  // at -65. Neither place has a crossing.
  for (const double latitude : {65.0, -65.0}) {
    const std::vector<MilkyWayComposition> catalogue = compositionCatalogue(kEpoch, latitude);
    EXPECT_EQ(countKind(catalogue, MwCompKind::mwcRise), 0) << latitude;
    EXPECT_EQ(countKind(catalogue, MwCompKind::mwcSet), 0) << latitude;
  }
  // The galactic equator reaches declination ±62.9 at most: above 66 degrees it
  // never comes within 2 degrees of the zenith; at 30 degrees it passes overhead.
  EXPECT_EQ(countKind(compositionCatalogue(kEpoch, 66.0), MwCompKind::vertical), 0);
  EXPECT_GE(countKind(compositionCatalogue(kEpoch, -30.0), MwCompKind::vertical), 1);
}

TEST(MilkyWayCompositionCatalogue, TheLastCatalogueIsGivenAgainForALatitudeWithinFiveHundredths) {
  const std::vector<MilkyWayComposition> first = compositionCatalogue(kEpoch, 10.0);
  // 10.04 is 0.04 from the memo's latitude and gets the catalogue of 10.0 back; 10.06 is 0.06 away
  // and is computed anew. The answer for a latitude can thus depend on the call before it.
  EXPECT_EQ(compositionCatalogue(kEpoch, 10.04), first);
  const std::vector<MilkyWayComposition> moved = compositionCatalogue(kEpoch, 10.06);
  EXPECT_NE(moved, first);
  EXPECT_EQ(compositionCatalogue(kEpoch, 10.06), moved);
  // The epoch must match too: the same latitude with another epoch is not served from the memo.
  EXPECT_NE(compositionCatalogue(base::ZonedDateTime::utc(2050, 3, 21).millisecondsSinceEpoch(), 10.06), moved);
}

TEST(MilkyWayCompositionCatalogue, PlaceCataloguesAreKeyedByTwoDecimalsAndTheEpoch) {
  EXPECT_EQ(CompositionCatalogues::keyOf(47.123, kEpoch), "47.12:" + std::to_string(kEpoch));
  EXPECT_EQ(CompositionCatalogues::keyOf(-3.0, 0), "-3.00:0");
  CompositionCatalogues catalogues;
  const std::vector<MilkyWayComposition>& a = catalogues.forPlace(47.123, kEpoch);
  compositionCatalogue(kEpoch, 20.0);  // the process memo moves on; the place's map keeps its own
  // Comparing addresses shows that the stored entry was found, not built again with equal content.
  // 47.123 and 47.124 both round to 47.12, while 47.13 has a key of its own.
  EXPECT_EQ(&catalogues.forPlace(47.124, kEpoch), &a);
  EXPECT_NE(&catalogues.forPlace(47.13, kEpoch), &a);
}

TEST(MilkyWayCompositionCatalogue, TheNearestEntryMustBeCloserThanNineMinutes) {
  const std::vector<MilkyWayComposition> catalogue = {
      {"mwc_rise", MwCompKind::mwcRise, 0, false, false, 0.05},
      {"arch_10_s_f", MwCompKind::arch, 10, false, false, 5.0},
      {"arch_20_s_f", MwCompKind::arch, 20, false, false, 5.0},
      {"arch_30_s_f", MwCompKind::arch, 30, false, false, 10.0},
  };
  // Nine minutes are 0.15 hours, and 5.149 is 0.149 away. Two entries stand at 5.0, and the
  // earlier one in the list wins the tie.
  EXPECT_EQ(nearestComposition(catalogue, 5.149)->id, "arch_10_s_f");
  EXPECT_EQ(nearestComposition(catalogue, 4.851)->id, "arch_10_s_f");
  // The offset of 1e-12 puts the time just beyond the limit, so the check does not hang on how
  // 5.15 rounds in binary.
  EXPECT_FALSE(nearestComposition(catalogue, 5.15 + 1e-12));
  EXPECT_FALSE(nearestComposition(catalogue, 9.85 - 1e-12));
  // The distance runs across the end of the sidereal day: from 23.95 to 0.05 is 0.1 hours, not
  // 23.9.
  EXPECT_EQ(nearestComposition(catalogue, 23.95)->id, "mwc_rise");
  EXPECT_EQ(nearestComposition(catalogue, 9.95)->id, "arch_30_s_f");
  EXPECT_FALSE(nearestComposition({}, 5.0));
}

}  // namespace
}  // namespace orvane::planning
