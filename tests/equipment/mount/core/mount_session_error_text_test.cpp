// What the mount session tells the user about a failure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/bluetooth_off.h"
#include "equipment/mount/core/mount_errors.h"
#include "equipment/mount/core/mount_session_error_text.h"

namespace orvane::equipment {
namespace {

TEST(MountSessionErrorText, EachKindOfFailureHasItsText) {
  // The two messages differ but give the same text: the error's type decides, and the protocol
  // detail does not reach the user.
  EXPECT_EQ(mountSessionErrorText(MountNoReplyError("Mount did not answer")), "The mount stopped answering");
  EXPECT_EQ(mountSessionErrorText(MountNoReplyError("Incomplete LX200 error: e2")), "The mount stopped answering");
  EXPECT_EQ(mountSessionErrorText(base::BluetoothOffError()), "bluetooth_off");
  // A plain runtime error is recognised by its wording and gives the same code as the typed error.
  // mountErrorMessageKey turns that code into a message key.
  EXPECT_EQ(mountSessionErrorText(std::runtime_error("Bluetooth must be turned on")), "bluetooth_off");
  // Only the leading Exception label is removed; the later colon belongs to the message.
  EXPECT_EQ(mountSessionErrorText(std::runtime_error("Exception: Slew refused: below horizon")),
            "Slew refused: below horizon");
  EXPECT_EQ(mountSessionErrorText(std::runtime_error("Mount link is closed")), "Mount link is closed");
}

TEST(MountErrorMessageKey, ExplainsTheTwoCodesAndLeavesOtherTextsAsTheyAre) {
  EXPECT_EQ(mountErrorMessageKey("hardware_busy"), "hardware_operation_busy");
  EXPECT_EQ(mountErrorMessageKey("bluetooth_off"), "mount_direct_ble_off");
  // No value means that the text has no key of its own. The codes are matched with exact case.
  EXPECT_EQ(mountErrorMessageKey("The mount link closed"), std::nullopt);
  EXPECT_EQ(mountErrorMessageKey("Hardware_busy"), std::nullopt);
}

}  // namespace
}  // namespace orvane::equipment
