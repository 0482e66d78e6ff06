#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <exception>
#include <functional>
#include <string>

namespace orvane::platform {

// A byte link to a device (TCP socket, serial port, Bluetooth serial). What
// arrives is handed to the listener in arrival order, on the UI loop.
class ByteLink {
 public:
  struct Listener {
    std::function<void(const QByteArray&)> onData;
    std::function<void(std::exception_ptr)> onError;
    // The link has ended; nothing more arrives.
    std::function<void()> onEnd;
  };

  virtual ~ByteLink() = default;

  // Installs the one listener of the link.
  virtual void listen(Listener listener) = 0;
  // Sends bytes without waiting for an answer.
  virtual void write(const QByteArray& bytes) = 0;
  // Closes the link; closing twice does nothing.
  virtual QCoro::Task<> close() = 0;
  // A short description of the far end for the log.
  virtual std::string description() const = 0;
};

}  // namespace orvane::platform
