#pragma once

#include <QCoro/QCoroTask>
#include <exception>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/event_sink.h"

namespace orvane::platform {

class MethodChannel;
class EventChannel;

// Answers one method call on a channel with a result (any JSON). Failures are
// thrown: a PlatformError reaches the caller as it is, NotImplemented becomes a
// MissingPluginError, anything else a PlatformError with code "error".
using MethodHandler =
    std::function<QCoro::Task<nlohmann::json>(const std::string& method, const nlohmann::json& args)>;

// Thrown by a MethodHandler for a method it does not implement.
class NotImplemented : public std::exception {
 public:
  const char* what() const noexcept override { return "not implemented"; }
};

// The host's side of an event channel. onListen starts a native source that
// feeds the sink; onCancel (optional) stops it when the application's last
// listener goes away. Both receive the arguments the application listened with.
struct StreamHandler {
  std::function<void(const nlohmann::json& args, EventSink sink)> onListen;
  std::function<void(const nlohmann::json& args)> onCancel;
};

// The wire between the application and the host, both in this process. The
// host registers its handlers here at start-up; the application talks through
// MethodChannel and EventChannel. A message reaches the other side on a later
// turn of the event loop, never inside the sender's call, and messages are
// delivered in the order they were sent. Used on the UI loop.
class ChannelRegistry {
 public:
  // The one registry of this process.
  static ChannelRegistry& instance();

  // Host side: answers the application's calls on the channel; an empty
  // handler removes it. Calls already delivered keep the handler they got.
  void setMethodHandler(const std::string& channel, MethodHandler handler);

  // Host side: serves listeners of the event channel; a handler without
  // onListen removes it. Running sessions keep the handler that started them.
  void setStreamHandler(const std::string& channel, StreamHandler handler);

  // Host side: calls the application's handler of the channel (set with
  // MethodChannel::setMethodCallHandler). Throws MissingPluginError when the
  // application set none, and std::invalid_argument at once for an empty
  // channel or method name.
  QCoro::Task<nlohmann::json> invokeOnApp(std::string channel, std::string method, nlohmann::json args = nullptr);

  ChannelRegistry(const ChannelRegistry&) = delete;
  ChannelRegistry& operator=(const ChannelRegistry&) = delete;

 private:
  friend class MethodChannel;
  friend class EventChannel;

  enum class Side { host, app };

  ChannelRegistry() = default;

  void setAppMethodHandler(const std::string& channel, MethodHandler handler);
  MethodHandler methodHandler(Side side, const std::string& channel) const;
  StreamHandler streamHandler(const std::string& channel) const;

  // Delivers a call to the handler on `side` on the next loop turn; the
  // handler is looked up at delivery, like a message arriving.
  static QCoro::Task<nlohmann::json> deliver(Side side, std::string channel, std::string method,
                                             nlohmann::json args);

  // Throws std::invalid_argument when a channel or method name is empty; a
  // caller's mistake, not an answer from the other side.
  static void requireName(const std::string& name, const char* what);

  // Runs fn on a later turn of the UI loop, after the events already queued.
  // Throws std::logic_error when there is no QCoreApplication.
  static void postToLoop(std::function<void()> fn);

  // What the other side receives for the exception being handled (see
  // MethodHandler); unexpected failures are logged with channel and method.
  // Call from inside a catch block.
  static std::exception_ptr handlerFailure(const std::string& channel, const std::string& method);

  std::map<std::string, MethodHandler> hostMethodHandlers_;
  std::map<std::string, MethodHandler> appMethodHandlers_;
  std::map<std::string, StreamHandler> streamHandlers_;
};

}  // namespace orvane::platform
