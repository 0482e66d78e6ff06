#include "platform/services/serial/serial_byte_link.h"

#include <QMetaObject>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/async.h"
#include "platform/services/serial/serial_error.h"

namespace orvane::platform {

namespace {

// How long one read waits before the worker looks at its queued writes and
// its stop request: the longest a write waits behind a quiet line.
constexpr std::chrono::milliseconds kReadSlice{10};
constexpr std::chrono::milliseconds kWriteLimit{2000};
constexpr std::size_t kReadSize = 4096;

}  // namespace

// What the link's thread and the worker thread share.
struct SerialByteLink::Worker {
  std::unique_ptr<SerialPort> port;
  std::mutex mutex;
  std::deque<QByteArray> outbox;
  bool stopping = false;
  std::thread thread;
  // Serialises stopping: `close`'s background step and the destructor may
  // both come to it.
  std::mutex stopMutex;
  bool stopped = false;

  void run(SerialByteLink* link, QObject* context) {
    try {
      for (;;) {
        std::deque<QByteArray> writes;
        {
          const std::lock_guard lock(mutex);
          if (stopping) return;
          writes.swap(outbox);
        }
        for (const QByteArray& bytes : writes) port->write(bytes, kWriteLimit);
        const QByteArray chunk = port->read(kReadSize, kReadSlice);
        if (!chunk.isEmpty()) {
          QMetaObject::invokeMethod(context, [link, chunk] { link->deliverData(chunk); }, Qt::QueuedConnection);
        }
      }
    } catch (const SerialError& failure) {
      if (failure.kind() == SerialErrorKind::disconnected) {
        QMetaObject::invokeMethod(context, [link] { link->deliverEnd(); }, Qt::QueuedConnection);
        return;
      }
      const std::exception_ptr error = std::current_exception();
      QMetaObject::invokeMethod(context, [link, error] { link->deliverError(error); }, Qt::QueuedConnection);
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      QMetaObject::invokeMethod(context, [link, error] { link->deliverError(error); }, Qt::QueuedConnection);
    }
  }

  // Ends the thread and closes the port; blocks for at most one read slice
  // and the write under way.
  void stop() {
    const std::lock_guard stopLock(stopMutex);
    if (stopped) return;
    stopped = true;
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    if (thread.joinable()) thread.join();
    port->close();
  }
};

SerialByteLink::SerialByteLink(std::unique_ptr<SerialPort> port)
    : path_(port->path()), worker_(std::make_shared<Worker>()), context_(std::make_unique<QObject>()) {
  worker_->port = std::move(port);
}

SerialByteLink::~SerialByteLink() { worker_->stop(); }

void SerialByteLink::listen(Listener listener) {
  listener_ = std::move(listener);
  if (worker_->thread.joinable() || closed_) return;
  worker_->thread =
      std::thread([worker = worker_.get(), this, context = context_.get()] { worker->run(this, context); });
}

void SerialByteLink::write(const QByteArray& bytes) {
  if (closed_ || ended_) return;
  const std::lock_guard lock(worker_->mutex);
  worker_->outbox.push_back(bytes);
}

QCoro::Task<> SerialByteLink::close() {
  if (closed_) co_return;
  closed_ = true;
  listener_ = {};
  // The join waits for a read slice: off the UI loop.
  co_await runInBackground([worker = worker_] { worker->stop(); });
}

void SerialByteLink::deliverData(const QByteArray& bytes) {
  if (closed_ || ended_ || !listener_.onData) return;
  listener_.onData(bytes);
}

void SerialByteLink::deliverError(std::exception_ptr error) {
  if (closed_ || ended_) return;
  ended_ = true;
  if (listener_.onError) listener_.onError(std::move(error));
}

void SerialByteLink::deliverEnd() {
  if (closed_ || ended_) return;
  ended_ = true;
  if (listener_.onEnd) listener_.onEnd();
}

}  // namespace orvane::platform
