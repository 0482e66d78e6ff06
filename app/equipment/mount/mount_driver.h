#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>

#include "equipment/mount/core/mount_status.h"
#include "equipment/mount/mount_guiding.h"
#include "equipment/mount/mount_homing.h"
#include "equipment/mount/mount_tracking.h"

namespace orvane::equipment {

// One mount protocol spoken over an open link. A session creates one per
// connection, calls it one operation at a time and drops it when the link
// closes. Failures are exceptions whose text the session shows. What only
// some mounts do is a capability the caller asks for (homing(), tracking(),
// guiding()): none when the mount lacks it.
class MountDriver {
 public:
  virtual ~MountDriver() = default;

  // Called once right after the link opened, before anything else.
  virtual QCoro::Task<> prepare() = 0;
  virtual QCoro::Task<MountModelInfo> readModel() = 0;
  // A status read; without `fullRead` a driver may carry fields over from
  // `previous`. `commandGap` is the pause between the commands of the read.
  virtual QCoro::Task<MountStatus> readStatus(bool fullRead, std::chrono::milliseconds commandGap,
                                              MountStatus previous) = 0;
  // Stops every motion.
  virtual QCoro::Task<> stop() = 0;
  virtual MountCapabilities capabilities() const = 0;
  // The link under the driver has closed.
  virtual bool isLinkClosed() const = 0;
  virtual QCoro::Task<> close() = 0;

  // The capabilities; each lives as long as the driver.
  virtual MountHoming* homing() { return nullptr; }
  virtual MountTracking* tracking() { return nullptr; }
  virtual MountGuiding* guiding() { return nullptr; }

  // For a driver that picks one of the devices a server offers: the device it
  // talks to now, "" until it has chosen. None for drivers of one mount.
  virtual std::optional<std::string> deviceInUse() const { return std::nullopt; }
};

}  // namespace orvane::equipment
