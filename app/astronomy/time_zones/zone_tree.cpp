#include "astronomy/time_zones/zone_tree.h"

#include <atomic>

#include "astronomy/time_zones/zone_names.h"

namespace orvane::astro {
namespace {

// Constant-initialised so that generated static initialisers in other files
// can install their tops in any order.
constinit std::atomic<ZoneTreeFunction> gWestTop{nullptr};
constinit std::atomic<ZoneTreeFunction> gEastTop{nullptr};

}  // namespace

int zoneLeaf(const ZoneRingTable& table, std::span<const ZoneRingTest> tests, int defaultZone, double latitude,
             double longitude) {
  for (const ZoneRingTest& test : tests) {
    if (ringContainsPoint(table.ring(test.slot), latitude, longitude)) return test.zone;
  }
  return defaultZone;
}

int zoneLeaf(std::span<const ZoneRingTest> tests, int defaultZone, double latitude, double longitude) {
  if (tests.empty()) return defaultZone;
  return zoneLeaf(zoneBoundaryRings(), tests, defaultZone, latitude, longitude);
}

ZoneTreeFunction installZoneTreeWest(ZoneTreeFunction top) { return gWestTop.exchange(top); }

ZoneTreeFunction installZoneTreeEast(ZoneTreeFunction top) { return gEastTop.exchange(top); }

int zoneIndexAt(double latitude, double longitude) {
  const ZoneTreeFunction top =
      (longitude < kZoneTreeRootLongitude ? gWestTop : gEastTop).load(std::memory_order_acquire);
  return top != nullptr ? top(latitude, longitude) : kUnknownZoneIndex;
}

}  // namespace orvane::astro
