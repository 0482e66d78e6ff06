#pragma once

#include <cstdint>
#include <span>

#include "astronomy/time_zones/zone_boundary_rings.h"

namespace orvane::astro {

// The offline lookup's decision tree is generated C++: every subtree is a
// ZoneTreeFunction made of nested threshold comparisons that end in leaves.
//
//   int zoneTreeAlps(double lat, double lng) {
//     if (lat < 45.9) {                           // node: NaN and equal go high
//       if (lng < 7.02) return 346;               // bare zone leaf
//       static constexpr ZoneRingTest kRings[] = {{3120, 350}, {3121, 369}};
//       return zoneLeaf(kRings, 346, lat, lng);   // zone leaf with ring tests
//     }
//     return zoneTreeSwissAlps(lat, lng);         // handover leaf
//   }
//
// A node is written `if (coordinate < threshold) low else high`, which sends a
// coordinate equal to the threshold, and NaN, to the high side. The two tops
// (west and east of kZoneTreeRootLongitude) are installed by the generated
// sources from static initialisers; zoneIndexAt is the root.

// The root split: longitudes below it are looked up in the western tree.
inline constexpr double kZoneTreeRootLongitude = 5.866315;

// A subtree: latitude and longitude in degrees; the zone index 1-418.
using ZoneTreeFunction = int (*)(double latitude, double longitude);

// One test of a zone leaf: the ring in this slot decides for this zone.
struct ZoneRingTest {
  std::uint16_t slot;
  std::uint16_t zone;
};

// A zone leaf: the zone of the first tested ring that holds the point (degrees),
// else the default zone. Reads zoneBoundaryRings(), building it on first use;
// a leaf without tests does not touch the table.
int zoneLeaf(std::span<const ZoneRingTest> tests, int defaultZone, double latitude, double longitude);
// As above, on the given table.
int zoneLeaf(const ZoneRingTable& table, std::span<const ZoneRingTest> tests, int defaultZone, double latitude,
             double longitude);

// Installs the top of the western / eastern tree and returns the one it
// replaces; null leaves that side without a tree. Safe from any thread.
ZoneTreeFunction installZoneTreeWest(ZoneTreeFunction top);
ZoneTreeFunction installZoneTreeEast(ZoneTreeFunction top);

// The root of the tree: the zone index at the point (degrees). A longitude
// below kZoneTreeRootLongitude goes to the western top, any other (NaN
// included) to the eastern top; kUnknownZoneIndex when that side has no tree.
int zoneIndexAt(double latitude, double longitude);

}  // namespace orvane::astro
