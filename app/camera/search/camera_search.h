#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <vector>

#include "camera/search/ble_camera_sweep.h"
#include "camera/search/discovered_camera.h"
#include "camera/search/usb_camera_sweep.h"
#include "camera/search/wifi_camera_sweep.h"

namespace orvane::camera {

using CameraSweep = std::function<QCoro::Task<std::vector<DiscoveredCamera>>()>;
using ReportingCameraSweep = std::function<QCoro::Task<>(BleSweepReport report)>;

// The three sweeps of a search; tests give their own.
struct CameraSweeps {
  CameraSweep usb = [] { return usbSweep(); };
  CameraSweep wifi = [] { return wifiSweep(); };
  ReportingCameraSweep ble = [](BleSweepReport report) { return bleSweep(std::move(report)); };
};

// Runs the USB, Wi-Fi and Bluetooth sweeps at once. The USB and Wi-Fi lists
// are kept when their sweeps end, the Bluetooth list on every report; after
// each, `progress` gets the merged list (mergeSweepReports). Answers the
// merged list when all three have ended. The sweeps never fail.
QCoro::Task<std::vector<DiscoveredCamera>> searchAllLinks(
    std::function<void(const std::vector<DiscoveredCamera>&)> progress = {}, CameraSweeps sweeps = {});

}  // namespace orvane::camera
