#include "platform/core/event_sink.h"

#include <exception>

#include "platform/core/platform_error.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform {

EventSink::EventSink(Stream<nlohmann::json>::WeakRef stream)
    : session_(std::make_shared<Session>(Session{std::move(stream), true})) {}

void EventSink::detach() const {
  if (session_) session_->active = false;
}

std::optional<Stream<nlohmann::json>> EventSink::openStream() const {
  if (!session_ || !session_->active) return std::nullopt;
  auto stream = session_->stream.lock();
  if (!stream || stream->isClosed()) return std::nullopt;
  return stream;
}

// A listener's exception is the application's fault, not the host's: it goes
// to the uncaught-error handler instead of unwinding into native code.
void EventSink::success(const nlohmann::json& event) const {
  auto stream = openStream();
  if (!stream) return;
  try {
    stream->add(event);
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

void EventSink::error(std::string code, std::string message, nlohmann::json details) const {
  auto stream = openStream();
  if (!stream) return;
  try {
    stream->addError(std::make_exception_ptr(PlatformError(std::move(code), std::move(message), std::move(details))));
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

void EventSink::endOfStream() const {
  auto stream = openStream();
  if (!stream) return;
  session_->active = false;
  try {
    stream->close();
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

}  // namespace orvane::platform
