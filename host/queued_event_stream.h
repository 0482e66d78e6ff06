#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/event_sink.h"

namespace orvane::host {

// The host side of an event channel whose events may come before the
// application listens: those wait and are sent, in order, once it does.
// The channel's callbacks share the state, because a cancel may arrive on a
// later turn, after the owner has gone.
class QueuedEventStream {
 public:
  explicit QueuedEventStream(std::string channel);
  ~QueuedEventStream();
  QueuedEventStream(const QueuedEventStream&) = delete;
  QueuedEventStream& operator=(const QueuedEventStream&) = delete;

  void send(nlohmann::json event);

 private:
  struct State {
    std::vector<nlohmann::json> waiting;
    platform::EventSink sink;
    bool listening = false;
  };
  std::string channel_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace orvane::host
