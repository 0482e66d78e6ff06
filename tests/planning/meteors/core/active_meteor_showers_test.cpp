#include "planning/meteors/core/active_meteor_showers.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/duration.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

const MeteorShowerRecord& shower(std::string_view code) {
  for (const MeteorShowerRecord& row : meteorShowerTable()) {
    if (row.code == code) return row;
  }
  throw std::logic_error("no shower " + std::string(code));
}

std::vector<std::string> codesActiveAt(const DateTime& time) {
  std::vector<std::string> codes;
  for (const ActiveMeteorShower& active : activeMeteorShowers(time, 48.1, 11.6)) codes.push_back(active.shower->code);
  return codes;
}

// Every row of the table the overlay and the meteor views share, column by column.
TEST(MeteorShowerTableTest, EveryRowMatchesTheSharedTable) {
  const struct {
    const char* code;
    int number;
    double peak, zhr, slope, ra, dec, speed, r;
    const char* parent;
    const char* parentZh;
    bool flag;
  } rows[] = {
      {"QUA", 10, 283.15, 110, 2.2, 230, 49, 41, 2.1, "(196256) 2003 EH1", "小行星 2003 EH1", true},
      {"LYR", 6, 32.32, 18, 0.22, 271, 34, 49, 2.1, "C/1861 G1 (Thatcher)", "撒切尔彗星 (C/1861 G1)", true},
      {"ETA", 31, 45.5, 50, 0.08, 338, -1, 66, 2.4, "1P/Halley", "哈雷彗星 (1P)", false},
      {"CAP", 1, 127.0, 5, 0.041, 307, -10, 23, 2.5, "169P/NEAT", "169P/NEAT", false},
      {"SDA", 5, 125.0, 25, 0.091, 340, -16, 41, 3.2, "96P/Machholz (likely)", "96P/麦克霍尔兹彗星", false},
      {"PER", 7, 140.0, 100, 0.2, 48, 58, 59, 2.2, "109P/Swift–Tuttle", "斯威夫特－塔特尔彗星 (109P)", false},
      {"DRA", 9, 195.4, 10, 0.9, 262, 54, 20, 2.6, "21P/Giacobini–Zinner", "贾科比尼－津纳彗星 (21P)", true},
      {"ORI", 8, 208.0, 20, 0.12, 95, 16, 66, 2.5, "1P/Halley", "哈雷彗星 (1P)", false},
      {"LEO", 13, 235.27, 15, 0.55, 152, 22, 71, 2.5, "55P/Tempel–Tuttle", "坦普尔－塔特尔彗星 (55P)", true},
      {"GEM", 4, 262.2, 150, 0.39, 112, 33, 35, 2.6, "(3200) Phaethon", "小行星 3200 法厄同", false},
      {"URS", 15, 270.7, 10, 0.9, 217, 76, 33, 3.0, "8P/Tuttle", "塔特尔彗星 (8P)", false},
  };
  const auto& table = meteorShowerTable();
  ASSERT_EQ(table.size(), std::size(rows));
  for (std::size_t i = 0; i < table.size(); ++i) {
    const MeteorShowerRecord& s = table[i];
    const auto& row = rows[i];
    EXPECT_EQ(s.code, row.code) << i;
    EXPECT_EQ(s.iauNumber, row.number) << row.code;
    EXPECT_EQ(s.peakSolarLongitude, row.peak) << row.code;
    EXPECT_EQ(s.peakZhr, row.zhr) << row.code;
    EXPECT_EQ(s.activitySlope, row.slope) << row.code;
    EXPECT_EQ(s.radiantRightAscension, row.ra) << row.code;
    EXPECT_EQ(s.radiantDeclination, row.dec) << row.code;
    EXPECT_EQ(s.velocity, row.speed) << row.code;
    EXPECT_EQ(s.populationIndex, row.r) << row.code;
    EXPECT_EQ(s.parentEnglish, row.parent) << row.code;
    EXPECT_EQ(s.parentChinese, row.parentZh) << row.code;
    EXPECT_EQ(s.knownForOutbursts, row.flag) << row.code;
  }
}

// The window's two ends count as active; a second outside either does not.
TEST(ActiveMeteorShowersTest, WindowLimitsAreInclusiveOnBothSides) {
  const orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  for (const char* code : {"PER", "GEM", "LYR", "ETA"}) {
    const MeteorShowerRecord& s = shower(code);
    const DateTime start = showerStart(s, 2026);
    const DateTime end = showerEnd(s, 2026);
    const Duration second = Duration::seconds(1);
    EXPECT_FALSE(isMeteorShowerActive(s, start.subtract(second))) << code;
    EXPECT_TRUE(isMeteorShowerActive(s, start)) << code;
    EXPECT_TRUE(isMeteorShowerActive(s, end)) << code;
    EXPECT_FALSE(isMeteorShowerActive(s, end.add(second))) << code;
  }
}

TEST(ActiveMeteorShowersTest, QuadrantidsAreFoundAcrossTheTurnOfTheYear) {
  const orvane::testing::ScopedTimeZone zone("UTC");
  const MeteorShowerRecord& quadrantids = shower("QUA");
  // The 2026 peak falls on 3 January; its three-day window opens in 2025.
  const DateTime start2026 = showerStart(quadrantids, 2026);
  ASSERT_EQ(start2026.year(), 2025);
  EXPECT_TRUE(isMeteorShowerActive(quadrantids, start2026));
  // On 31 December 2025 at 23:00 UTC the 2026 peak is some 2.7 days ahead.
  EXPECT_TRUE(isMeteorShowerActive(quadrantids, DateTime::utc(2025, 12, 31, 23)));
  EXPECT_TRUE(isMeteorShowerActive(quadrantids, DateTime::utc(2026, 1, 3)));
  EXPECT_FALSE(isMeteorShowerActive(quadrantids, DateTime::utc(2025, 12, 20)));
  EXPECT_FALSE(isMeteorShowerActive(quadrantids, DateTime::utc(2026, 1, 15)));
  const std::vector<std::string> newYear = codesActiveAt(DateTime::utc(2025, 12, 31, 23));
  EXPECT_NE(std::find(newYear.begin(), newYear.end(), "QUA"), newYear.end());
}

