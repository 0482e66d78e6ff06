#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::platform {

// An endpoint as its descriptor gives it: the address (bit 7 set for IN),
// the attributes (bits 0-1 the transfer type) and the largest packet.
struct UsbEndpointDescriptor {
  std::uint8_t address = 0;
  std::uint8_t attributes = 0;
  std::uint16_t maxPacketSize = 0;
};

// One alternate setting of an interface, with its endpoints.
struct UsbInterfaceDescriptor {
  std::uint8_t number = 0;
  std::uint8_t alternateSetting = 0;
  std::uint8_t interfaceClass = 0;
  std::uint8_t interfaceSubclass = 0;
  std::uint8_t interfaceProtocol = 0;
  std::vector<UsbEndpointDescriptor> endpoints;
};

// The class, subclass and protocol an interface is looked up by.
struct UsbInterfaceClass {
  std::uint8_t interfaceClass = 0;
  std::uint8_t interfaceSubclass = 0;
  std::uint8_t interfaceProtocol = 0;
};

// Still image (6), its one subclass (1), the picture transfer protocol (1).
inline constexpr UsbInterfaceClass kStillImageInterface{6, 1, 1};

// The interface setting found and its pipes: one bulk-in, one bulk-out and
// one interrupt-in endpoint.
struct UsbInterfacePipes {
  int interfaceNumber = -1;
  int alternateSetting = 0;
  std::uint8_t bulkIn = 0;
  std::uint8_t bulkOut = 0;
  std::uint8_t interruptIn = 0;
  // The bulk-out endpoint's packet size; 512 (a high-speed bulk packet)
  // where the descriptor says 0.
  std::uint16_t bulkOutPacketSize = 512;
};

// The first interface setting of class `wanted` that has all three pipes
// (the first endpoint of each kind); none when no setting has them.
std::optional<UsbInterfacePipes> findInterfacePipes(const std::vector<UsbInterfaceDescriptor>& interfaces,
                                                    UsbInterfaceClass wanted);

// Whether a bulk-out write of `length` bytes ends on a packet boundary, so
// that the receiver sees its end only after a zero-length packet.
bool needsZeroLengthPacket(std::size_t length, std::uint16_t packetSize);

}  // namespace orvane::platform
