#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/stream.h"

namespace orvane::camera {

// A camera the host lists on "orvane/ptp_camera_ios".
struct NativePtpConnection {
  std::string id;
  std::string name;  // "Camera" when the host gave none

  bool operator==(const NativePtpConnection&) const = default;
};

// A host camera as a saved camera is connected to it: USB ids are 0 when
// the host does not tell them.
struct UsbCameraHandle {
  std::string name;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string hostDeviceId;

  bool operator==(const UsbCameraHandle&) const = default;
};

// What a saved USB camera remembers of its body.
struct HostCameraQuery {
  std::optional<std::string> hostDeviceId;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string model;
};

// One "ptpEvent" of the host: the camera's id and the event container.
struct HostPtpEvent {
  std::string cameraId;
  std::vector<std::uint8_t> data;
};

// Installs, once per process, the handler of the host's calls on the
// channel: "devicesChanged" and "ptpEvent" go to the two streams below;
// other methods are ignored; every call is answered with no value.
void listenToHostCameraChannel();
const platform::Stream<std::monostate>& hostDevicesChanged();
const platform::Stream<HostPtpEvent>& hostPtpEvents();

// Asks the host for its cameras ("listDevices"); an absent host plug-in
// gives none, another failure is logged and gives none. Entries without an
// id are skipped.
QCoro::Task<std::vector<NativePtpConnection>> listHostCameras();

// The listed camera a saved camera stands for: the one with its host device
// id; without one, and with no USB ids, the one named like its model, else
// the first; with USB ids but no host device id, none.
std::optional<UsbCameraHandle> chooseHostCamera(const std::vector<NativePtpConnection>& cameras,
                                                const HostCameraQuery& query);
QCoro::Task<std::optional<UsbCameraHandle>> findHostCamera(HostCameraQuery query);

}  // namespace orvane::camera