TEST(ActiveMeteorShowersTest, ListFollowsTableOrderAndIsEmptyFarFromEveryPeak) {
  const orvane::testing::ScopedTimeZone zone("UTC");
  EXPECT_TRUE(codesActiveAt(DateTime::utc(2026, 2, 20)).empty());
  EXPECT_TRUE(codesActiveAt(DateTime::utc(2026, 3, 15)).empty());
  // Mid-August: the Perseids with the broad α-Capricornids and Southern δ-Aquariids.
  EXPECT_EQ(codesActiveAt(DateTime::utc(2026, 8, 12, 22)), (std::vector<std::string>{"CAP", "SDA", "PER"}));
  // The evening of the Geminids' peak: the Ursids' window is still ahead.
  EXPECT_EQ(codesActiveAt(DateTime::utc(2026, 12, 14, 20)), (std::vector<std::string>{"GEM"}));
}

TEST(ActiveMeteorShowersTest, RadiantStandsAtItsDeclinationSeenFromThePole) {
  const orvane::testing::ScopedTimeZone zone("UTC");
  const DateTime peak = showerPeakInstant(shower("URS"), 2026);
  const std::vector<ActiveMeteorShower> active = activeMeteorShowers(peak, 90, 0);
  const auto ursids = std::find_if(active.begin(), active.end(), [](const auto& a) { return a.shower->code == "URS"; });
  ASSERT_NE(ursids, active.end());
  // From the pole a fixed point stands at its declination (76°, moved a
  // few tenths by precession since J2000).
  EXPECT_NEAR(ursids->radiant.altitude, 76, 0.5);
  const astro::AltAz direct = computeRadiantPosition(shower("URS"), peak, 90, 0);
  EXPECT_DOUBLE_EQ(ursids->radiant.altitude, direct.altitude);
  // Mid-latitude check: Perseids' radiant (RA 48°, Dec +58°) at the Munich
  // peak night stands near 58 − (90 − 48.1) ≈ 16° at lower culmination and
  // about 80° at upper; anywhere in that band.
  const astro::AltAz perseid = computeRadiantPosition(shower("PER"), DateTime::utc(2026, 8, 12, 22), 48.1, 11.6);
  EXPECT_GT(perseid.altitude, 15.5);
  EXPECT_LT(perseid.altitude, 80.5);
}

// The radiant's place by ERFA: the J2000 radiant precessed to the day
// (IAU 2006 with the frame bias), the hour angle from the mean sidereal time
// (GMST 2006), then the horizon of the place; TT is taken as UT + 69 s, which
// moves nothing at this precision.
astro::AltAz erfaRadiant(const MeteorShowerRecord& shower, const DateTime& time, double latitude, double longitude) {
  const double ut = 2440587.5 + static_cast<double>(time.millisecondsSinceEpoch()) / 86400000;
  const double tt = ut + 69.0 / 86400;
  double p[3];
  eraS2c(shower.radiantRightAscension * ERFA_DD2R, shower.radiantDeclination * ERFA_DD2R, p);
  double rbp[3][3], q[3];
  eraPmat06(tt, 0, rbp);
  eraRxp(rbp, p, q);
  double ra = 0, dec = 0;
  eraC2s(q, &ra, &dec);
  const double hourAngle = eraGmst06(ut, 0, tt, 0) + longitude * ERFA_DD2R - ra;
  double az = 0, el = 0;
  eraHd2ae(hourAngle, dec, latitude * ERFA_DD2R, &az, &el);
  return {el * ERFA_DR2D, az * ERFA_DR2D};
}

TEST(ActiveMeteorShowersTest, RadiantPositionAgreesWithErfa) {
  struct Case {
    const char* code;
    DateTime time;
    double latitude, longitude;
  };
  const std::vector<Case> cases = {
      {"PER", DateTime::utc(2026, 8, 12, 22), 48.1, 11.6},         // Munich, the radiant rising in the north-east
      {"GEM", DateTime::utc(2026, 12, 14, 1), 47.37, 8.54},        // Zürich, near its culmination
      {"QUA", DateTime::utc(2027, 1, 3, 20), 35.68, 139.69},       // Tokyo before dawn
      {"ETA", DateTime::utc(2026, 5, 6, 18, 30), -33.87, 151.21},  // Sydney, the southern sky
      {"URS", DateTime::utc(2026, 12, 22, 6), 64.14, -21.94},      // Reykjavík, west of Greenwich
  };
  for (const Case& c : cases) {
    const astro::AltAz engine = computeRadiantPosition(shower(c.code), c.time, c.latitude, c.longitude);
    const astro::AltAz reference = erfaRadiant(shower(c.code), c.time, c.latitude, c.longitude);
    EXPECT_NEAR(engine.altitude, reference.altitude, 0.001) << c.code;
    // The azimuth's difference on the circle, shrunk near the zenith where it means less.
    const double dAz = std::remainder(engine.azimuth - reference.azimuth, 360.0);
    EXPECT_NEAR(dAz * std::cos(reference.altitude * ERFA_DD2R), 0, 0.001) << c.code;
  }
}

}  // namespace
}  // namespace orvane::planning
