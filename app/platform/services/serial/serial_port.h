#pragma once

#include <QByteArray>
#include <chrono>
#include <cstddef>
#include <string>

namespace orvane::platform {

enum class SerialParity { none, odd, even };
enum class SerialStopBits { one, two };
enum class SerialFlowControl { none, rtsCts, xonXoff };

// The line settings a port is opened with.
struct SerialSettings {
  int baudRate = 9600;  // bits per second
  int dataBits = 8;     // 5 to 8
  SerialParity parity = SerialParity::none;
  SerialStopBits stopBits = SerialStopBits::one;
  SerialFlowControl flowControl = SerialFlowControl::none;
};

// An open serial port. Reads and writes block the calling thread for at most
// their time limit, so device drivers call them from a worker, never from the
// UI loop. Failures throw SerialError.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // The path the port was opened with.
  virtual const std::string& path() const = 0;
  // The bytes that arrive within `limit`, at most `maxBytes`: returns as soon
  // as some are there; empty when none came in time.
  virtual QByteArray read(std::size_t maxBytes, std::chrono::milliseconds limit) = 0;
  // Writes all of `bytes`; throws SerialError timedOut when the device takes
  // them no faster than `limit` allows.
  virtual void write(const QByteArray& bytes, std::chrono::milliseconds limit) = 0;
  // Closes the port; further reads and writes throw SerialError closed.
  virtual void close() = 0;
};

}  // namespace orvane::platform
