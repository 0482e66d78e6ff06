#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "astronomy/time_zones/zone_boundary_rings.h"
#include "astronomy/time_zones/zone_names.h"
#include "astronomy/time_zones/zone_tree.h"
#include "astronomy/time_zones/scoped_zone_tree.h"

namespace orvane::astro {
namespace {

using testing::ScopedZoneTree;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr int kWestZone = 1;
constexpr int kEastZone = 418;

int westTop(double, double) { return kWestZone; }
int eastTop(double, double) { return kEastZone; }

// The root compares the longitude with 5.866315; equal and NaN go east.
TEST(ZoneTree, RootSplitsAtItsLongitude) {
  ScopedZoneTree tree(westTop, eastTop);
  struct Case {
    double longitude;
    int zone;
  };
  const Case cases[] = {
      {5.866315, kEastZone}, {5.8663149, kWestZone}, {5.866314, kWestZone}, {kNaN, kEastZone},
      {kInf, kEastZone},     {-kInf, kWestZone},     {-180.0, kWestZone},   {180.0, kEastZone},
  };
  for (const Case& c : cases) EXPECT_EQ(zoneIndexAt(10.0, c.longitude), c.zone) << c.longitude;
  EXPECT_EQ(zoneIndexAt(kNaN, 0.0), kWestZone) << "a NaN latitude does not take part in the root split";
}

TEST(ZoneTree, ASideWithoutATreeAnswersUnknown) {
  ScopedZoneTree tree(nullptr, eastTop);
  EXPECT_EQ(zoneIndexAt(10.0, 0.0), kUnknownZoneIndex);
  EXPECT_EQ(zoneIndexAt(10.0, 10.0), kEastZone);
}

// A small tree in the generated form over its own ring table: a square for
// Asia/Shanghai and the same square for Asia/Urumqi (an overlapping pair),
// at latitude 0-1, longitude 20-21.
constexpr std::array<double, 8> kSquare = {0, 20, 1, 20, 1, 21, 0, 21};
void fillTestRings(ZoneRingTable& table) {
  table.set(0, ZoneBoundaryRing{kSquare});
  table.set(1, ZoneBoundaryRing{kSquare});
}
const ZoneRingTable& testRings() {
  static const std::array<ZoneRingFill, 1> fills = {fillTestRings};
  static const ZoneRingTable table = buildZoneBoundaryRings(fills);
  return table;
}

constexpr int kShanghai = 272;
constexpr int kUrumqi = 283;
constexpr int kMadrid = 339;
constexpr int kParis = 346;
constexpr int kAlgiers = 4;

int testSubtree(double lat, double lng) {
  static constexpr ZoneRingTest kRings[] = {{0, kShanghai}, {1, kUrumqi}};
  return zoneLeaf(testRings(), kRings, kMadrid, lat, lng);
}

int testEastTop(double lat, double lng) {
  if (lat < 10.0) {
    if (lng < 20.0) return kAlgiers;
    return testSubtree(lat, lng);
  }
  return kParis;
}

TEST(ZoneTree, NodesSendEqualAndNaNHighAndLeavesTestTheirRingsInOrder) {
  ScopedZoneTree tree(nullptr, testEastTop);
  struct Case {
    double latitude, longitude;
    int zone;
    const char* why;
  };
  const Case cases[] = {
      {10.0, 20.5, kParis, "a coordinate on a threshold takes the high side"},
      {9.999999, 20.5, kMadrid, "just below it, the low side"},
      {kNaN, 20.5, kParis, "NaN takes the high side"},
      {0.5, 19.5, kAlgiers, "bare leaf"},
      {0.5, 20.5, kShanghai, "inside both overlapping rings: the first tested wins"},
      {0.5, 21.5, kMadrid, "outside every ring: the leaf's default"},
      {0.5, kNaN, kMadrid, "NaN reaches the ring leaf and gets its default"},
  };
  for (const Case& c : cases) EXPECT_EQ(zoneIndexAt(c.latitude, c.longitude), c.zone) << c.why;
}

// Generated leaves read the process-wide table; a slot past its end is a
// fault in the generated code, which fails loudly rather than guessing.
TEST(ZoneTree, ALeafOverASlotPastTheProcessTableThrows) {
  static constexpr ZoneRingTest kRings[] = {{static_cast<std::uint16_t>(kZoneRingSlotCount), kShanghai}};
  EXPECT_THROW(zoneLeaf(kRings, kMadrid, 0.5, 20.5), std::out_of_range);
  EXPECT_EQ(zoneLeaf({}, kMadrid, 0.5, 20.5), kMadrid);
}

}  // namespace
}  // namespace orvane::astro
