/*
 * Checks the catalogue's group list and the request built from a group key. The list is compared
 * whole, so a changed label or position fails as surely as a missing group. Request paths depend
 * on the form of the key and not on its presence in the list, which lets keys outside the list be
 * fetched too.
 */
#include "aerospace/satellites/core/catalogue_groups.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(CatalogueGroupsTest, TheListHoldsEveryGroupInOrder) {
  // Adding, renaming or moving a group means changing this table as well, since the comparison
  // covers keys, labels and order.
  const std::vector<CatalogueGroup> expected{
      {"custom", "Custom"},
      {"stations", "Space stations"},
      {"visual", "Bright visual"},
      {"active", "Active satellites"},
      {"weather", "Weather"},
      {"noaa", "NOAA"},
      {"goes", "GOES"},
      {"resource", "Zuzur resources"},
      {"science", "Science"},
      {"amateur", "Amateur radio"},
      {"cubesat", "CubeSats"},
      {"education", "Education"},
      {"engineer", "Engineer"},
      {"starlink", "Starlink"},
      {"starlink-trains", "Starlink Trains"},
      {"sup-starlink", "Starlink (supplemental)"},
      {"qianfan", "Qianfan"},
      {"orbcomm", "Orbcomm"},
      {"satnogs", "SatNOGS"},
      {"spire", "Spire"},
      {"swarm", "Swarm"},
      {"x-comm", "X-Comm"},
      {"sup-intelsat", "Intelsat (supplemental)"},
      {"sup-gps", "GPS (supplemental)"},
      {"sup-glonass", "GLONASS (supplemental)"},
      {"sup-iss", "ISS (supplemental)"},
      {"sup-css", "CSS (supplemental)"},
      {"sup-iridium", "Iridium (supplemental)"},
      {"sup-ast", "AST SpaceMobile (supplemental)"},
      {"sup-kuiper", "Kuiper (supplemental)"},
      {"sup-oneweb", "OneWeb (supplemental)"},
      {"oneweb", "OneWeb"},
      {"gps-ops", "GPS operational"},
      {"glo-ops", "GLONASS operational"},
      {"galileo", "Galileo"},
      {"beidou", "BeiDou"},
      {"sbas", "SBAS"},
      {"iridium", "Iridium"},
      {"geo", "Geostationary"},
      {"last-30-days", "Last 30 days"},
  };
  EXPECT_EQ(catalogueGroups(), expected);
  EXPECT_EQ(catalogueGroupByKey("sbas").label, "SBAS");
  // A key outside the list is no error: it comes back as a group labelled with the key itself.
  EXPECT_EQ(catalogueGroupByKey("int-2024-005"), (CatalogueGroup{"int-2024-005", "int-2024-005"}));
}

TEST(CatalogueGroupsTest, EachKeyKindHasItsRequest) {
  struct Case {
    const char* key;
    const char* path;
  };
  // The prefix picks the query: sup- is cut off and the rest goes to FILE, int- is cut off and the
  // rest goes to INTDES, and other keys go whole to GROUP. In the last case the ampersand must be
  // encoded, or it would begin a new query parameter.
  const std::vector<Case> cases = {
      {"visual", "/NORAD/elements/gp.php?GROUP=visual&FORMAT=TLE"},
      {"last-30-days", "/NORAD/elements/gp.php?GROUP=last-30-days&FORMAT=TLE"},
      {"sup-starlink", "/NORAD/elements/supplemental/sup-gp.php?FILE=starlink&FORMAT=TLE"},
      {"sup-starlink-g6-66", "/NORAD/elements/supplemental/sup-gp.php?FILE=starlink-g6-66&FORMAT=TLE"},
      {"int-2024-005", "/NORAD/elements/supplemental/sup-gp.php?INTDES=2024-005&FORMAT=TLE"},
      {"a b&c", "/NORAD/elements/gp.php?GROUP=a%20b%26c&FORMAT=TLE"},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogueGroupRequestPath(c.key), c.path) << c.key;
  // Separators of an address are encoded too, so a whole address can travel as one query value.
  EXPECT_EQ(percentEncodeComponent("http://x/?a=1"), "http%3A%2F%2Fx%2F%3Fa%3D1");
}

}  // namespace
}  // namespace orvane::aerospace
