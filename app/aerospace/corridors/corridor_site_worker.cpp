#include "aerospace/corridors/corridor_site_worker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <atomic>
#include <utility>
#include <variant>

#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// What reaches a handle's port: the entry's reply, the notice that the worker
// ended, or the notice that the entry threw.
struct WorkerReply {
  std::optional<TransitSiteSearchResult> result;
};
struct WorkerExited {};
struct WorkerThrew {
  std::string what;
};
using PortMessage = std::variant<WorkerReply, WorkerExited, WorkerThrew>;

}  // namespace

// The worker thread's only way back: messages posted to the UI loop, where
// they reach the handle while the port is open.
struct CorridorSiteWorker::Port {
  std::weak_ptr<CorridorSiteWorker> handle;
  bool open = true;

  static void post(std::shared_ptr<Port> port, PortMessage message) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [port = std::move(port), message = std::move(message)]() mutable { port->deliver(std::move(message)); },
        Qt::QueuedConnection);
  }

  // The first message decides the handle's outcome; the handle then closes,
  // so later messages find the port shut.
  void deliver(PortMessage message) {
    const std::shared_ptr<CorridorSiteWorker> owner = handle.lock();
    if (!open || !owner) return;
    if (auto* reply = std::get_if<WorkerReply>(&message); reply && reply->result) {
      owner->settle(std::move(reply->result));
    } else {
      if (auto* threw = std::get_if<WorkerThrew>(&message)) {
        platform::logLine("[corridors] site search worker failed: " + threw->what);
      }
      owner->fail(std::make_exception_ptr(CorridorSiteWorkerFailed()));
    }
    closeCorridorSiteWorker(*owner);
  }
};

// A spawned worker: told to stop when its handle closes. A job that has not
// begun then never runs the search; one that runs finishes unheard.
struct CorridorSiteWorker::Thread {
  std::atomic<bool> killed{false};
};

void transitSiteSearchWorkerEntry(const TransitSiteSearchRequest& request, const CorridorSiteReply& reply) {
  std::optional<TransitSiteSearchResult> result;
  try {
    result = runTransitSiteSearch(request);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[corridors] the transit site search failed: ") + error.what());
  }
  reply(std::move(result));
}

CorridorSiteWorker::CorridorSiteWorker() = default;

CorridorSiteWorker::~CorridorSiteWorker() {
  if (worker_) worker_->killed.store(true);
}

void CorridorSiteWorker::settle(std::optional<TransitSiteSearchResult> result) {
  if (!completer_.isCompleted()) completer_.complete(std::move(result));
}

void CorridorSiteWorker::fail(std::exception_ptr error) {
  if (!completer_.isCompleted()) completer_.completeError(std::move(error));
}

std::shared_ptr<CorridorSiteWorker> createCorridorSiteWorker() { return std::make_shared<CorridorSiteWorker>(); }

QCoro::Task<std::optional<TransitSiteSearchResult>> spawnCorridorWorker(std::shared_ptr<CorridorSiteWorker> handle,
                                                                        TransitSiteSearchRequest request,
                                                                        CorridorSiteWorkerEntry entry) {
  if (handle->port_) throw std::logic_error("a corridor site worker is spawned once");
  // The port listens before the worker exists, so no message can be missed.
  auto port = std::make_shared<CorridorSiteWorker::Port>();
  port->handle = handle;
  port->open = !handle->closed_;
  handle->port_ = port;
  if (!handle->closed_) {
    try {
      auto thread = std::make_shared<CorridorSiteWorker::Thread>();
      QThreadPool::globalInstance()->start(
          [thread, port, request = std::move(request), entry = std::move(entry)] {
            if (thread->killed.load()) return;
            try {
              entry(request, [thread, port](std::optional<TransitSiteSearchResult> result) {
                if (!thread->killed.load()) CorridorSiteWorker::Port::post(port, WorkerReply{std::move(result)});
              });
              if (!thread->killed.load()) CorridorSiteWorker::Port::post(port, WorkerExited{});
            } catch (const std::exception& error) {
              CorridorSiteWorker::Port::post(port, WorkerThrew{error.what()});
            } catch (...) {
              CorridorSiteWorker::Port::post(port, WorkerThrew{"an exception that is not a std::exception"});
            }
          });
      handle->worker_ = std::move(thread);
    } catch (...) {
      handle->fail(std::current_exception());
      closeCorridorSiteWorker(*handle);
    }
  }
  co_return co_await handle->completer_;
}

void cancelCorridorSiteWorker(CorridorSiteWorker& handle) {
  handle.settle(std::nullopt);
  closeCorridorSiteWorker(handle);
}

void closeCorridorSiteWorker(CorridorSiteWorker& handle) {
  handle.closed_ = true;
  if (handle.worker_) {
    handle.worker_->killed.store(true);
    handle.worker_.reset();
  }
  if (handle.port_) handle.port_->open = false;
  // A handle closed without an outcome answers none, so that no run waits on
  // it for ever.
  handle.settle(std::nullopt);
}

}  // namespace orvane::aerospace
