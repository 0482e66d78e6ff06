#pragma once

#include "astronomy/time_zones/zone_tree.h"

namespace orvane::astro::testing {

// Installs test tops of the lookup tree for the life of the object and puts
// back the ones before it after.
class ScopedZoneTree {
 public:
  ScopedZoneTree(ZoneTreeFunction west, ZoneTreeFunction east)
      : previousWest_(installZoneTreeWest(west)), previousEast_(installZoneTreeEast(east)) {}
  ~ScopedZoneTree() {
    installZoneTreeWest(previousWest_);
    installZoneTreeEast(previousEast_);
  }
  ScopedZoneTree(const ScopedZoneTree&) = delete;
  ScopedZoneTree& operator=(const ScopedZoneTree&) = delete;

 private:
  ZoneTreeFunction previousWest_;
  ZoneTreeFunction previousEast_;
};

}  // namespace orvane::astro::testing
