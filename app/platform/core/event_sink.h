#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/stream.h"

namespace orvane::platform {

class EventChannel;

// The host's end of one listening session on an event channel, handed to the
// stream handler's onListen. Copies share the session. Once the application
// stops listening or the stream has ended, every call does nothing, so a
// native source that fires late is harmless. Used on the UI loop.
class EventSink {
 public:
  // A sink attached to nothing: every call does nothing.
  EventSink() = default;

  // Sends one event to the application's listeners.
  void success(const nlohmann::json& event) const;
  // Sends a failure; listeners receive it as a PlatformError.
  void error(std::string code, std::string message, nlohmann::json details = nullptr) const;
  // Ends the stream; the session is over and later calls do nothing.
  void endOfStream() const;

 private:
  friend class EventChannel;

  struct Session {
    Stream<nlohmann::json>::WeakRef stream;
    bool active = true;
  };

  // Starts a session that feeds the stream.
  explicit EventSink(Stream<nlohmann::json>::WeakRef stream);
  // Ends the session: the application stopped listening.
  void detach() const;

  // The stream while the session lasts and the stream exists.
  std::optional<Stream<nlohmann::json>> openStream() const;

  std::shared_ptr<Session> session_;
};

}  // namespace orvane::platform
