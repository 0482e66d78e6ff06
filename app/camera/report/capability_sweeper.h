#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace orvane::camera {

class CameraClock;
class CameraConnectionManager;
class CameraDriver;

// How long one sweep may ask, and after how many DeviceBusy answers in a row
// it gives up.
inline constexpr std::chrono::seconds kCapabilitySweepBudget{20};
inline constexpr int kCapabilitySweepBusyLimit = 8;

// Asks the camera's descriptor (GetDevicePropDesc) of every device property
// its DeviceInfo lists and the driver does not know yet, in ascending code
// order, and attaches the result to the driver unless another connection
// started meanwhile. Runs only when the DeviceInfo lists GetDevicePropDesc
// and the driver has a PTP link; it never fails: a failure is logged
// "ridizu: capability sweep failed (non-fatal): ".
QCoro::Task<> sweepCapabilities(std::shared_ptr<CameraDriver> driver, CameraConnectionManager& manager,
                                CameraClock& clock);

// Makes `manager` sweep each newly connected camera without waiting for it.
void installCapabilitySweeper(CameraConnectionManager& manager, CameraClock& clock);

}  // namespace orvane::camera
