#include "platform/core/worker.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform {

using nlohmann::json;

// Lives on the owner thread. Posted deliveries are queued calls on it, so they
// are dropped when it is deleted; `owner` is cleared first so that a delivery
// already running finds no Worker to call back.
class WorkerMailbox : public QObject {
 public:
  explicit WorkerMailbox(Worker* owner) : owner_(owner) {}

  void deliver(json message, bool exit) {
    if (!owner_) return;
    ++depth_;
    try {
      if (exit) {
        owner_->deliverExit(std::move(message));
      } else {
        owner_->deliver(std::move(message));
      }
    } catch (...) {
      reportUncaughtError(std::current_exception());
    }
    --depth_;
  }

  void detach() { owner_ = nullptr; }
  // A mailbox in the middle of a delivery cannot be deleted from inside it.
  bool delivering() const { return depth_ > 0; }

 private:
  Worker* owner_;
  int depth_ = 0;
};

// The worker thread's side of the mailbox: posting is guarded so that nothing
// reaches the mailbox once the Worker has started to stop.
class WorkerOutbox {
 public:
  explicit WorkerOutbox(WorkerMailbox* mailbox) : mailbox_(mailbox) {}

  void post(json message, bool exit = false) {
    std::lock_guard lock(mutex_);
    if (!mailbox_) return;
    WorkerMailbox* mailbox = mailbox_;
    QMetaObject::invokeMethod(
        mailbox,
        [mailbox, exit, message = std::move(message)]() mutable { mailbox->deliver(std::move(message), exit); },
        Qt::QueuedConnection);
  }

  void close() {
    std::lock_guard lock(mutex_);
    mailbox_ = nullptr;
    closed_ = true;
  }

  bool closed() const { return closed_; }

 private:
  std::mutex mutex_;
  WorkerMailbox* mailbox_;
  std::atomic<bool> closed_ = false;
};

struct Worker::ThreadState {
  ThreadState(std::string name, Handler handler, WorkerPort port)
      : name(std::move(name)), handler(std::move(handler)), port(std::move(port)) {}

  const std::string name;
  const Handler handler;
  WorkerPort port;
  std::mutex inboxMutex;
  std::condition_variable inboxReady;
  std::deque<json> inbox;
  bool stopping = false;
  // Set before the first message: errors end the worker and are reported.
  std::atomic<bool> errorsEnd = false;
  std::atomic<bool> finished = false;
};

namespace {

// Killed threads finish their message on their own. The process keeps them
// to join: those already done at the next kill, the rest as it ends (as the
// thread pool waits for its tasks), so none runs on into the teardown.
class KilledWorkerThreads {
 public:
  void add(std::thread thread, std::shared_ptr<const std::atomic<bool>> finished) {
    std::lock_guard lock(mutex_);
    std::erase_if(threads_, [](Killed& killed) {
      if (!*killed.finished) return false;
      killed.thread.join();
      return true;
    });
    threads_.push_back({std::move(thread), std::move(finished)});
  }

  ~KilledWorkerThreads() {
    for (Killed& killed : threads_) killed.thread.join();
  }

 private:
  struct Killed {
    std::thread thread;
    std::shared_ptr<const std::atomic<bool>> finished;
  };
  std::mutex mutex_;
  std::vector<Killed> threads_;
};

KilledWorkerThreads& killedWorkerThreads() {
  static KilledWorkerThreads threads;
  return threads;
}

}  // namespace

