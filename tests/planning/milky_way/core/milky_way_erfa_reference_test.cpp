// The seeker's sky against ERFA (the IAU SOFA algorithms): the galactic
// centre's altitude and azimuth, the summer arch's top and the band's tilt for
// several places and nights, and the core's rise and set against the engine's.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/engine/sky_point.h"
#include "base/zoned_date_time.h"
#include "planning/milky_way/core/dome_sky_positions.h"
#include "planning/milky_way/core/galactic_alt_az_grid.h"
#include "planning/milky_way/core/milky_way_composition.h"

namespace orvane::planning {
namespace {

// Aberration (about 20 arcseconds), light deflection and UT1 − UTC are in
// ERFA and not in the seeker's precession-nutation rotation.
constexpr double kToleranceDegrees = 0.01;  // 36 arcseconds; seen: at most 20

struct Place {
  double latitude;
  double longitude;
};
constexpr Place kPlaces[] = {{32.0, -111.0}, {-31.3, 149.1}, {51.5, -0.1}, {64.0, 21.0}, {0.0, 36.8}};

// Observed altitude and azimuth without refraction (degrees) of a galactic direction.
std::pair<double, double> erfaGalactic(double l, double b, std::int64_t ms, const Place& place) {
  double ra = 0;
  double dec = 0;
  eraG2icrs(l * ERFA_DD2R, b * ERFA_DD2R, &ra, &dec);
  double aob, zob, hob, dob, rob, eo;
  const double utc1 = 2440587.5;
  const double utc2 = static_cast<double>(ms) / 86400000.0;
  const int status = eraAtco13(ra, dec, 0, 0, 0, 0, utc1, utc2, 0.0, place.longitude * ERFA_DD2R,
                               place.latitude * ERFA_DD2R, 0, 0, 0, 0, 0, 0, 0.55, &aob, &zob, &hob, &dob, &rob, &eo);
  EXPECT_GE(status, 0);
  return {90.0 - zob * ERFA_DR2D, eraAnp(aob) * ERFA_DR2D};
}

double azimuthGap(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

std::vector<std::int64_t> nights() {
  std::vector<std::int64_t> times;
  for (const auto& [y, m, d, h] : {std::array{2026, 4, 12, 9}, std::array{2026, 7, 20, 5}, std::array{2027, 1, 3, 22},
                                   std::array{2031, 9, 15, 2}}) {
    times.push_back(base::ZonedDateTime::utc(y, m, d, h).millisecondsSinceEpoch());
  }
  return times;
}

TEST(MilkyWayErfaReference, TheCoreStandsWhereErfaPutsIt) {
  // The core's galactic coordinates as ERFA reads its catalogue position.
  double l = 0;
  double b = 0;
  eraIcrs2g(astro::kGalacticCoreRa * 15.0 * ERFA_DD2R, astro::kGalacticCoreDec * ERFA_DD2R, &l, &b);
  for (const Place& place : kPlaces) {
    for (const std::int64_t ms : nights()) {
      const astro::MilkyWayCompositionRow row =
          astro::milkyWayCompositionRow(ms, {place.latitude, place.longitude, 0.0}, place.longitude);
      const auto [altitude, azimuth] = erfaGalactic(l * ERFA_DR2D, b * ERFA_DR2D, ms, place);
      EXPECT_NEAR(row.mwcAlt, altitude, kToleranceDegrees) << place.latitude << " " << ms;
      EXPECT_LT(azimuthGap(row.mwcAz, azimuth) * std::cos(altitude * ERFA_DD2R), kToleranceDegrees)
          << place.latitude << " " << ms;
    }
  }
}

TEST(MilkyWayErfaReference, TheSummerArchTopAndTheBandsTiltMatchErfa) {
  for (const Place& place : kPlaces) {
    const astro::Observer observer{place.latitude, place.longitude, 0.0};
    for (const std::int64_t ms : nights()) {
      const astro::MilkyWayCompositionRow row = astro::milkyWayCompositionRow(ms, observer, place.longitude);
      // ERFA's highest point of the same 3-degree samples of the core side.
      double best = -91;
      for (int l = -60; l <= 60; l += 3) best = std::max(best, erfaGalactic(l, 0, ms, place).first);
      // The seeker picks its point by a quick J2000 estimate, so a neighbour
      // within a fraction of the 3-degree step may win.
      EXPECT_NEAR(row.sArE, best, 0.3) << place.latitude << " " << ms;
      // The band's tilt: 90 minus the north galactic pole's height.
      const auto pole = astro::galacticToEquatorial(0, 90);
      const double tilt = 90.0 - std::abs(astro::horizontalOfJ2000Point(astro::astroTimeFromEpochMillis(ms),
                                                                          observer, pole[0], pole[1])
                                              .first);
      const double erfaTilt = 90.0 - std::abs(erfaGalactic(0, 90, ms, place).first);
      EXPECT_NEAR(tilt, erfaTilt, kToleranceDegrees) << place.latitude << " " << ms;
    }
  }
}

TEST(MilkyWayErfaReference, TheSkyDomesCoreAndGalacticGridStandWhereErfaPutsThem) {
  for (const Place& place : kPlaces) {
    for (const std::int64_t ms : nights()) {
      const astro::AltAz core = astro::galacticCenterAltAz(ms, place.latitude, place.longitude);
      double l = 0;
      double b = 0;
      eraIcrs2g(astro::kGalacticCoreRa * 15.0 * ERFA_DD2R, astro::kGalacticCoreDec * ERFA_DD2R, &l, &b);
      const auto [coreAlt, coreAz] = erfaGalactic(l * ERFA_DR2D, b * ERFA_DR2D, ms, place);
      EXPECT_NEAR(core.altitude, coreAlt, kToleranceDegrees) << place.latitude << " " << ms;
      EXPECT_LT(azimuthGap(core.azimuth, coreAz) * std::cos(coreAlt * ERFA_DD2R), kToleranceDegrees);
      // The band's grid turns with mean sidereal time and the day's
      // precession, without nutation (at most 20 arcseconds here) and aberration.
      const auto grid = galacticAltAzGrid(base::ZonedDateTime::fromMillisecondsSinceEpoch(ms), 4, 4, place.latitude,
                                          place.longitude);
      for (const auto& [row, column] : {std::pair{0, 0}, std::pair{20, 45}, std::pair{22, 30}, std::pair{30, 80}}) {
        const GalacticGridPoint& g = (*grid)[row][column];
        const auto [altitude, azimuth] = erfaGalactic(g.l, g.b, ms, place);
        EXPECT_NEAR(g.altitude, altitude, 0.02) << g.l << " " << g.b;
        if (std::abs(altitude) < 89) {
          EXPECT_LT(azimuthGap(g.azimuth, azimuth) * std::cos(altitude * ERFA_DD2R), 0.02) << g.l << " " << g.b;
        }
      }
    }
  }
}

TEST(MilkyWayErfaReference, TheCatalogueRiseAndSetAgreeWithTheEnginesRiseAndSet) {
  const std::int64_t epoch = compositionEpoch(base::ZonedDateTime::utc(2026, 6, 1).millisecondsSinceEpoch());
  for (const Place& place : {kPlaces[0], kPlaces[1], kPlaces[2], kPlaces[4]}) {
    const std::vector<MilkyWayComposition> catalogue = compositionCatalogue(epoch, place.latitude);
    for (const MwCompKind kind : {MwCompKind::mwcRise, MwCompKind::mwcSet}) {
      const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                      [kind](const MilkyWayComposition& e) { return e.kind == kind; });
      ASSERT_NE(entry, catalogue.end());
      const double fraction =
          astro::skyPointRiseSetDayFraction(2026, 6, 15, kind == MwCompKind::mwcRise, place.latitude, place.longitude,
                                            astro::kGalacticCoreRa, astro::kGalacticCoreDec, 0.0);
      ASSERT_GE(fraction, 0.0) << place.latitude;
      const std::int64_t when = base::ZonedDateTime::utc(2026, 6, 15).millisecondsSinceEpoch() +
                                std::llround(fraction * 86400000.0);
      const double lst = localSiderealTime(when, place.longitude);
      const double gap = std::fmod(std::abs(lst - entry->siderealTime), 24.0);
      // One sidereal minute: the engine's crossing uses mean sidereal time and
      // the day's precession, the catalogue its epoch's.
      EXPECT_LT(std::min(gap, 24.0 - gap), 1.0 / 60.0) << place.latitude << " " << entry->id;
    }
  }
}

}  // namespace
}  // namespace orvane::planning
