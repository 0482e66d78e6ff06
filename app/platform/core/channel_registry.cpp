/*
 * Carries calls between the application and the host inside one process, as queued events of the
 * Qt loop. Handlers sit in maps keyed by channel name, one map for each direction of method calls
 * and one for streams. A call waits for a later loop turn in deliver, finds its handler there, and
 * sends the result or a translated exception back through its task. The maps have no lock, so
 * registration and delivery belong on one thread.
 */
#include "platform/core/channel_registry.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <stdexcept>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/platform_error.h"

namespace orvane::platform {
namespace {

using nlohmann::json;

void post(std::function<void()> fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) throw std::logic_error("channels need a QCoreApplication");
  // Queued explicitly, because the default connection type would run fn inside this call when the
  // caller is on the application's thread.
  QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

// Suspends the coroutine until a later turn of the event loop. Posted events
// run in the order they were posted, which keeps channel messages in order.
struct NextLoopTurn {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const {
    // If post throws, the coroutine counts as resumed and the exception comes out of its co_await.
    post([handle] { handle.resume(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace

ChannelRegistry& ChannelRegistry::instance() {
  static ChannelRegistry registry;
  return registry;
}

void ChannelRegistry::setMethodHandler(const std::string& channel, MethodHandler handler) {
  requireName(channel, "channel name");
  if (handler) {
    hostMethodHandlers_[channel] = std::move(handler);
  } else {
    hostMethodHandlers_.erase(channel);
  }
}

void ChannelRegistry::setStreamHandler(const std::string& channel, StreamHandler handler) {
  requireName(channel, "channel name");
  if (handler.onListen) {
    streamHandlers_[channel] = std::move(handler);
  } else {
    streamHandlers_.erase(channel);
  }
}

QCoro::Task<json> ChannelRegistry::invokeOnApp(std::string channel, std::string method, json args) {
  requireName(channel, "channel name");
  requireName(method, "method name");
  // Not a coroutine itself, so a bad name throws from the call and not from co_await.
  return deliver(Side::app, std::move(channel), std::move(method), std::move(args));
}

void ChannelRegistry::setAppMethodHandler(const std::string& channel, MethodHandler handler) {
  if (handler) {
    appMethodHandlers_[channel] = std::move(handler);
  } else {
    appMethodHandlers_.erase(channel);
  }
}

MethodHandler ChannelRegistry::methodHandler(Side side, const std::string& channel) const {
  const auto& handlers = side == Side::host ? hostMethodHandlers_ : appMethodHandlers_;
  const auto it = handlers.find(channel);
  // A copy, empty when nothing is registered, so the caller tests it before calling.
  return it == handlers.end() ? MethodHandler{} : it->second;
}

StreamHandler ChannelRegistry::streamHandler(const std::string& channel) const {
  const auto it = streamHandlers_.find(channel);
  return it == streamHandlers_.end() ? StreamHandler{} : it->second;
}

// The handler is copied into this frame so that replacing it while a call
// runs cannot destroy the lambda (and the captures) the call is running in.
QCoro::Task<json> ChannelRegistry::deliver(Side side, std::string channel, std::string method, json args) {
  // The parameters are held by value because references could dangle after this suspension.
  co_await NextLoopTurn{};
  const MethodHandler handler = instance().methodHandler(side, channel);
  if (!handler) throw MissingPluginError(method, channel);
  std::exception_ptr failure;
  try {
    co_return co_await handler(method, args);
  } catch (...) {
    failure = handlerFailure(channel, method);
  }
  // Reached only from the catch above, so failure is set.
  std::rethrow_exception(failure);
}

void ChannelRegistry::requireName(const std::string& name, const char* what) {
  if (name.empty()) throw std::invalid_argument(std::string("empty ") + what);
}

void ChannelRegistry::postToLoop(std::function<void()> fn) { post(std::move(fn)); }

std::exception_ptr ChannelRegistry::handlerFailure(const std::string& channel, const std::string& method) {
  try {
    // Rethrows the exception being handled to sort it by type; with none in flight this would
    // terminate the process.
    throw;
  } catch (const NotImplemented&) {
    return std::make_exception_ptr(MissingPluginError(method, channel));
  } catch (const PlatformError&) {
    // Passes on the same exception, so a derived type survives.
    return std::current_exception();
  } catch (const std::exception& e) {
    logLine("[channels] " + channel + " " + method + " failed: " + e.what());
    // For example, std::runtime_error("disk full") becomes a PlatformError with code "error" and
    // message "disk full".
    return std::make_exception_ptr(PlatformError("error", e.what()));
  } catch (...) {
    logLine("[channels] " + channel + " " + method + " failed: unknown error");
    return std::make_exception_ptr(PlatformError("error", "unknown error"));
  }
}

}  // namespace orvane::platform
