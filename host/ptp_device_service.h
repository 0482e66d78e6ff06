#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane::host {

// The bytes of one PTP container (command, data, response or event) as they
// travel over the link, unchanged.
using PtpBytes = std::vector<std::uint8_t>;

class PtpCameraDevice;

// What a camera tells the one driving it. Every callback arrives on the main
// thread, after the request that caused it has returned.
class PtpCameraDelegate {
 public:
  virtual ~PtpCameraDelegate() = default;
  // The outcome of requestOpenSession: no error when the session is open.
  virtual void didOpenSession(PtpCameraDevice& camera, std::optional<std::string> error) = 0;
  virtual void didCloseSession(PtpCameraDevice& camera, std::optional<std::string> error) = 0;
  // The camera is gone (its own notice; the browser sends its own too).
  virtual void didRemoveDevice(PtpCameraDevice& camera) = 0;
  // One event container from a camera whose session is open.
  virtual void didReceivePtpEvent(PtpCameraDevice& camera, PtpBytes event) = 0;
};

// Receives the outcome of one requestSendPtpCommand.
class PtpCommandTarget {
 public:
  virtual ~PtpCommandTarget() = default;
  // `inData` and `response` are none when the camera delivered none;
  // `context` is the value given with the request.
  virtual void didSendPtpCommand(PtpCameraDevice& camera, PtpBytes command, std::optional<PtpBytes> inData,
                                 std::optional<PtpBytes> response, std::optional<std::string> error,
                                 std::optional<std::int64_t> context) = 0;
};

// One still-image camera the service found. Requests return at once; their
// outcomes arrive as callbacks of the delegate or the command target. Both are
// held weakly: a callback for one that is gone is dropped.
class PtpCameraDevice {
 public:
  virtual ~PtpCameraDevice() = default;
  // Empty when the camera does not say.
  virtual std::string name() const = 0;
  // A text that stays the same while the camera is connected; empty when the
  // service has none for it.
  virtual std::string uuidString() const = 0;
  virtual void setDelegate(std::weak_ptr<PtpCameraDelegate> delegate) = 0;
  virtual void requestOpenSession() = 0;
  virtual void requestCloseSession() = 0;
  // Sends the command container, then the data-out container when there is
  // one, and answers the data-in and response containers as received.
  virtual void requestSendPtpCommand(PtpBytes command, std::optional<PtpBytes> outData,
                                     std::weak_ptr<PtpCommandTarget> target, std::int64_t context) = 0;
};

// What the browser tells its delegate, on the main thread. `moreComing` and
// `moreGoing` say that further changes of the same batch follow at once.
class PtpDeviceBrowserDelegate {
 public:
  virtual ~PtpDeviceBrowserDelegate() = default;
  virtual void didAddDevice(std::shared_ptr<PtpCameraDevice> camera, bool moreComing) = 0;
  virtual void didRemoveDevice(std::shared_ptr<PtpCameraDevice> camera, bool moreGoing) = 0;
};

// The system's image-capture service as the camera bridge sees it: a browser
// of the still-image cameras connected to the computer. Only cameras reach the
// delegate. Browsing starts with `start` and runs until the service is gone.
class PtpDeviceService {
 public:
  virtual ~PtpDeviceService() = default;
  virtual void setDelegate(std::weak_ptr<PtpDeviceBrowserDelegate> delegate) = 0;
  virtual void start() = 0;
  virtual bool isBrowsing() const = 0;
};

}  // namespace orvane::host
