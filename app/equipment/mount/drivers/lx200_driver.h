#pragma once

#include <memory>

#include "equipment/mount/core/lx200_status.h"
#include "equipment/mount/mount_driver.h"
#include "equipment/mount/mount_line_transport.h"

namespace orvane::equipment {

// The LX200 command language as the ZWO AM mounts and other LX200-style
// controllers speak it: identity, status, home, tracking rates and stop.
class Lx200Driver final : public MountDriver, public MountHoming, public MountTracking, public MountGuiding {
 public:
  // `timeout`: how long a query waits for its reply.
  Lx200Driver(std::shared_ptr<MountLineTransport> transport, std::chrono::milliseconds timeout);

  QCoro::Task<> prepare() override;
  QCoro::Task<MountModelInfo> readModel() override;
  QCoro::Task<MountStatus> readStatus(bool fullRead, std::chrono::milliseconds commandGap,
                                      MountStatus previous) override;
  QCoro::Task<> stop() override;
  MountCapabilities capabilities() const override;
  bool isLinkClosed() const override;
  QCoro::Task<> close() override;
  MountHoming* homing() override { return this; }
  MountTracking* tracking() override { return this; }
  MountGuiding* guiding() override { return this; }

  QCoro::Task<> home() override;
  QCoro::Task<> setTrackingRate(MountTrackingRate rate) override;
  QCoro::Task<std::optional<double>> readGuideRate() override;

  bool isZwoAm() const { return zwoAm_; }

 private:
  enum class Reply { none, digit, terminated };

  // One exchange; a reply that never came reads as the empty text.
  QCoro::Task<std::string> ask(std::string command, Reply reply);

  std::shared_ptr<MountLineTransport> transport_;
  std::chrono::milliseconds timeout_;
  bool zwoAm_ = false;
  TrackingRateLearner rateLearner_;
};

}  // namespace orvane::equipment
