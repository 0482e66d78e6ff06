#pragma once

#include <QCoro/QCoroTask>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/ptp_device_service.h"
#include "platform/core/completer.h"

namespace orvane::host {

// Lets the application drive the still-image cameras on the computer in PTP
// over the channel kPtpCameraChannel: "listDevices", "open", "close" and
// "sendCommand", whose containers the application builds itself and the
// bridge passes through unchanged; it calls "devicesChanged" and "ptpEvent"
// back. Everything runs on the main thread.
class PtpCameraBridge : public PtpDeviceBrowserDelegate,
                        public PtpCameraDelegate,
                        public PtpCommandTarget,
                        public std::enable_shared_from_this<PtpCameraBridge> {
 public:
  // Runs `task` on the main loop once `delay` has passed.
  using DelayedTaskScheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> task)>;

  // The main loop's timers.
  static DelayedTaskScheduler mainLoopScheduler();

  // Creates the bridge over `service`, makes it the service's delegate and
  // installs it as the channel's call handler, which keeps it alive.
  // Browsing starts with the first "listDevices".
  static std::shared_ptr<PtpCameraBridge> attach(std::shared_ptr<PtpDeviceService> service,
                                                 DelayedTaskScheduler schedule = mainLoopScheduler());

  // Answers one call of the channel.
  QCoro::Task<nlohmann::json> handle(std::string method, nlohmann::json args);

  void didAddDevice(std::shared_ptr<PtpCameraDevice> camera, bool moreComing) override;
  void didRemoveDevice(std::shared_ptr<PtpCameraDevice> camera, bool moreGoing) override;

  void didOpenSession(PtpCameraDevice& camera, std::optional<std::string> error) override;
  void didCloseSession(PtpCameraDevice& camera, std::optional<std::string> error) override;
  void didRemoveDevice(PtpCameraDevice& camera) override;
  void didReceivePtpEvent(PtpCameraDevice& camera, PtpBytes event) override;

  void didSendPtpCommand(PtpCameraDevice& camera, PtpBytes command, std::optional<PtpBytes> inData,
                         std::optional<PtpBytes> response, std::optional<std::string> error,
                         std::optional<std::int64_t> context) override;

  // The id under which the application knows `camera`: its UUID, or "obj-"
  // and the hash of its identity when it has none.
  static std::string idFor(const PtpCameraDevice& camera);

  PtpCameraBridge(std::shared_ptr<PtpDeviceService> browser, DelayedTaskScheduler schedule);

 private:
  using Reply = platform::Completer<nlohmann::json>;

  QCoro::Task<nlohmann::json> listDevices();
  QCoro::Task<nlohmann::json> openSession(const nlohmann::json& args);
  QCoro::Task<nlohmann::json> closeSession(const nlohmann::json& args);
  QCoro::Task<nlohmann::json> sendCommand(const nlohmann::json& args);
  nlohmann::json deviceEntries() const;
  // Calls the application without waiting for its answer; only while the
  // bridge is attached to its channel.
  void sendEvent(std::string method, nlohmann::json args = nullptr) const;
  // Runs `task` after `delay` if the bridge still exists then.
  void later(std::chrono::milliseconds delay, std::function<void(PtpCameraBridge&)> task);

  std::optional<std::string> channel;
  std::shared_ptr<PtpDeviceService> browser;
  std::map<std::string, std::shared_ptr<PtpCameraDevice>> devices;
  std::optional<Reply> pendingListDevices;
  // A second request for a camera whose first still waits joins it: both
  // get the one outcome.
  std::map<std::string, std::vector<Reply>> openSessionResults;
  std::map<std::string, std::vector<Reply>> closeSessionResults;
  std::map<std::int64_t, Reply> pendingCommandResults;
  std::int64_t nextCommandRequestId = 0;
  std::map<std::int64_t, std::string> pendingCommandDeviceIds;

  DelayedTaskScheduler schedule_;
};

}  // namespace orvane::host
