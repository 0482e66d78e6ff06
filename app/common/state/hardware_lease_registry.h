#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane::common::inline state {

// A device operation refused because of a lease: what() is "hardware_busy"
// (another job holds the device) or "hardware_lease_released" (work started
// under a lease that was already given back).
class HardwareLeaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HardwareLeaseRegistry;

// One job's claim on a set of device keys ("mount:eq6", "camera:Z6_2"), from
// leaseHardware until releaseHardwareLease; a released lease is never used
// again.
class HardwareLease {
 public:
  const std::set<std::string>& keys() const { return keys_; }
  bool released() const { return released_; }

 private:
  friend class HardwareLeaseRegistry;
  explicit HardwareLease(std::set<std::string> keys) : keys_(std::move(keys)) {}

  std::set<std::string> keys_;
  bool released_ = false;
};

// The asynchronous context of a leasing job. Coroutines carry no ambient
// context across their suspensions, so the job's zone is a value:
// runWithHardwareLease hands it to the job's work, and the work passes it on
// to the device operations it calls (and captures it in the timers and tasks
// it starts). Code that holds no zone, or another job's, sees leased devices
// as busy; the default zone is "outside every lease".
class HardwareZone {
 public:
  HardwareZone() = default;
  // The lease the zone runs under; null outside every lease.
  const HardwareLease* lease() const { return lease_.get(); }

 private:
  friend class HardwareLeaseRegistry;
  explicit HardwareZone(std::shared_ptr<const HardwareLease> lease) : lease_(std::move(lease)) {}

  std::shared_ptr<const HardwareLease> lease_;
};

// Which job holds which device, so that a long job (a Go To, a scheduled
// capture, a focus run) keeps other code off its devices. Device keys are
// kind ":" identifier ("camera:", "focuser:", "focuser:sharpcap:", "mount:",
// "sharpcap:", "usb:"). Used on the UI loop; no locks.
class HardwareLeaseRegistry {
 public:
  // The process's registry, created on first use.
  static HardwareLeaseRegistry& instance();

  HardwareLeaseRegistry() = default;
  HardwareLeaseRegistry(const HardwareLeaseRegistry&) = delete;
  HardwareLeaseRegistry& operator=(const HardwareLeaseRegistry&) = delete;

  // True when no lease holds the key, or when the one that holds it is the
  // zone's lease.
  bool isHardwareFree(const std::string& key, const HardwareZone& zone = {}) const;
  // Throws HardwareLeaseError "hardware_busy" unless isHardwareFree.
  void requireHardwareFree(const std::string& key, const HardwareZone& zone = {}) const;

  // A new lease over the keys, or null when any key is already held (by any
  // lease, the caller's own too); then nothing is taken.
  std::shared_ptr<HardwareLease> leaseHardware(const std::vector<std::string>& keys);
  // Marks the lease released and frees its keys where they still map to it;
  // a second call does nothing.
  void releaseHardwareLease(HardwareLease& lease);

  // Runs work(zone) in the lease's zone and answers its result; throws
  // HardwareLeaseError "hardware_lease_released" (through co_await) when the
  // lease is released. `work` is a callable taking a HardwareZone and
  // returning a QCoro::Task.
  template <typename Work>
  auto runWithHardwareLease(std::shared_ptr<const HardwareLease> lease, Work work)
      -> std::invoke_result_t<Work&, HardwareZone>;

 private:
  std::map<std::string, std::shared_ptr<HardwareLease>> leases_;
};

template <typename Work>
auto HardwareLeaseRegistry::runWithHardwareLease(std::shared_ptr<const HardwareLease> lease, Work work)
    -> std::invoke_result_t<Work&, HardwareZone> {
  if (lease->released()) throw HardwareLeaseError("hardware_lease_released");
  HardwareZone zone(std::move(lease));
  co_return co_await work(std::move(zone));
}

}  // namespace orvane::common::state
