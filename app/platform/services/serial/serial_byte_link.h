#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "platform/services/byte_link.h"
#include "platform/services/serial/serial_port.h"

namespace orvane::platform {

// A byte link over an open serial port. The port's blocking reads and writes
// run on a worker thread of the link; chunks, the error and the end reach the
// listener on the loop of the thread that made the link, in order. Reading
// starts with `listen`; writes made before it wait for it. A hang-up (the
// device unplugged, a pseudo-terminal's master closed) ends the link, any
// other failure is its error; either stops the worker. `close` stops the
// worker and closes the port; no listener call follows it.
class SerialByteLink final : public ByteLink {
 public:
  explicit SerialByteLink(std::unique_ptr<SerialPort> port);
  // Stops the worker and closes the port when `close` was not awaited.
  ~SerialByteLink() override;

  void listen(Listener listener) override;
  // Queues the bytes for the worker; does nothing once closed or ended.
  void write(const QByteArray& bytes) override;
  QCoro::Task<> close() override;
  // The port's path.
  std::string description() const override { return path_; }

 private:
  struct Worker;

  void deliverData(const QByteArray& bytes);
  void deliverError(std::exception_ptr error);
  void deliverEnd();

  std::string path_;
  Listener listener_;
  bool closed_ = false;
  bool ended_ = false;
  std::shared_ptr<Worker> worker_;
  // On the link's thread: the worker's deliveries are queued to it, and
  // dropped with it.
  std::unique_ptr<QObject> context_;
};

}  // namespace orvane::platform
