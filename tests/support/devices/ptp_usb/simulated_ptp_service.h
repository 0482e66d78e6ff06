#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ptp_device_service.h"
#include "support/devices/simulator_clock.h"

namespace orvane::testing::devices {

// Codes of the PTP standard the simulated cameras answer.
namespace ptp_usb {
inline constexpr std::uint16_t kGetDeviceInfo = 0x1001;
inline constexpr std::uint16_t kOpenSession = 0x1002;
inline constexpr std::uint16_t kCloseSession = 0x1003;
inline constexpr std::uint16_t kGetObject = 0x1009;
inline constexpr std::uint16_t kGetDevicePropValue = 0x1015;
inline constexpr std::uint16_t kSetDevicePropValue = 0x1016;

inline constexpr std::uint16_t kOk = 0x2001;
inline constexpr std::uint16_t kSessionNotOpen = 0x2003;
inline constexpr std::uint16_t kOperationNotSupported = 0x2005;
inline constexpr std::uint16_t kIncompleteTransfer = 0x2007;
inline constexpr std::uint16_t kInvalidObjectHandle = 0x2009;
inline constexpr std::uint16_t kDevicePropNotSupported = 0x200A;
inline constexpr std::uint16_t kSessionAlreadyOpen = 0x201E;

inline constexpr std::uint16_t kCommandBlock = 1;
inline constexpr std::uint16_t kDataBlock = 2;
inline constexpr std::uint16_t kResponseBlock = 3;
inline constexpr std::uint16_t kEventBlock = 4;

// A container: the 12-byte little-endian header (length, type, code,
// transaction id), then the 32-bit parameters or the payload.
host::PtpBytes container(std::uint16_t type, std::uint16_t code, std::uint32_t transactionId,
                         const std::vector<std::uint32_t>& parameters = {});
host::PtpBytes dataContainer(std::uint16_t code, std::uint32_t transactionId, const host::PtpBytes& payload);
// The response code of a response container; none when it is not one.
std::optional<std::uint16_t> responseCode(const host::PtpBytes& response);
// The payload of a data container (the bytes after its header).
host::PtpBytes payloadOf(const host::PtpBytes& data);
}  // namespace ptp_usb

class SimulatedPtpService;

// One still-image camera on a simulated USB port: it answers the standard's
// GetDeviceInfo, OpenSession, CloseSession, GetObject (a data phase of any
// size), GetDevicePropValue and SetDevicePropValue (a data-out phase), and
// OperationNotSupported to anything else; operations other than
// GetDeviceInfo and OpenSession need an open session. Its outcomes arrive as
// callbacks on later turns of the Qt loop, or after a delay of the clock.
class SimulatedPtpCamera : public host::PtpCameraDevice, public std::enable_shared_from_this<SimulatedPtpCamera> {
 public:
  struct Received {
    host::PtpBytes command;
    std::optional<host::PtpBytes> outData;
  };

  SimulatedPtpCamera(SimulatorClock& clock, std::string name, std::string uuid);

  std::string name() const override { return name_; }
  std::string uuidString() const override { return uuid_; }
  void setDelegate(std::weak_ptr<host::PtpCameraDelegate> delegate) override { delegate_ = std::move(delegate); }
  void requestOpenSession() override;
  void requestCloseSession() override;
  void requestSendPtpCommand(host::PtpBytes command, std::optional<host::PtpBytes> outData,
                             std::weak_ptr<host::PtpCommandTarget> target, std::int64_t context) override;

  // The session requests are taken but never confirmed.
  void withholdSessionOpen() { withholdOpen_ = true; }
  void withholdSessionClose() { withholdClose_ = true; }
  // The next session open fails with `error`.
  void failNextSessionOpen(std::string error) { openError_ = std::move(error); }
  // Every later command completes with `error` and no data.
  void failCommands(std::string error) { commandError_ = std::move(error); }
  // Command completions come `delay` of the clock after the request.
  void delayCompletions(std::chrono::milliseconds delay) { completionDelay_ = delay; }
  // An object that GetObject answers under `handle`.
  void storeObject(std::uint32_t handle, host::PtpBytes bytes) { objects_[handle] = std::move(bytes); }
  // Sends an event container to the delegate while a session is open.
  void emitEvent(std::uint16_t code, const std::vector<std::uint32_t>& parameters = {});
  // The same for a container built elsewhere, sent unchanged.
  void emitEventContainer(host::PtpBytes event);

