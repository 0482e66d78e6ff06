/*
 * Checks the search for a still-image interface among a device's descriptors, and the rule for
 * ending a bulk write with a zero-length packet. Small builders start from a usual camera
 * interface and change its class or its endpoints, so each table row shows just what differs. A
 * search succeeds when one setting has the right class numbers and all three pipes; otherwise it
 * returns nothing.
 */
#include "platform/services/usb/usb_descriptors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::platform {
namespace {

// Endpoint attributes as the USB 2.0 endpoint descriptor defines them
// (bits 0-1: 0 control, 1 isochronous, 2 bulk, 3 interrupt).
constexpr std::uint8_t kIsochronous = 1;
constexpr std::uint8_t kBulk = 2;
constexpr std::uint8_t kInterrupt = 3;

// The top bit of an address gives the direction: 0x81 is IN endpoint 1 and 0x02 is OUT endpoint 2.
// The default of 512 is the bulk packet size at high speed.
UsbEndpointDescriptor endpoint(std::uint8_t address, std::uint8_t attributes, std::uint16_t packet = 512) {
  return {address, attributes, packet};
}

// A still-image camera's usual interface: bulk-in 0x81, bulk-out 0x02,
// interrupt-in 0x83.
UsbInterfaceDescriptor cameraInterface(std::uint8_t number = 0, std::uint8_t alternate = 0) {
  // The numbers 6, 1, 1 are class, subclass and protocol, and all three have to match. The
  // interrupt pipe gets a packet of 8, so taking the packet size from the wrong pipe would show.
  return {number, alternate, 6, 1, 1, {endpoint(0x81, kBulk), endpoint(0x02, kBulk), endpoint(0x83, kInterrupt, 8)}};
}

// Works on its own copy, so the pipes stay as they were and a row that fails to match does so
// because of the class numbers alone.
UsbInterfaceDescriptor withClass(UsbInterfaceDescriptor setting, std::uint8_t cls, std::uint8_t sub,
                                 std::uint8_t proto) {
  setting.interfaceClass = cls;
  setting.interfaceSubclass = sub;
  setting.interfaceProtocol = proto;
  return setting;
}

// The order of the list is kept, and it matters: the search takes the first fitting endpoint of
// each kind.
UsbInterfaceDescriptor withEndpoints(UsbInterfaceDescriptor setting, std::vector<UsbEndpointDescriptor> endpoints) {
  setting.endpoints = std::move(endpoints);
  return setting;
}

// An empty expected value means that no interface in the row may be accepted.
struct PipesCase {
  std::string name;
  std::vector<UsbInterfaceDescriptor> interfaces;
  std::optional<UsbInterfacePipes> expected;
};

// The packet size is that of the bulk-out pipe; the other two pipes' sizes are not part of the
// result.
UsbInterfacePipes pipes(int number, int alternate, std::uint8_t in, std::uint8_t out, std::uint8_t events,
                        std::uint16_t packet = 512) {
  return {number, alternate, in, out, events, packet};
}

TEST(UsbDescriptors, FindsTheStillImageInterfaceAndItsThreePipes) {
  // In "the first pipe of each kind", 0x84, 0x85 and 0x06 come before 0x83, 0x81 and 0x02 and win,
  // with the packet size of 64 taken from 0x06. Alternate setting 0 without endpoints is passed
  // over for setting 1. A bulk-out size of 0 is replaced by 512, so that later arithmetic has a
  // usable packet size.
  const std::vector<PipesCase> cases = {
      {"a camera's one interface", {cameraInterface()}, pipes(0, 0, 0x81, 0x02, 0x83)},
      {"a storage interface before the camera's",
       {withClass(cameraInterface(0), 8, 6, 0x50), cameraInterface(1)},
       pipes(1, 0, 0x81, 0x02, 0x83)},
      {"still image with another protocol", {withClass(cameraInterface(), 6, 1, 0)}, std::nullopt},
      {"still image with another subclass", {withClass(cameraInterface(), 6, 2, 1)}, std::nullopt},
      {"a vendor interface with the same pipes", {withClass(cameraInterface(), 0xFF, 1, 1)}, std::nullopt},
      {"no interrupt-in",
       {withEndpoints(cameraInterface(), {endpoint(0x81, kBulk), endpoint(0x02, kBulk)})},
       std::nullopt},
      {"the interrupt pipe is OUT",
       {withEndpoints(cameraInterface(), {endpoint(0x81, kBulk), endpoint(0x02, kBulk), endpoint(0x03, kInterrupt)})},
       std::nullopt},
      {"two bulk-ins and no bulk-out",
       {withEndpoints(cameraInterface(), {endpoint(0x81, kBulk), endpoint(0x82, kBulk), endpoint(0x83, kInterrupt)})},
       std::nullopt},
      {"isochronous pipes do not count",
       {withEndpoints(cameraInterface(),
                      {endpoint(0x81, kIsochronous), endpoint(0x02, kBulk), endpoint(0x83, kInterrupt)})},
       std::nullopt},
      {"the setting that has the pipes",
       {withEndpoints(cameraInterface(0, 0), {}), cameraInterface(0, 1)},
       pipes(0, 1, 0x81, 0x02, 0x83)},
      {"the first pipe of each kind",
       {withEndpoints(cameraInterface(), {endpoint(0x84, kInterrupt, 8), endpoint(0x85, kBulk), endpoint(0x81, kBulk),
                                          endpoint(0x06, kBulk, 64), endpoint(0x02, kBulk),
                                          endpoint(0x83, kInterrupt)})},
       pipes(0, 0, 0x85, 0x06, 0x84, 64)},
      {"a full-speed bulk-out packet",
       {withEndpoints(cameraInterface(), {endpoint(0x81, kBulk, 64), endpoint(0x02, kBulk, 64),
                                          endpoint(0x83, kInterrupt, 8)})},
       pipes(0, 0, 0x81, 0x02, 0x83, 64)},
      {"a bulk-out packet size of 0",
       {withEndpoints(cameraInterface(), {endpoint(0x81, kBulk), endpoint(0x02, kBulk, 0),
                                          endpoint(0x83, kInterrupt)})},
       pipes(0, 0, 0x81, 0x02, 0x83, 512)},
      {"no interfaces", {}, std::nullopt},
  };
  for (const PipesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<UsbInterfacePipes> found = findInterfacePipes(c.interfaces, kStillImageInterface);
    // Must be an ASSERT: the lines below read both optionals, which is valid only once they are
    // known to agree.
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (!found) continue;
    EXPECT_EQ(found->interfaceNumber, c.expected->interfaceNumber);
    EXPECT_EQ(found->alternateSetting, c.expected->alternateSetting);
    EXPECT_EQ(found->bulkIn, c.expected->bulkIn);
    EXPECT_EQ(found->bulkOut, c.expected->bulkOut);
    EXPECT_EQ(found->interruptIn, c.expected->interruptIn);
    EXPECT_EQ(found->bulkOutPacketSize, c.expected->bulkOutPacketSize);
  }
}

// A write that fills its last packet needs a zero-length packet after it;
// one byte either side of a boundary does not.
TEST(UsbDescriptors, AsksForAZeroLengthPacketOnPacketBoundariesOnly) {
  struct Case {
    std::size_t length;
    std::uint16_t packet;
    bool expected;
  };
  // 1024 is two full packets of 512 and needs the extra one, while 1023 ends in a short packet of
  // 511, which already marks the end. A length of 0 gives false although it divides evenly, and a
  // packet size of 0 has to be caught before a remainder is taken, as that would divide by zero.
  const Case cases[] = {
      {511, 512, false}, {512, 512, true},  {513, 512, false}, {1024, 512, true}, {1023, 512, false},
      {64, 64, true},    {65, 64, false},   {12, 512, false},  {0, 512, false},   {512, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(needsZeroLengthPacket(c.length, c.packet), c.expected) << c.length << " bytes in packets of " << c.packet;
  }
}

}  // namespace
}  // namespace orvane::platform
