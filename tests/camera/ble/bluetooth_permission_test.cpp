#include "camera/ble/bluetooth_permission.h"

#include <gtest/gtest.h>

#include "support/task_runner.h"

namespace orvane::camera {
namespace {

// The desktop grants Bluetooth without asking, so adding a camera goes on.
TEST(BluetoothPermission, TheDesktopGrantsIt) { EXPECT_TRUE(orvane::testing::runTask(ensureBluetoothPermission())); }

}  // namespace
}  // namespace orvane::camera
