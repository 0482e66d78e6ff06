/*
 * Pins the byte layout of USB containers, in both directions. Each starts with 12 little-endian
 * bytes: a 4-byte length that counts the header too, a 2-byte type, a 2-byte code and a 4-byte
 * transaction id; parameters or payload follow. The readers check the container against that
 * header and throw if it does not fit, with the caller's name for the device in the message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "camera/ptp/core/ptp_usb_container.h"

namespace orvane::camera {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PtpUsbContainer, CommandsAndDataCarryTheirHeader) {
  // One parameter makes 12 + 4 = 16 bytes; type 1 is a command, and the code 0x1002 goes out as 02
  // 10.
  EXPECT_EQ(ptpUsbCommand(0x1002, 0, {1}), (Bytes{16, 0, 0, 0, 1, 0, 0x02, 0x10, 0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(ptpUsbCommand(0x1001, 7, {}), (Bytes{12, 0, 0, 0, 1, 0, 0x01, 0x10, 7, 0, 0, 0}));
  EXPECT_EQ(ptpUsbData(0x1016, 3, Bytes{0xAA, 0xBB}),
            (Bytes{14, 0, 0, 0, 2, 0, 0x16, 0x10, 3, 0, 0, 0, 0xAA, 0xBB}));
}

TEST(PtpUsbContainer, RepliesAreReadAndCheckedAgainstTheirHeader) {
  const PtpUsbCodeParams response =
      readPtpUsbResponse(Bytes{16, 0, 0, 0, 3, 0, 0x01, 0x20, 9, 0, 0, 0, 5, 0, 0, 0}, "host camera");
  EXPECT_EQ(response.code, 0x2001);
  EXPECT_EQ(response.transactionId, 9u);
  EXPECT_EQ(response.parameters, std::vector<std::uint32_t>{5});
  const PtpUsbCodeParams event = readPtpUsbEvent(Bytes{12, 0, 0, 0, 4, 0, 0x02, 0x40, 0, 0, 0, 0}, "host camera");
  EXPECT_EQ(event.code, 0x4002);
  EXPECT_TRUE(event.parameters.empty());
  EXPECT_EQ(readPtpUsbDataPayload(Bytes{14, 0, 0, 0, 2, 0, 0x01, 0x10, 1, 0, 0, 0, 7, 8}, "host camera"),
            (Bytes{7, 8}));

  struct Case {
    const char* what;
    Bytes container;
    const char* says;
  };
  // The last two containers have a length field that fits their size, so the reader gets past that
  // check to the type or the parameters.
  const std::vector<Case> faults = {
      {"short", Bytes{12, 0, 0, 0, 3, 0}, "shorter than"},
      {"length disagrees", Bytes{20, 0, 0, 0, 3, 0, 0x01, 0x20, 0, 0, 0, 0}, "length field 20"},
      {"another type", Bytes{12, 0, 0, 0, 2, 0, 0x01, 0x20, 0, 0, 0, 0}, "a data container"},
      {"half a parameter", Bytes{14, 0, 0, 0, 3, 0, 0x01, 0x20, 0, 0, 0, 0, 1, 2}, "not whole"},
  };
  for (const Case& c : faults) {
    try {
      readPtpUsbResponse(c.container, "host camera cam-1");
      ADD_FAILURE() << c.what;
    } catch (const PtpUsbContainerError& error) {
      EXPECT_NE(std::string(error.what()).find("host camera cam-1"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
  // A well-formed response container, type 3, is refused by the readers of the other two kinds.
  EXPECT_THROW(readPtpUsbDataPayload(Bytes{12, 0, 0, 0, 3, 0, 1, 0x20, 0, 0, 0, 0}, "host"), PtpUsbContainerError);
  EXPECT_THROW(readPtpUsbEvent(Bytes{12, 0, 0, 0, 3, 0, 1, 0x20, 0, 0, 0, 0}, "host"), PtpUsbContainerError);
}

}  // namespace
}  // namespace orvane::camera
