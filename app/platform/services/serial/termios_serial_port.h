#pragma once

#include <string>

#include "platform/services/serial/serial_port.h"

namespace orvane::platform {

// A serial port opened through POSIX termios: the path for pseudo-terminals,
// which libserialport refuses (see serial_ports.cpp).
class TermiosSerialPort : public SerialPort {
 public:
  // Opens and configures the terminal at `path`; throws SerialError.
  TermiosSerialPort(std::string path, const SerialSettings& settings);
  ~TermiosSerialPort() override;
  TermiosSerialPort(const TermiosSerialPort&) = delete;
  TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

  const std::string& path() const override { return path_; }
  QByteArray read(std::size_t maxBytes, std::chrono::milliseconds limit) override;
  void write(const QByteArray& bytes, std::chrono::milliseconds limit) override;
  void close() override;

 private:
  void configure(const SerialSettings& settings);
  int openDescriptor() const;

  std::string path_;
  int fd_ = -1;
};

}  // namespace orvane::platform
