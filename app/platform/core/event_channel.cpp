#include "platform/core/event_channel.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/channel_registry.h"
#include "platform/core/event_sink.h"
#include "platform/core/platform_error.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform {

using nlohmann::json;

// One stream's link to the host. The stream owns it through its listen and
// cancel callbacks, so it reaches the stream only weakly.
struct EventChannel::Connection {
  std::string channel;
  json args;
  Stream<json>::WeakRef stream;
  // The handler and sink of the running session, if one runs.
  StreamHandler handler;
  std::optional<EventSink> sink;
};

namespace {

// Errors reach the stream from a posted event: a listener that throws must
// not unwind into the event loop.
void sendError(const Stream<json>& stream, std::exception_ptr error) {
  if (stream.isClosed()) return;
  try {
    stream.addError(std::move(error));
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

}  // namespace

EventChannel::EventChannel(std::string name) : name_(std::move(name)) {
  ChannelRegistry::requireName(name_, "channel name");
}

// Listen and cancel travel as messages, so the host sees them in the order
// the application made them and never runs inside the application's listen().
Stream<json> EventChannel::receiveBroadcastStream(json args) const {
  Stream<json> stream;
  auto connection = std::make_shared<Connection>(Connection{name_, std::move(args), stream.weakRef(), {}, {}});
  stream.setOnListen([connection] { ChannelRegistry::postToLoop([connection] { startSession(*connection); }); });
  stream.setOnCancel([connection] { ChannelRegistry::postToLoop([connection] { endSession(*connection); }); });
  return stream;
}

void EventChannel::startSession(Connection& connection) {
  auto stream = connection.stream.lock();
  // The listener left before the message arrived; the cancel behind it will
  // find no session either.
  if (!stream || stream->isClosed() || !stream->hasListener()) return;
  StreamHandler handler = ChannelRegistry::instance().streamHandler(connection.channel);
  if (!handler.onListen) {
    sendError(*stream, std::make_exception_ptr(MissingPluginError("listen", connection.channel)));
    return;
  }
  EventSink sink(connection.stream);
  connection.handler = handler;
  connection.sink = sink;
  try {
    handler.onListen(connection.args, sink);
  } catch (...) {
    // A source that failed to start has nothing to cancel.
    sink.detach();
    connection.sink.reset();
    connection.handler = {};
    sendError(*stream, ChannelRegistry::handlerFailure(connection.channel, "listen"));
  }
}

void EventChannel::endSession(Connection& connection) {
  if (!connection.sink) return;
  connection.sink->detach();
  connection.sink.reset();
  const StreamHandler handler = std::exchange(connection.handler, {});
  if (!handler.onCancel) return;
  try {
    handler.onCancel(connection.args);
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

}  // namespace orvane::platform
