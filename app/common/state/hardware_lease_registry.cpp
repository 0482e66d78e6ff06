/*
 * Maps each device key to the lease that holds it, and decides access by comparing that lease's
 * address with the one in the caller's zone.
 */
#include "common/state/hardware_lease_registry.h"

namespace orvane::common::inline state {

HardwareLeaseRegistry& HardwareLeaseRegistry::instance() {
  static HardwareLeaseRegistry registry;
  return registry;
}

bool HardwareLeaseRegistry::isHardwareFree(const std::string& key, const HardwareZone& zone) const {
  const auto held = leases_.find(key);
  // A default zone's lease is null and matches no held lease, so such a caller passes only for
  // unheld keys.
  return held == leases_.end() || held->second.get() == zone.lease();
}

void HardwareLeaseRegistry::requireHardwareFree(const std::string& key, const HardwareZone& zone) const {
  if (!isHardwareFree(key, zone)) throw HardwareLeaseError("hardware_busy");
}

std::shared_ptr<HardwareLease> HardwareLeaseRegistry::leaseHardware(const std::vector<std::string>& keys) {
  // All keys are checked before one is taken, so a refusal leaves the map unchanged.
  for (const auto& key : keys) {
    if (leases_.contains(key)) return nullptr;
  }
  // The set merges repeated keys: "mount:a" given twice becomes one entry.
  std::shared_ptr<HardwareLease> lease(new HardwareLease({keys.begin(), keys.end()}));
  for (const auto& key : lease->keys()) leases_[key] = lease;
  return lease;
}

void HardwareLeaseRegistry::releaseHardwareLease(HardwareLease& lease) {
  if (lease.released_) return;
  lease.released_ = true;
  for (const auto& key : lease.keys_) {
    const auto held = leases_.find(key);
    if (held != leases_.end() && held->second.get() == &lease) leases_.erase(held);
  }
}

}  // namespace orvane::common::state
