// UUID texts in their short and long forms, as devices advertise them and
// log lines print them.
#include "platform/services/ble/core/ble_uuid.h"

#include <gtest/gtest.h>

namespace orvane::platform {
namespace {

TEST(BleUuid, ShortFormsArePlacedIntoTheBaseUuid) {
  const struct {
    const char* advertised;
    const char* full;
  } cases[] = {
      {"fe77", "0000fe77-0000-1000-8000-00805f9b34fb"},
      {"0xFE77", "0000fe77-0000-1000-8000-00805f9b34fb"},
      {"  0X180F ", "0000180f-0000-1000-8000-00805f9b34fb"},
      {"00050000-0000-1000-0000-D8492FFFA821", "00050000-0000-1000-0000-d8492fffa821"},
      {"wxyz", "wxyz"},
      {"0x0000fe77", "0000fe77-0000-1000-8000-00805f9b34fb"},
      {"12345678", "12345678-0000-1000-8000-00805f9b34fb"},
      {"00050000-0000-1000-0000-d8492fffa821", "00050000-0000-1000-0000-d8492fffa821"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(expandBleUuid(c.advertised), c.full) << c.advertised;
}

TEST(BleUuid, OneUuidWrittenInItsFormsIsOneValue) {
  // Upper case with "0x" and lower case without it; the 32-bit form of the same UUID.
  EXPECT_EQ(bleUuid("0x2A19"), bleUuid("2a19"));
  EXPECT_EQ(bleUuid("00002a19"), bleUuid("2a19"));
  EXPECT_EQ(bleUuid(" 00002A19-0000-1000-8000-00805F9B34FB"), bleUuid("2a19"));
  EXPECT_FALSE(bleUuid("2a19") == bleUuid("2a1a"));
}

TEST(BleUuid, LogLinesPrintBaseUuidsByTheirSixteenBits) {
  const struct {
    const char* uuid;
    const char* shown;
  } cases[] = {
      {"00002a19-0000-1000-8000-00805f9b34fb", "2a19"},
      {"0000fe77-0000-1000-8000-00805f9b34fb", "fe77"},
      // A 32-bit UUID in the base keeps its whole text: its first digits are not zero.
      {"12345678-0000-1000-8000-00805f9b34fb", "12345678-0000-1000-8000-00805f9b34fb"},
      {"0000fe77-0000-1000-0000-d8492fffa821", "0000fe77-0000-1000-0000-d8492fffa821"},
      {"00050000-0000-1000-0000-d8492fffa821", "00050000-0000-1000-0000-d8492fffa821"},
      {"wxyz", "wxyz"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shortBleUuid(BleUuid{c.uuid}), c.shown) << c.uuid;
}

}  // namespace
}  // namespace orvane::platform
