#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orvane::camera {

class CameraDriver;
class CameraLeaseTable;

// The right to drive one camera for a long owner (a capture run, an exposure
// probe, an automatic exposure write), granted for one connection generation
// and one driver. It dies with its connection: a reconnect, a resume or a
// park makes it useless.
class CameraLease {
 public:
  CameraLease(std::weak_ptr<CameraLeaseTable> table, std::int64_t generation, std::shared_ptr<CameraDriver> driver)
      : table_(std::move(table)), generation_(generation), driver_(std::move(driver)) {}

  std::int64_t generation() const { return generation_; }
  const std::shared_ptr<CameraDriver>& driver() const { return driver_; }
  bool active() const { return active_; }
  std::weak_ptr<CameraLeaseTable> table() const { return table_; }

 private:
  friend class CameraLeaseTable;
  std::weak_ptr<CameraLeaseTable> table_;
  std::int64_t generation_;
  std::shared_ptr<CameraDriver> driver_;
  bool active_ = true;
};

// Holds at most one current lease. Refusals are state errors with the codes
// "camera_lease_unavailable", "camera_lease_expired" and
// "camera_connection_generation_changed"; an empty owner is an argument error.
class CameraLeaseTable : public std::enable_shared_from_this<CameraLeaseTable> {
 public:
  const std::shared_ptr<CameraLease>& current() const { return current_; }

  // A new active lease that becomes the current one; "camera_lease_unavailable"
  // while the current lease is active. The owner id is checked, not kept.
  std::shared_ptr<CameraLease> grantCameraLease(std::int64_t generation, std::shared_ptr<CameraDriver> driver,
                                     const std::string& ownerId);
  // Lets a command through: without a current lease only when none is
  // presented; with one only when that very lease is presented, active, and
  // was granted for this generation and driver.
  void checkCameraLease(std::int64_t generation, const CameraDriver* driver, const CameraLease* presented) const;
  // Marks the lease inactive and clears it when it is the current one;
  // nothing for none.
  static void releaseCameraLease(const std::shared_ptr<CameraLease>& lease);
  // Ends the current lease when it was granted for `driver`.
  void revokeLeaseOfDriver(const CameraDriver* driver);

 private:
  std::shared_ptr<CameraLease> current_;
};

}  // namespace orvane::camera
