#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/serial/serial_port.h"

namespace orvane::platform {

// A serial port the system lists.
struct SerialPortInfo {
  std::string path;         // e.g. "/dev/ttyUSB0"
  std::string description;  // the device's own words, e.g. "FT232R USB UART"
  std::optional<std::uint16_t> usbVendorId;
  std::optional<std::uint16_t> usbProductId;
};

// The real serial ports of the machine (through libserialport). Pseudo-
// terminals are not listed: the user names them by path.
std::vector<SerialPortInfo> listSerialPorts();

// Opens the port at `path` with `settings`: a real port through libserialport,
// a pseudo-terminal (a virtual port made by socat or ser2net, a test's
// simulator), also through a symbolic link, through termios. Throws
// SerialError.
std::unique_ptr<SerialPort> openSerialPort(const std::string& path, const SerialSettings& settings);

}  // namespace orvane::platform