namespace {

Worker::Handler requireHandler(Worker::Handler handler) {
  if (!handler) throw std::invalid_argument("Worker needs a handler");
  return handler;
}

void requireArray(const json& message, const char* operation) {
  if (!message.is_array()) {
    throw std::invalid_argument(std::string(operation) + ": a worker message must be a JSON array");
  }
}

// Message text for log lines, short enough to keep a line readable.
std::string excerpt(const json& message) {
  constexpr std::size_t kMaxLength = 200;
  std::string text = message.dump();
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

}  // namespace

WorkerPort::WorkerPort(std::string name, std::shared_ptr<WorkerOutbox> outbox)
    : name_(std::move(name)), outbox_(std::move(outbox)) {}

void WorkerPort::post(json message) {
  requireArray(message, "WorkerPort::post");
  outbox_->post(std::move(message));
}

bool WorkerPort::stopRequested() const { return outbox_->closed(); }

Worker::Worker(std::string name, Handler handler)
    : name_(std::move(name)),
      ownerThread_(QThread::currentThread()),
      mailbox_(std::make_unique<WorkerMailbox>(this)),
      outbox_(std::make_shared<WorkerOutbox>(mailbox_.get())),
      state_(std::make_shared<ThreadState>(name_, requireHandler(std::move(handler)), WorkerPort(name_, outbox_))),
      thread_([state = state_] { run(state); }) {}

Worker::~Worker() { shutdown(true); }

Worker::Handler Worker::requestHandler(RequestFunction fn) {
  if (!fn) throw std::invalid_argument("Worker::requestHandler needs a function");
  return [fn = std::move(fn)](const json& message, WorkerPort& port) {
    if (message.size() != 3 || !message[0].is_number_integer() || !message[1].is_string()) {
      throw WorkerError(WorkerError::Kind::badMessage, "not a request: " + excerpt(message));
    }
    json result;
    try {
      result = fn(message[1].get<std::string>(), message[2], port);
    } catch (...) {
      port.post(json::array({message[0], nullptr, describeError(std::current_exception())}));
      return;
    }
    port.post(json::array({message[0], std::move(result), nullptr}));
  };
}

void Worker::requireOwnerThread(const char* operation) const {
  if (QThread::currentThread() != ownerThread_) {
    throw std::logic_error(std::string(operation) + " called outside the thread that created worker " + name_);
  }
}

void Worker::send(json message) {
  requireOwnerThread("Worker::send");
  requireArray(message, "Worker::send");
  if (stopped_) throw WorkerError(WorkerError::Kind::stopped, "worker " + name_ + " stopped");
  {
    std::lock_guard lock(state_->inboxMutex);
    state_->inbox.push_back(std::move(message));
  }
  state_->inboxReady.notify_one();
}

QCoro::Task<json> Worker::request(std::string method, json args) {
  requireOwnerThread("Worker::request");
  const std::int64_t id = nextRequestId_;
  send(json::array({id, std::move(method), std::move(args)}));
  ++nextRequestId_;
  // The reply is delivered on this thread, which is busy here, so registering
  // after sending cannot miss it.
  Completer<json> reply;
  pendingRequests_.emplace(id, reply);
  // Nothing of the Worker is touched after the wait: it may be gone by then.
  co_return co_await reply;
}

void Worker::setMessageHandler(std::function<void(json message)> handler) {
  requireOwnerThread("Worker::setMessageHandler");
  messageHandler_ = std::move(handler);
}

void Worker::setEventHandler(std::function<void(const std::string& name, const json& payload)> handler) {
  requireOwnerThread("Worker::setEventHandler");
  eventHandler_ = std::move(handler);
}

void Worker::setExitHandler(std::function<void(json notice)> handler) {
  requireOwnerThread("Worker::setExitHandler");
  state_->errorsEnd = static_cast<bool>(handler);
  exitHandler_ = std::move(handler);
}

void Worker::run(const std::shared_ptr<ThreadState>& state) {
  struct MarkFinished {
    std::atomic<bool>& finished;
    ~MarkFinished() { finished = true; }
  } mark{state->finished};
  for (;;) {
    json message;
    {
      std::unique_lock lock(state->inboxMutex);
      state->inboxReady.wait(lock, [&] { return state->stopping || !state->inbox.empty(); });
      if (state->stopping) return;
      message = std::move(state->inbox.front());
      state->inbox.pop_front();
    }
    try {
      state->handler(message, state->port);
    } catch (...) {
      const std::string error = describeError(std::current_exception());
      if (state->errorsEnd) {
        state->port.outbox_->post(json::array({error, ""}), true);
        return;
      }
      logLine("[worker " + state->name + "] handling " + excerpt(message) + " failed: " + error);
    }
  }
}

void Worker::deliverExit(json notice) {
  if (!exitHandler_) return;
  const auto handler = exitHandler_;
  handler(std::move(notice));
}

// Handlers are copied before the call: a handler may replace itself or destroy
// the Worker, and the function object must outlive its own call.
void Worker::deliver(json message) {
  if (message.size() == 3 && message[0].is_number_integer()) {
    auto pending = pendingRequests_.find(message[0].get<std::int64_t>());
    if (pending != pendingRequests_.end()) {
      const Completer<json> reply = std::move(pending->second);
      pendingRequests_.erase(pending);
      const json& error = message[2];
      if (error.is_null()) {
        reply.complete(std::move(message[1]));
      } else if (error.is_string()) {
        reply.completeError(std::make_exception_ptr(WorkerError(WorkerError::Kind::failed, error.get<std::string>())));
      } else {
        reply.completeError(std::make_exception_ptr(
            WorkerError(WorkerError::Kind::badMessage, "reply with an error that is not text: " + excerpt(message))));
      }
      return;
    }
  }
  if (eventHandler_ && message.size() == 3 && message[0] == "event" && message[1].is_string()) {
    const auto handler = eventHandler_;
    handler(message[1].get<std::string>(), message[2]);
    return;
  }
  if (messageHandler_) {
    const auto handler = messageHandler_;
    handler(std::move(message));
    return;
  }
  logLine("[worker " + name_ + "] no handler for message " + excerpt(message));
}

void Worker::stop() {
  requireOwnerThread("Worker::stop");
  shutdown(true);
}

void Worker::kill() {
  requireOwnerThread("Worker::kill");
  shutdown(false);
}

void Worker::shutdown(bool wait) {
  if (stopped_) return;
  stopped_ = true;
  outbox_->close();
  std::size_t dropped = 0;
  {
    std::lock_guard lock(state_->inboxMutex);
    state_->stopping = true;
    dropped = state_->inbox.size();
    state_->inbox.clear();
  }
  state_->inboxReady.notify_all();
  if (dropped > 0) {
    logLine("[worker " + name_ + "] stopping; " + std::to_string(dropped) + " queued messages dropped");
  }
  // A killed thread keeps the state it shares and ends after its message.
  if (wait) {
    thread_.join();
  } else {
    killedWorkerThreads().add(std::move(thread_), std::shared_ptr<const std::atomic<bool>>(state_, &state_->finished));
  }
  mailbox_->detach();
  if (mailbox_->delivering()) {
    mailbox_.release()->deleteLater();
  } else {
    mailbox_.reset();
  }
  // Waiters resume here and may destroy this Worker: only locals from now on.
  const auto pending = std::exchange(pendingRequests_, {});
  const std::string text = "worker " + name_ + " stopped";
  for (const auto& [id, reply] : pending) {
    reply.completeError(std::make_exception_ptr(WorkerError(WorkerError::Kind::stopped, text)));
  }
}

}  // namespace orvane::platform
