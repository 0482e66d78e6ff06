/*
 * Picks the interface setting and endpoints to talk to from descriptors already read, without any
 * USB traffic.
 */
#include "platform/services/usb/usb_descriptors.h"

namespace orvane::platform {

namespace {

constexpr std::uint8_t kDirectionIn = 0x80;
constexpr std::uint8_t kTransferTypeMask = 0x03;
constexpr std::uint8_t kTransferBulk = 2;
constexpr std::uint8_t kTransferInterrupt = 3;

bool matches(const UsbInterfaceDescriptor& setting, UsbInterfaceClass wanted) {
  return setting.interfaceClass == wanted.interfaceClass && setting.interfaceSubclass == wanted.interfaceSubclass &&
         setting.interfaceProtocol == wanted.interfaceProtocol;
}

}  // namespace

// Endpoints are collected afresh for each matching setting, so pipes of two settings never mix.
std::optional<UsbInterfacePipes> findInterfacePipes(const std::vector<UsbInterfaceDescriptor>& interfaces,
                                                    UsbInterfaceClass wanted) {
  for (const UsbInterfaceDescriptor& setting : interfaces) {
    if (!matches(setting, wanted)) continue;
    UsbInterfacePipes pipes;
    pipes.interfaceNumber = setting.number;
    pipes.alternateSetting = setting.alternateSetting;
    for (const UsbEndpointDescriptor& endpoint : setting.endpoints) {
      const std::uint8_t type = endpoint.attributes & kTransferTypeMask;
      const bool in = (endpoint.address & kDirectionIn) != 0;
      // Address 0 means not found yet, which works because endpoint 0 is the control endpoint and
      // never a bulk or interrupt one. Address 0x81 with attributes 0x02 is bulk-in; 0x02 with
      // 0x02 is bulk-out.
      if (type == kTransferBulk && in && pipes.bulkIn == 0) pipes.bulkIn = endpoint.address;
      if (type == kTransferBulk && !in && pipes.bulkOut == 0) {
        pipes.bulkOut = endpoint.address;
        if (endpoint.maxPacketSize > 0) pipes.bulkOutPacketSize = endpoint.maxPacketSize;
      }
      if (type == kTransferInterrupt && in && pipes.interruptIn == 0) pipes.interruptIn = endpoint.address;
    }
    if (pipes.bulkIn != 0 && pipes.bulkOut != 0 && pipes.interruptIn != 0) return pipes;
  }
  return std::nullopt;
}

bool needsZeroLengthPacket(std::size_t length, std::uint16_t packetSize) {
  // With 512-byte packets, 1024 bytes give true and 1000 give false, as the short last packet
  // already marks the end. Length 0 is itself a zero-length packet, and the packetSize test avoids
  // a division by zero.
  return length > 0 && packetSize > 0 && length % packetSize == 0;
}

}  // namespace orvane::platform
