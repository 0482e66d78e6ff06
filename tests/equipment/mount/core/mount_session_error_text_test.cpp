// What the mount session tells the user about a failure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/bluetooth_off.h"
#include "equipment/mount/core/mount_errors.h"
#include "equipment/mount/core/mount_session_error_text.h"

namespace orvane::equipment {
namespace {

TEST(MountSessionErrorText, EachKindOfFailureHasItsText) {
  EXPECT_EQ(mountSessionErrorText(MountNoReplyError("Mount did not answer")), "The mount stopped answering");
  EXPECT_EQ(mountSessionErrorText(MountNoReplyError("Incomplete LX200 error: e2")), "The mount stopped answering");
  EXPECT_EQ(mountSessionErrorText(base::BluetoothOffError()), "bluetooth_off");
  EXPECT_EQ(mountSessionErrorText(std::runtime_error("Bluetooth must be turned on")), "bluetooth_off");
  EXPECT_EQ(mountSessionErrorText(std::runtime_error("Exception: Slew refused: below horizon")),
            "Slew refused: below horizon");
  EXPECT_EQ(mountSessionErrorText(std::runtime_error("Mount link is closed")), "Mount link is closed");
}

}  // namespace
}  // namespace orvane::equipment
