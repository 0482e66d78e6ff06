#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/completer.h"

class QThread;

namespace orvane::platform {

// A request to a Worker that failed.
class WorkerError : public std::runtime_error {
 public:
  enum class Kind {
    failed,      // the worker's handler threw; what() is its message
    stopped,     // the worker stopped before it replied
    badMessage,  // a request or reply that is not of the expected shape
  };
  WorkerError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class WorkerOutbox;
class WorkerMailbox;

// The worker thread's way back to the UI loop.
class WorkerPort {
 public:
  // Sends a message (a JSON array) to the Worker's owner thread, where it is
  // delivered in posting order. Safe from any thread; after the Worker has
  // stopped the message is dropped. Throws std::invalid_argument for a
  // message that is not an array.
  void post(nlohmann::json message);

  const std::string& workerName() const { return name_; }

  // Whether the Worker has been stopped or killed: a long handler may look
  // now and then and give up, since nothing it posts arrives any more.
  bool stopRequested() const;

 private:
  friend class Worker;
  WorkerPort(std::string name, std::shared_ptr<WorkerOutbox> outbox);

  std::string name_;
  std::shared_ptr<WorkerOutbox> outbox_;
};

// A long-lived background thread that handles JSON-array messages one at a
// time, in order, and posts messages back to the thread that created it (the
// owner thread, normally the UI loop). On top of the raw messages it offers
// requests, [id, method, args], answered by replies, [id, result, error], and
// events, ["event", name, payload], posted by the worker on its own.
//
// The handler runs on the worker thread and must not touch objects of the
// owner thread; it talks back only through the port. An exception escaping it
// is logged ("[worker <name>] ...") and the next message is handled.
//
// Every member except the port is used on the owner thread. Stopping (stop()
// or destruction) accepts no more messages, lets the message being handled
// finish, drops the queued ones, joins the thread and fails every pending
// request with WorkerError::Kind::stopped. Nothing posted by the worker is
// delivered after that. kill() does the same without waiting for the message
// being handled: the thread finishes it on its own and ends, unheard (the
// process joins it, at the latest as it exits).
//
// With an exit handler set, an error escaping the handler ends the worker
// instead: it handles no more messages and the exit handler receives the
// error report [error text, stack text] (C++ keeps no stack: "").
class Worker {
 public:
  using Handler = std::function<void(const nlohmann::json& message, WorkerPort& port)>;
  using RequestFunction =
      std::function<nlohmann::json(const std::string& method, const nlohmann::json& args, WorkerPort& port)>;

  // Starts the thread named `name` (used in log lines) running `handler`.
  Worker(std::string name, Handler handler);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // A handler that answers requests with `fn`: replies [id, result, null], or
  // [id, null, "<what()>"] when `fn` throws. A message that is not a request
  // ([integer, text, any]) throws WorkerError::Kind::badMessage, which the
  // worker logs.
  static Handler requestHandler(RequestFunction fn);

  // Queues a message (a JSON array) for the handler. Throws
  // std::invalid_argument for a non-array and WorkerError::Kind::stopped after
  // stop().
  void send(nlohmann::json message);

  // Sends [id, method, args] and completes with the reply's result. Throws
  // WorkerError: failed with the handler's text, stopped, or badMessage for a
  // reply whose error is neither null nor text.
  QCoro::Task<nlohmann::json> request(std::string method, nlohmann::json args);

  // Receives every message from the worker that is not the reply of a pending
  // request nor, while an event handler is set, an event; the message is the
  // handler's own, so bytes in it can be moved out. Messages with no handler
  // to take them are logged.
  void setMessageHandler(std::function<void(nlohmann::json message)> handler);

  // Receives the worker's ["event", name, payload] messages.
  void setEventHandler(std::function<void(const std::string& name, const nlohmann::json& payload)> handler);

  // Receives the worker's exit notification, described above. Set it before
  // the first message.
  void setExitHandler(std::function<void(nlohmann::json notice)> handler);

  // Stops as described above; a second call does nothing. The destructor
  // stops too, so a Worker must be destroyed on its owner thread, never from
  // inside its handler.
  void stop();

  // Stops at once, without waiting for the message being handled (which
  // may take seconds); later stop() calls and the destructor do nothing more.
  void kill();

  bool isStopped() const { return stopped_; }
  const std::string& name() const { return name_; }

 private:
  friend class WorkerMailbox;
  struct ThreadState;

  void shutdown(bool wait);
  static void run(const std::shared_ptr<ThreadState>& state);
  void deliver(nlohmann::json message);
  void deliverExit(nlohmann::json notice);
  void requireOwnerThread(const char* operation) const;

  std::string name_;
  QThread* ownerThread_;
  // Owner-thread object through which the worker's posts arrive; deleting it
  // discards deliveries still queued.
  std::unique_ptr<WorkerMailbox> mailbox_;
  std::shared_ptr<WorkerOutbox> outbox_;
  // What the thread uses, shared so that a killed thread may outlive the Worker.
  std::shared_ptr<ThreadState> state_;

  std::int64_t nextRequestId_ = 1;
  std::map<std::int64_t, Completer<nlohmann::json>> pendingRequests_;
  std::function<void(nlohmann::json)> messageHandler_;
  std::function<void(const std::string&, const nlohmann::json&)> eventHandler_;
  std::function<void(nlohmann::json)> exitHandler_;
  bool stopped_ = false;

  std::thread thread_;
};

}  // namespace orvane::platform