  // A whole simulated body answers the commands in place of the answers
  // above: it gets each command block with its data-out block and calls
  // `reply` once, at once or later, with the data-in and response blocks or
  // an error. failCommands still applies first; the body keeps its own time.
  using Reply = std::function<void(std::optional<host::PtpBytes> inData, std::optional<host::PtpBytes> response,
                                   std::optional<std::string> error)>;
  using Answerer =
      std::function<void(const host::PtpBytes& command, const std::optional<host::PtpBytes>& outData, Reply reply)>;
  void answerWith(Answerer answerer) { answerer_ = std::move(answerer); }

  bool sessionOpen() const { return sessionOpen_; }
  bool plugged() const { return plugged_; }
  const std::vector<Received>& received() const { return received_; }
  // The value last written with SetDevicePropValue.
  std::optional<host::PtpBytes> propertyValue(std::uint16_t property) const;

 private:
  friend class SimulatedPtpService;

  struct Answer {
    std::optional<host::PtpBytes> inData;
    host::PtpBytes response;
  };
  Answer answer(const host::PtpBytes& command, const std::optional<host::PtpBytes>& outData);
  host::PtpBytes deviceInfo() const;
  // Runs `callback` with the delegate on a later loop turn, if the camera
  // is still plugged in then.
  void toDelegate(std::function<void(host::PtpCameraDelegate&, host::PtpCameraDevice&)> callback);

  SimulatorClock& clock_;
  std::string name_;
  std::string uuid_;
  std::weak_ptr<host::PtpCameraDelegate> delegate_;
  bool plugged_ = false;
  bool sessionOpen_ = false;
  bool withholdOpen_ = false;
  bool withholdClose_ = false;
  std::optional<std::string> openError_;
  std::optional<std::string> commandError_;
  std::chrono::milliseconds completionDelay_{0};
  std::map<std::uint32_t, host::PtpBytes> objects_;
  std::map<std::uint16_t, host::PtpBytes> properties_;
  std::vector<Received> received_;
  Answerer answerer_;
};

// The image-capture service of a computer whose USB ports the test plugs
// simulated cameras into. Cameras plugged in before browsing starts are
// announced when it starts.
class SimulatedPtpService : public host::PtpDeviceService {
 public:
  explicit SimulatedPtpService(SimulatorClock& clock) : clock_(clock) {}

  void setDelegate(std::weak_ptr<host::PtpDeviceBrowserDelegate> delegate) override { delegate_ = std::move(delegate); }
  void start() override;
  bool isBrowsing() const override { return browsing_ && !browsingUnreported_; }
  // Browsing starts but is not reported until reportBrowsing, as a service
  // that is slow to say so.
  void reportBrowsingLate() { browsingUnreported_ = true; }
  void reportBrowsing() { browsingUnreported_ = false; }

  std::shared_ptr<SimulatedPtpCamera> makeCamera(std::string name, std::string uuid = {});
  // Plugs the cameras in as one batch: each is announced with "more coming"
  // but the last.
  void plugIn(const std::vector<std::shared_ptr<SimulatedPtpCamera>>& cameras);
  // Unplugs them as one batch: each camera tells its delegate, then the
  // browser announces each with "more going" but the last.
  void unplug(const std::vector<std::shared_ptr<SimulatedPtpCamera>>& cameras);

  int startCount() const { return startCount_; }

 private:
  void announce(const std::vector<std::shared_ptr<SimulatedPtpCamera>>& cameras, bool added);

  SimulatorClock& clock_;
  std::weak_ptr<host::PtpDeviceBrowserDelegate> delegate_;
  bool browsing_ = false;
  bool browsingUnreported_ = false;
  int startCount_ = 0;
  std::vector<std::shared_ptr<SimulatedPtpCamera>> plugged_;
};

}  // namespace orvane::testing::devices
