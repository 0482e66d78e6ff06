#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "host/ptp_device_service.h"
#include "host/usb_ptp_pipes.h"

namespace orvane::host {

// One PTP transaction over the bulk pipes: the command, the data-out
// container when given, then the data-in container (if the camera sends
// one) and the response, each as received.
class UsbPtpTransaction {
 public:
  // Transfers wait `slice` at a time, so that `stopped` (closing or
  // unplugging) is noticed between waits; `source` names the camera in
  // errors.
  UsbPtpTransaction(UsbPtpPipes& pipes, std::string source, std::function<bool()> stopped,
                    std::chrono::milliseconds slice = std::chrono::milliseconds(1000));

  // None when the response came; otherwise what went wrong. After
  // containers that cannot be read, the rest of the camera's answer is read
  // and dropped, so the next command meets only its own.
  std::optional<std::string> run(const PtpBytes& command, const std::optional<PtpBytes>& outData);

  std::optional<PtpBytes>& inData() { return inData_; }
  std::optional<PtpBytes>& response() { return response_; }

 private:
  std::optional<std::string> write(const PtpBytes& bytes);
  // Reads bulk-in until the camera has nothing more to send: a whole slice
  // without a byte, a stall (cleared) or the camera's end.
  void drainIn();

  UsbPtpPipes& pipes_;
  std::string source_;
  std::function<bool()> stopped_;
  std::chrono::milliseconds slice_;
  std::optional<PtpBytes> inData_;
  std::optional<PtpBytes> response_;
};

}  // namespace orvane::host
