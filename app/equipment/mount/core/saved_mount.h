#pragma once

#include <optional>
#include <string>

#include "equipment/mount/core/mount_protocol.h"

namespace orvane::equipment {

// A mount the user saved to connect again: how it is reached.
struct SavedMount {
  MountTransport transport = MountTransport::wifi;
  MountProtocol protocol = MountProtocol::lx200;
  std::optional<std::string> host;
  std::optional<std::string> networkName;
  std::optional<int> port;
  std::optional<std::string> device;
  std::optional<std::string> bleId;
};

// The key under which the session of a saved mount is kept; two saved mounts
// with equal keys share one session. "ble:" + Bluetooth id, "usb:" + protocol
// name, or "wifi:" + protocol, host (else network name), port (else the
// protocol's default) and device joined by ":".
std::string mountConnectionKey(const SavedMount& mount);

}  // namespace orvane::equipment
