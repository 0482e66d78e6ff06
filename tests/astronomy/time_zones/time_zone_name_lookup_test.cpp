#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string_view>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "astronomy/time_zones/zone_names.h"
#include "astronomy/time_zones/scoped_zone_tree.h"

namespace orvane::astro {
namespace {

using testing::ScopedZoneTree;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Halves round away from zero; the Etc names carry the POSIX sign (east is
// minus) and stop at twelve hours either way.
TEST(EtcGmtZoneForLongitude, BandsAndTheirBoundaries) {
  struct Case {
    double longitude;
    std::string_view zone;
  };
  const Case cases[] = {
      {0.0, "Etc/GMT"},       {-0.0, "Etc/GMT"},      {7.4, "Etc/GMT"},        {-7.4999, "Etc/GMT"},
      {7.5, "Etc/GMT-1"},     {-7.5, "Etc/GMT+1"},    {22.5, "Etc/GMT-2"},     {100.0, "Etc/GMT-7"},
      {-52.5, "Etc/GMT+4"},   {172.4, "Etc/GMT-11"},  {172.5, "Etc/GMT-12"},   {187.5, "Etc/GMT-12"},
      {-172.4, "Etc/GMT+11"}, {-172.5, "Etc/GMT+12"}, {-180.0, "Etc/GMT+12"},  {1e300, "Etc/GMT-12"},
      {-1e300, "Etc/GMT+12"},
  };
  for (const Case& c : cases) EXPECT_EQ(etcGmtZoneForLongitude(c.longitude), c.zone) << c.longitude;
  for (const double bad : {kNaN, kInf, -kInf}) EXPECT_THROW(etcGmtZoneForLongitude(bad), std::invalid_argument);
}

// The display zone's fixed offsets go to +14 hours; the names stop at 12.
TEST(LongitudeOffsetHours, RoundsHalvesAwayFromZeroAndClamps) {
  struct Case {
    double longitude;
    int hours;
  };
  const Case cases[] = {
      {-7.5, -1}, {7.5, 1}, {179.9, 12}, {-180.0, -12}, {187.5, 13}, {202.5, 14}, {220.0, 14}, {-190.0, -12},
  };
  for (const Case& c : cases) EXPECT_EQ(longitudeOffsetHours(c.longitude, kLongitudeOffsetMaxHours), c.hours);
  EXPECT_EQ(longitudeOffsetHours(187.5, kEtcZoneMaxHours), 12);
  EXPECT_THROW(longitudeOffsetHours(kNaN, kLongitudeOffsetMaxHours), std::invalid_argument);
}

TEST(CorrectMadridAlgiersStrip, TheLineDecidesBetweenSpainAndAlgeria) {
  struct Case {
    std::string_view name;
    double latitude, longitude;
    std::string_view expected;
    const char* why;
  };
  const Case cases[] = {
      {"Europe/Madrid", 36.5, -4.0, "Europe/Madrid", "north of the line (35.85)"},
      {"Europe/Madrid", 35.5, 0.0, "Africa/Algiers", "south of the line (37.15)"},
      {"Europe/Madrid", 35.0, -2.0, "Europe/Madrid", "south, but west of -1.7 and south of 35.1"},
      {"Europe/Madrid", 35.2, -2.0, "Africa/Algiers", "south, at 35.1 or more and east of -2.2"},
      {"Europe/Madrid", 36.0, -1.7, "Africa/Algiers", "south, on the -1.7 limit"},
      {"Europe/Madrid", 35.2, -2.2, "Africa/Algiers", "on the -2.2 limit"},
      {"Africa/Algiers", 38.1, 3.0, "Europe/Madrid", "north of the line (38.0)"},
      {"Africa/Algiers", 37.8, 2.0, "Europe/Madrid", "on the line (a vertex) counts as north"},
      {"Africa/Algiers", 37.9, 3.0, "Africa/Algiers", "south of the line"},
      {"Africa/Algiers", 36.0, -7.5, "Europe/Madrid", "the western bound is inside (line 35.9)"},
      {"Africa/Algiers", 38.5, 8.7, "Europe/Madrid", "the eastern bound is inside (line 38.4)"},
      {"Africa/Algiers", 38.5, 8.7001, "Africa/Algiers", "east of the box"},
      {"Europe/Madrid", 34.5, 5.0, "Africa/Algiers", "the southern bound is inside"},
      {"Africa/Algiers", 39.5, 5.0, "Europe/Madrid", "the northern bound is inside"},
      {"Africa/Algiers", 39.6, 5.0, "Africa/Algiers", "north of the box"},
      {"Europe/Madrid", 34.4, 5.0, "Europe/Madrid", "south of the box"},
      {"Europe/Paris", 38.1, 3.0, "Europe/Paris", "other names pass"},
      {"Africa/Ceuta", 35.0, -5.3, "Africa/Ceuta", "other names pass"},
      {"Africa/Algiers", 36.0, kNaN, "Europe/Madrid", "a NaN longitude is inside the box, the line then 35.9"},
      {"Europe/Madrid", 35.5, kNaN, "Europe/Madrid", "south of 35.9, a NaN longitude is east of no limit"},
      {"Europe/Madrid", kNaN, -2.0, "Europe/Madrid", "a NaN latitude is neither north nor at 35.1"},
      {"Europe/Madrid", kNaN, -1.0, "Africa/Algiers", "a NaN latitude east of -1.7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(correctMadridAlgiersStrip(c.name, c.latitude, c.longitude), c.expected) << c.why;
  }
}

// Without a tree, every place gets its longitude's fixed-offset zone.
TEST(TimeZoneNameAt, WithoutATreeFallsBackToTheLongitudesEtcZone) {
  ScopedZoneTree tree(nullptr, nullptr);
  EXPECT_EQ(timeZoneNameAt(52.52, 13.405), "Etc/GMT-1");
  EXPECT_EQ(timeZoneNameAt(40.71, -74.0), "Etc/GMT+5");
  EXPECT_EQ(timeZoneNameAt(35.5, 0.0), "Etc/GMT") << "the strip correction does not touch fallback names";
  EXPECT_THROW(timeZoneNameAt(0.0, kNaN), std::invalid_argument);
  EXPECT_EQ(offlineTimeZoneAt(52.52, 13.405), "Etc/GMT-1");
  EXPECT_EQ(offlineTimeZoneAt(0.0, kNaN), std::nullopt);
  EXPECT_EQ(offlineTimeZoneAt(kNaN, kInf), std::nullopt);
}

int urumqiTree(double, double) { return 283; }
int shanghaiTree(double, double) { return 272; }
int madridTree(double, double) { return 339; }
int unknownTree(double, double) { return kUnknownZoneIndex; }

TEST(TimeZoneNameAt, ReadsTheTreesIndexMergesUrumqiAndCorrectsTheStrip) {
  {
    ScopedZoneTree tree(urumqiTree, urumqiTree);
    EXPECT_EQ(timeZoneNameAt(43.8, 87.6), "Asia/Shanghai");
  }
  {
    ScopedZoneTree tree(shanghaiTree, shanghaiTree);
    EXPECT_EQ(timeZoneNameAt(31.2, 121.5), "Asia/Shanghai");
  }
  {
    ScopedZoneTree tree(madridTree, madridTree);
    EXPECT_EQ(timeZoneNameAt(40.4, -3.7), "Europe/Madrid");
    EXPECT_EQ(timeZoneNameAt(35.5, 0.0), "Africa/Algiers");
    EXPECT_EQ(offlineTimeZoneAt(kNaN, kNaN), "Europe/Madrid") << "a tree answers NaN too";
  }
  {
    ScopedZoneTree tree(unknownTree, unknownTree);
    EXPECT_EQ(timeZoneNameAt(35.5, 100.0), "Etc/GMT-7");
  }
}

}  // namespace
}  // namespace orvane::astro
