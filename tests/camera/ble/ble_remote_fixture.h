#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/ble/drivers/ble_camera_remote.h"
#include "camera/camera_error.h"
#include "support/devices/camera_remote_sim/camera_remote_peripherals.h"
#include "support/devices/ble/simulated_ble_central.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera::testing {

using orvane::testing::devices::bytesOf;
using orvane::testing::devices::CameraRemoteBody;
using orvane::testing::devices::CameraRemoteBodyOptions;

// A simulated body behind the app's Bluetooth central, the pauses a remote
// asked for (recorded, not waited), and the log.
class BleRemoteTest : public ::testing::Test {
 protected:
  // Adds `body` to the central; a scan has seen it unless it is bonded.
  platform::BleDeviceInfo place(const CameraRemoteBody& body) {
    central.add(body.peripheral());
    orvane::testing::runTask(central.scan(std::chrono::milliseconds(1)));
    return {body.peripheral()->id(), body.peripheral()->name(), -60, body.peripheral()->advertisedServices,
            body.peripheral()->manufacturerData};
  }
  BleRemotePause recordPauses() {
    return [this](std::chrono::milliseconds span) -> QCoro::Task<> {
      pauses.push_back(span);
      co_return;
    };
  }
  // The CameraError a task fails with.
  template <typename T>
  CameraError failure(QCoro::Task<T> task) {
    auto error = orvane::testing::failureOf<CameraError>(std::move(task));
    if (!error) {
      ADD_FAILURE() << "no CameraError";
      return CameraError(CameraErrorKind::failed, "");
    }
    return *error;
  }

  orvane::testing::devices::SimulatedBleCentral central;
  std::vector<std::chrono::milliseconds> pauses;
  orvane::testing::LogCapture log;
};

}  // namespace orvane::camera::testing
