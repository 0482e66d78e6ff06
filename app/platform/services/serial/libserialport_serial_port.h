#pragma once

#include <string>

#include "platform/services/serial/serial_port.h"

struct sp_port;

namespace orvane::platform {

// A real serial port (USB adapter, on-board UART) opened through libserialport.
class LibserialportSerialPort : public SerialPort {
 public:
  // Takes over `port`, found by name and not yet open; opens and configures
  // it. Throws SerialError.
  LibserialportSerialPort(sp_port* port, std::string path, const SerialSettings& settings);
  ~LibserialportSerialPort() override;
  LibserialportSerialPort(const LibserialportSerialPort&) = delete;
  LibserialportSerialPort& operator=(const LibserialportSerialPort&) = delete;

  const std::string& path() const override { return path_; }
  QByteArray read(std::size_t maxBytes, std::chrono::milliseconds limit) override;
  void write(const QByteArray& bytes, std::chrono::milliseconds limit) override;
  void close() override;

 private:
  void configure(const SerialSettings& settings);

  sp_port* port_;
  std::string path_;
  bool open_ = false;
};

}  // namespace orvane::platform
