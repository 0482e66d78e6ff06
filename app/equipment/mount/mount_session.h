#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/state/hardware_lease_registry.h"
#include "equipment/mount/core/mount_protocol.h"
#include "equipment/mount/core/mount_status.h"
#include "equipment/mount/mount_driver.h"
#include "equipment/mount/mount_link.h"

namespace orvane::equipment {

// Where a connect reaches the mount; a value not given keeps the session's.
struct MountEndpoint {
  MountTransport transport = MountTransport::wifi;
  std::optional<std::string> host;
  std::optional<int> port;
  // The INDIGO device to use; not given means any.
  std::optional<std::string> deviceName;
  std::optional<std::string> bleDeviceId;
};

// One direct connection to a telescope mount: it opens the link, builds the
// protocol's driver, keeps the status fresh with a 2 s poll, runs every
// command through one guard that records errors and notices a dropped link,
// and reopens a dropped link once. Every visible change emits changed().
// Lives on the UI loop until the end of the process.
class MountSession : public QObject {
  Q_OBJECT

 public:
  static constexpr auto kPollPeriod = std::chrono::milliseconds(2000);
  static constexpr auto kStatusQuietTime = std::chrono::milliseconds(30);
  static constexpr auto kCommandGap = std::chrono::milliseconds(120);
  static constexpr auto kReopenDelay = std::chrono::milliseconds(2000);
  static constexpr auto kConnectTimeout = std::chrono::milliseconds(5000);

  // The field defaults: disconnected, Wi-Fi, ZWO AM / LX200 at
  // 192.168.4.1:4030, slew rate 5, session number = now in microseconds.
  MountSession();
  ~MountSession() override;

  QCoro::Task<> connectMountSession(MountProtocol protocol, MountEndpoint endpoint = {});
  QCoro::Task<> disconnectMountSession();
  // One status read: full when forced or on every fifth poll. Skipped without
  // a driver or while a read runs; failures are recorded, never thrown.
  QCoro::Task<> pollMountStatus(bool force = false);
  // Runs one driver command. A result from a driver replaced meanwhile is
  // dropped; a failure becomes the last error (a closed link is handled as
  // dropped) and is thrown on only when asked. True when it succeeded.
  QCoro::Task<bool> runGuardedMountCommand(std::function<QCoro::Task<>(MountDriver&)> command,
                                           bool rethrow = false);
  // Stops every motion; never refused by a lease. Raises the motion
  // generation, so a move that sees it change knows it was overtaken.
  QCoro::Task<> stopMountMotion();
  // True when the mount's device is free for the zone; otherwise the last
  // error becomes "hardware_busy" and listeners are told.
  bool acquireHardwareLease(const common::HardwareZone& zone = {});

  std::string hardwareLeaseKey() const;
  std::string mountDeviceKey() const { return "mount:" + hardwareLeaseKey(); }
  // The driver's flags, with those of a capability it does not offer cleared.
  MountCapabilities mountCapabilities() const;

  MountConnection state() const { return state_; }
  MountProtocol protocol() const { return protocol_; }
  MountTransport transport() const { return transport_; }
  const std::string& host() const { return host_; }
  int port() const { return port_; }
  // The device asked for at connect ("" for any).
  const std::string& requestedDeviceName() const { return deviceName_; }
  const std::string& bleDeviceId() const { return bleDeviceId_; }
  const std::string& linkDescription() const { return linkDescription_; }
  std::int64_t generation() const { return generation_; }
  std::int64_t motionGeneration() const { return motionGeneration_; }
  const MountStatus& status() const { return status_; }
  const std::optional<MountModelInfo>& model() const { return model_; }
  std::optional<double> guideRate() const { return guideRate_; }
  bool answering() const { return answering_; }
  const std::optional<std::string>& lastError() const { return lastError_; }
  int slewRate() const { return slewRate_; }
  int pollCount() const { return pollCount_; }
  int statusReads() const { return statusReads_; }
  bool reopening() const { return reopening_; }
  const std::shared_ptr<MountDriver>& driver() const { return driver_; }

 signals:
  void changed();

 private:
  QCoro::Task<> runConnect(MountProtocol protocol, std::int64_t attempt);
  QCoro::Task<std::unique_ptr<MountLink>> openLink() const;
  std::shared_ptr<MountDriver> buildDriver(std::unique_ptr<MountLink> link) const;
  // Takes the driver out and resets everything the link gave.
  void closeMountLink();
  void handleMountLinkDrop();
  void reopenAfterDrop(std::int64_t scheduledAt);
  void recordFailure(const std::exception_ptr& error);

  MountProtocol protocol_ = MountProtocol::lx200;
  MountTransport transport_ = MountTransport::wifi;
  MountConnection state_ = MountConnection::disconnected;
  std::string host_ = "192.168.4.1";
  int port_ = 4030;
  std::string deviceName_;
  std::string bleDeviceId_;
  std::string linkDescription_;
  std::int64_t generation_;
  std::shared_ptr<MountDriver> driver_;
  MountStatus status_;
  std::optional<MountModelInfo> model_;
  std::optional<double> guideRate_;
  bool answering_ = false;
  std::optional<std::string> lastError_;
  int slewRate_ = 5;
  std::int64_t motionGeneration_ = 0;
  bool pollInFlight_ = false;
  int pollCount_ = 0;
  int statusReads_ = 0;
  bool reopening_ = false;
  QTimer pollTimer_;
  QTimer reopenTimer_;
};

// The device the session's mount is reached as: for a driver that picks one
// of a server's devices, the one it talks to now ("" until chosen); else the
// device asked for at connect.
std::string mountSessionDeviceName(const MountSession& session);
std::int64_t mountMotionGeneration(const MountSession& session);

// Sends the mount to its home position, then polls the status. Refused with
// "hardware_busy" while another job holds the mount; a failure of the
// command becomes the session's last error, never the caller's. Does nothing
// when the mount cannot go home (its views do not offer it then).
QCoro::Task<> sendMountHome(MountSession& session, common::HardwareZone zone = {});
// Sets the tracking rate, then reads the whole status so the rate shows at
// once (also after a failure). Refused, recorded and skipped without the
// capability as sendMountHome.
QCoro::Task<> setMountTrackingRate(MountSession& session, MountTrackingRate rate, common::HardwareZone zone = {});

}  // namespace orvane::equipment
