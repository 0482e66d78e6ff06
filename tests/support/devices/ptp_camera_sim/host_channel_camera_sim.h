#pragma once

#include <memory>
#include <string>

#include "host/ptp_camera_bridge.h"
#include "support/devices/ptp_camera_sim/ptp_camera_engine.h"
#include "support/devices/ptp_camera_sim/usb_ptp_camera_link.h"
#include "support/devices/ptp_usb/simulated_ptp_service.h"
#include "support/devices/simulator_clock.h"

namespace orvane::testing::devices {

// A simulated body on the computer's USB port as the application reaches it:
// the host's camera bridge answers the channel "orvane/ptp_camera_ios" over
// the simulated still-image service, and the body's engine answers the PTP
// containers of "sendCommand" and sends its events as "ptpEvent". The
// bridge's delays (the first "listDevices" waits 1.5 s for the browser) run
// on `clock`: a test advances it once `clock().sleepers()` is above 0.
class HostChannelCameraSim {
 public:
  // A body of `make` under the host device name `name` and id `id`.
  HostChannelCameraSim(const std::string& make, std::string name, std::string id);
  ~HostChannelCameraSim();
  HostChannelCameraSim(const HostChannelCameraSim&) = delete;
  HostChannelCameraSim& operator=(const HostChannelCameraSim&) = delete;

  PtpCameraEngine& camera() { return camera_; }
  SimulatedPtpCamera& port() { return *port_; }
  SimulatedPtpService& service() { return *service_; }
  SimulatorClock& clock() { return clock_; }
  // Pulls the cable: the bridge hears of it and calls "devicesChanged".
  void unplug() { service_->unplug({port_}); }

 private:
  SimulatorClock clock_;
  std::shared_ptr<SimulatedPtpService> service_;
  std::shared_ptr<SimulatedPtpCamera> port_;
  PtpCameraEngine camera_;
  UsbPtpCameraLink link_;
  std::weak_ptr<host::PtpCameraBridge> bridge_;
};

}  // namespace orvane::testing::devices
