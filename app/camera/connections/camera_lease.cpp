/*
 * Keeps a single slot for the current lease: a grant fills it, a check compares the presented
 * lease with it, and a release or revocation empties it. Each lease also carries its own active
 * flag, so copies still held elsewhere go dead too.
 */
#include "camera/connections/camera_lease.h"

#include <stdexcept>

#include "camera/camera_error.h"

namespace orvane::camera {

std::shared_ptr<CameraLease> CameraLeaseTable::grantCameraLease(std::int64_t generation, std::shared_ptr<CameraDriver> driver,
                                                     const std::string& ownerId) {
  if (ownerId.empty()) throw std::invalid_argument("ownerId must be non-empty");
  if (current_ && current_->active()) throw CameraError(CameraErrorKind::state, "camera_lease_unavailable");
  // The lease can find its table again only when a shared_ptr owns the table; otherwise
  // weak_from_this() is empty.
  current_ = std::make_shared<CameraLease>(weak_from_this(), generation, std::move(driver));
  return current_;
}

void CameraLeaseTable::checkCameraLease(std::int64_t generation, const CameraDriver* driver,
                             const CameraLease* presented) const {
  if (!current_) {
    if (presented) throw CameraError(CameraErrorKind::state, "camera_lease_expired");
    return;
  }
  if (presented != current_.get() || !presented->active()) {
    throw CameraError(CameraErrorKind::state, "camera_lease_unavailable");
  }
  // A lease granted at generation 4 is refused once the caller passes 5, though it is still
  // current and active.
  if (presented->generation() != generation || presented->driver().get() != driver) {
    throw CameraError(CameraErrorKind::state, "camera_connection_generation_changed");
  }
}

void CameraLeaseTable::releaseCameraLease(const std::shared_ptr<CameraLease>& lease) {
  if (!lease) return;
  lease->active_ = false;
  // Releasing a revoked lease late must not clear a newer grant.
  if (auto table = lease->table_.lock(); table && table->current_ == lease) table->current_.reset();
}

void CameraLeaseTable::revokeLeaseOfDriver(const CameraDriver* driver) {
  if (current_ && current_->driver().get() == driver) {
    current_->active_ = false;
    current_.reset();
  }
}

}  // namespace orvane::camera
