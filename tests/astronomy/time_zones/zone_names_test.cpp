#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "astronomy/time_zones/zone_names.h"

namespace orvane::astro {
namespace {

// Rows the lookup tree's leaves and the lookup entry depend on by number.
TEST(ZoneNames, TellingRowsStandAtTheirIndexes) {
  const std::map<int, std::string_view> rows = {
      {0, "unknown"},
      {1, "Africa/Abidjan"},
      {4, "Africa/Algiers"},
      {57, "America/Aruba"},
      {58, "America/Araguaina"},
      {144, "America/Miquelon"},
      {145, "America/Menominee"},
      {272, "Asia/Shanghai"},
      {283, "Asia/Urumqi"},
      {299, "Atlantic/St_Helena"},
      {317, "Europe/Berlin"},
      {333, "Europe/Kyiv"},
      {334, "Europe/Kirov"},
      {339, "Europe/Madrid"},
      {418, "Pacific/Wallis"},
  };
  for (const auto& [index, name] : rows) EXPECT_EQ(zoneNameAt(index), name) << "index " << index;
}

// The table is sorted by byte order except for the three pairs that the tree
// numbers the other way round, has 419 distinct entries and the expected
// share per region.
TEST(ZoneNames, ShapeOfTheTable) {
  const auto& names = zoneNames();
  ASSERT_EQ(names.size(), 419u);
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());

  const std::set<int> outOfOrder = {58, 145, 334};  // each stands before its predecessor
  for (int i = 2; i < kZoneNameCount; ++i) {
    EXPECT_EQ(names[i - 1] < names[i], !outOfOrder.contains(i)) << names[i - 1] << " / " << names[i];
  }

  std::map<std::string, int> perRegion;
  for (int i = 1; i < kZoneNameCount; ++i) {
    ++perRegion[std::string(names[i].substr(0, names[i].find('/')))];
  }
  const std::map<std::string, int> expected = {
      {"Africa", 52},     {"America", 144}, {"Antarctica", 11}, {"Arctic", 1},  {"Asia", 82},
      {"Atlantic", 10},   {"Australia", 11}, {"Europe", 58},    {"Indian", 11}, {"Pacific", 38},
  };
  EXPECT_EQ(perRegion, expected);
}

TEST(ZoneNames, IndexesOutsideTheTableThrow) {
  EXPECT_THROW(zoneNameAt(-1), std::out_of_range);
  EXPECT_THROW(zoneNameAt(419), std::out_of_range);
}

}  // namespace
}  // namespace orvane::astro
