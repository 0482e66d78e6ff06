/*
 * Drives a port through libserialport's blocking and non-blocking calls, turning negative results
 * into SerialError. The constructor takes the sp_port handle, opens it and applies the line
 * settings, so a constructed object is ready for use. After close() the handle stays allocated
 * until destruction, while open_ makes reads and writes fail with closed.
 */
#include "platform/services/serial/libserialport_serial_port.h"

#include <libserialport.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/services/serial/libserialport_errors.h"
#include "platform/services/serial/serial_error.h"

namespace orvane::platform {

LibserialportSerialPort::LibserialportSerialPort(sp_port* port, std::string path, const SerialSettings& settings)
    : port_(port), path_(std::move(path)) {
  try {
    checkLibserialport(sp_open(port_, SP_MODE_READ_WRITE), path_, "open");
    // Set before configure() so that a refused setting still closes the port in the handler below.
    open_ = true;
    configure(settings);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the handle is released here;
    // close() does nothing if sp_open itself failed.
    close();
    sp_free_port(port_);
    throw;
  }
}

LibserialportSerialPort::~LibserialportSerialPort() {
  close();
  sp_free_port(port_);
}

void LibserialportSerialPort::configure(const SerialSettings& settings) {
  // Values the port refuses become invalidSettings, while system failures keep the kind that errno
  // gives them.
  const auto settingFailed = [this](sp_return result, const char* what) {
    // The port answered, but not to this setting.
    if (result == SP_ERR_ARG || result == SP_ERR_SUPP) {
      throw SerialError(SerialErrorKind::invalidSettings, path_ + ": " + what + " not supported");
    }
    checkLibserialport(result, path_, what);
  };
  settingFailed(sp_set_baudrate(port_, settings.baudRate), "baud rate");
  settingFailed(sp_set_bits(port_, settings.dataBits), "data bits");
  const sp_parity parity = settings.parity == SerialParity::odd    ? SP_PARITY_ODD
                           : settings.parity == SerialParity::even ? SP_PARITY_EVEN
                                                                   : SP_PARITY_NONE;
  settingFailed(sp_set_parity(port_, parity), "parity");
  settingFailed(sp_set_stopbits(port_, settings.stopBits == SerialStopBits::two ? 2 : 1), "stop bits");
  const sp_flowcontrol flow = settings.flowControl == SerialFlowControl::rtsCts    ? SP_FLOWCONTROL_RTSCTS
                              : settings.flowControl == SerialFlowControl::xonXoff ? SP_FLOWCONTROL_XONXOFF
                                                                                   : SP_FLOWCONTROL_NONE;
  settingFailed(sp_set_flowcontrol(port_, flow), "flow control");
  // Drops bytes buffered in either direction before the settings were in place.
  checkLibserialport(sp_flush(port_, SP_BUF_BOTH), path_, "flush");
}

QByteArray LibserialportSerialPort::read(std::size_t maxBytes, std::chrono::milliseconds limit) {
  if (!open_) throw SerialError(SerialErrorKind::closed, path_ + ": port closed");
  std::vector<char> buffer(maxBytes);
  // libserialport waits forever for a limit of 0, where a limit of 0 here
  // means "what is already there".
  const sp_return got =
      limit.count() <= 0 ? sp_nonblocking_read(port_, buffer.data(), buffer.size())
                         : sp_blocking_read_next(port_, buffer.data(), buffer.size(), static_cast<unsigned>(limit.count()));
  checkLibserialport(got, path_, "read");
  // got may be less than maxBytes, and is 0 when nothing came in time, which gives an empty array.
  return QByteArray(buffer.data(), static_cast<qsizetype>(got));
}

void LibserialportSerialPort::write(const QByteArray& bytes, std::chrono::milliseconds limit) {
  if (!open_) throw SerialError(SerialErrorKind::closed, path_ + ": port closed");
  const auto size = static_cast<size_t>(bytes.size());
  const sp_return wrote = limit.count() <= 0
                              ? sp_nonblocking_write(port_, bytes.constData(), size)
                              : sp_blocking_write(port_, bytes.constData(), size, static_cast<unsigned>(limit.count()));
  checkLibserialport(wrote, path_, "write");
  // A short count is no library error, so it is caught here: 40 of 100 bytes written throws
  // timedOut, with those 40 already handed over. A limit of 0 tries once without waiting.
  if (static_cast<qsizetype>(wrote) < bytes.size()) {
    throw SerialError(SerialErrorKind::timedOut, path_ + ": wrote " + std::to_string(wrote) + " of " +
                                                     std::to_string(bytes.size()) + " bytes in time");
  }
}

void LibserialportSerialPort::close() {
  // Lets close() be called again, as the destructor does.
  if (!open_) return;
  sp_close(port_);
  open_ = false;
}

}  // namespace orvane::platform
