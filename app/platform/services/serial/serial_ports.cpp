#include "platform/services/serial/serial_ports.h"

#include <libserialport.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/services/serial/libserialport_errors.h"
#include "platform/services/serial/libserialport_serial_port.h"
#include "platform/services/serial/serial_error.h"
#include "platform/services/serial/termios_serial_port.h"

namespace orvane::platform {

std::vector<SerialPortInfo> listSerialPorts() {
  sp_port** ports = nullptr;
  checkLibserialport(sp_list_ports(&ports), "serial ports", "list");
  std::vector<SerialPortInfo> found;
  for (sp_port** each = ports; *each; ++each) {
    SerialPortInfo info;
    info.path = sp_get_port_name(*each);
    if (const char* description = sp_get_port_description(*each)) info.description = description;
    int vendor = 0;
    int product = 0;
    if (sp_get_port_transport(*each) == SP_TRANSPORT_USB && sp_get_port_usb_vid_pid(*each, &vendor, &product) == SP_OK) {
      info.usbVendorId = static_cast<std::uint16_t>(vendor);
      info.usbProductId = static_cast<std::uint16_t>(product);
    }
    found.push_back(std::move(info));
  }
  sp_free_port_list(ports);
  return found;
}

std::unique_ptr<SerialPort> openSerialPort(const std::string& path, const SerialSettings& settings) {
  sp_port* port = nullptr;
  const sp_return lookup = sp_get_port_by_name(path.c_str(), &port);
  if (lookup == SP_OK) return std::make_unique<LibserialportSerialPort>(port, path, settings);
  // Debian's libserialport 0.1.1 looks a port up in sysfs and answers
  // SP_ERR_ARG for every pseudo-terminal ("/dev/pts/N", also through a
  // symbolic link such as socat's link=), as for a path that does not exist.
  // Those are terminals all the same: termios opens them, and tells a missing
  // path or a file that is no terminal apart.
  if (lookup == SP_ERR_ARG) {
    struct stat entry {};
    if (::stat(path.c_str(), &entry) != 0) {
      throw SerialError(errno == ENOENT ? SerialErrorKind::notFound : SerialErrorKind::ioFailed,
                        path + ": " + std::strerror(errno));
    }
    return std::make_unique<TermiosSerialPort>(path, settings);
  }
  throwLibserialportError(lookup, path, "look up");
}

}  // namespace orvane::platform
