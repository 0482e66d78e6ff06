#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>

#include "equipment/mount/core/mount_status.h"

namespace orvane::equipment {

// One mount protocol spoken over an open link. A session creates one per
// connection, calls it one operation at a time and drops it when the link
// closes. Failures are exceptions whose text the session shows.
class MountDriver {
 public:
  virtual ~MountDriver() = default;

  // Called once right after the link opened, before anything else.
  virtual QCoro::Task<> prepare() = 0;
  virtual QCoro::Task<MountModelInfo> readModel() = 0;
  // The guide rate as a fraction of sidereal; none when the protocol has none.
  virtual QCoro::Task<std::optional<double>> readGuideRate() = 0;
  // A status read; without `fullRead` a driver may carry fields over from
  // `previous`. `commandGap` is the pause between the commands of the read.
  virtual QCoro::Task<MountStatus> readStatus(bool fullRead, std::chrono::milliseconds commandGap,
                                              MountStatus previous) = 0;
  virtual QCoro::Task<> home() = 0;
  virtual QCoro::Task<> setTrackingRate(MountTrackingRate rate) = 0;
  // Stops every motion.
  virtual QCoro::Task<> stop() = 0;
  virtual MountCapabilities capabilities() const = 0;
  // The link under the driver has closed.
  virtual bool isLinkClosed() const = 0;
  virtual QCoro::Task<> close() = 0;
  // For a driver that picks one of the devices a server offers: the device it
  // talks to now, "" until it has chosen. None for drivers of one mount.
  virtual std::optional<std::string> deviceInUse() const { return std::nullopt; }
};

}  // namespace orvane::equipment
