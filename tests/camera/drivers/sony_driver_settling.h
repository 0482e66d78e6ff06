#pragma once

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/sony_camera_driver.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::camera::testing {

// Disconnects every camera of `manager` and, when a Sony driver was the one
// connected, runs the loop until its debounced property read has ended. That
// read waits on a real timer after the body's last property change (often the
// test's own teardown), and a process that ends before the timer fires leaves
// the waiting coroutine behind as a leak.
inline void disconnectAllSettlingSony(
    CameraConnectionManager &manager,
    std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const std::shared_ptr<SonyCameraDriver> sony =
      std::dynamic_pointer_cast<SonyCameraDriver>(manager.driver());
  orvane::testing::runTask(manager.disconnectAllCameras(), limit);
  if (sony && !orvane::testing::runLoopUntil(
                  [&sony] { return !sony->propertyReadPending(); }, limit)) {
    ADD_FAILURE() << "the Sony driver's property read did not end";
  }
}

} // namespace orvane::camera::testing
