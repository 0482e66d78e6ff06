/*
 * Derives a session key from the transport and only those saved fields that matter for it.
 */
#include "equipment/mount/core/saved_mount.h"

namespace orvane::equipment {

std::string mountConnectionKey(const SavedMount& mount) {
  switch (mount.transport) {
    case MountTransport::bluetooth:
      return "ble:" + mount.bleId.value_or("");
    case MountTransport::usb:
      return "usb:" + mountProtocolName(mount.protocol);
    case MountTransport::wifi:
      break;
  }
  const std::string host = mount.host.value_or(mount.networkName.value_or(""));
  // Filling in the default makes a mount saved without a port share its key with one that names
  // the default port explicitly.
  const int port = mount.port.value_or(mountProtocolInfo(mount.protocol).defaultPort);
  return "wifi:" + mountProtocolName(mount.protocol) + ":" + host + ":" + std::to_string(port) + ":" +
         mount.device.value_or("");
}

}  // namespace orvane::equipment
