#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "support/devices/ptp_camera_sim/ptp_camera_engine.h"
#include "support/devices/ptp_usb/simulated_ptp_service.h"

namespace orvane::testing::devices {

// Puts a simulated body behind a camera of the simulated USB service, so
// that the host channel's "sendCommand" reaches the engine as real PTP USB
// containers and the engine's events come back as event containers. The
// camera's link faults apply: a stall holds the replies until released, a
// drop fails the command as an unplugged camera does.
class UsbPtpCameraLink {
 public:
  UsbPtpCameraLink(PtpCameraEngine& camera, std::shared_ptr<SimulatedPtpCamera> port);
  ~UsbPtpCameraLink();
  UsbPtpCameraLink(const UsbPtpCameraLink&) = delete;
  UsbPtpCameraLink& operator=(const UsbPtpCameraLink&) = delete;

 private:
  void answer(const host::PtpBytes& command, const std::optional<host::PtpBytes>& outData,
              SimulatedPtpCamera::Reply reply);

  struct Held {
    std::optional<host::PtpBytes> inData;
    host::PtpBytes response;
    SimulatedPtpCamera::Reply reply;
  };

  PtpCameraEngine& camera_;
  std::shared_ptr<SimulatedPtpCamera> port_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::deque<Held> held_;
  int eventSink_ = -1;
};

}  // namespace orvane::testing::devices
