/*
 * Holds events sent before a listener attaches and passes later ones straight to its sink, through
 * state shared with the channel's handlers.
 */
#include "host/queued_event_stream.h"

#include <utility>

#include "platform/core/channel_registry.h"

namespace orvane::host {

QueuedEventStream::QueuedEventStream(std::string channel) : channel_(std::move(channel)) {
  // Held weakly, so a handler that outlives the owner finds no state and returns.
  const std::weak_ptr<State> weak = state_;
  platform::StreamHandler handler;
  handler.onListen = [weak](const nlohmann::json&, platform::EventSink sink) {
    const auto state = weak.lock();
    if (!state) return;
    state->sink = std::move(sink);
    state->listening = true;
    // The queue is emptied first, so a second listen does not repeat these events.
    for (nlohmann::json& event : std::exchange(state->waiting, {})) state->sink.success(std::move(event));
  };
  handler.onCancel = [weak](const nlohmann::json&) {
    const auto state = weak.lock();
    if (!state) return;
    // Later events queue again until the next listen.
    state->listening = false;
    state->sink = {};
  };
  platform::ChannelRegistry::instance().setStreamHandler(channel_, std::move(handler));
}

QueuedEventStream::~QueuedEventStream() { platform::ChannelRegistry::instance().setStreamHandler(channel_, {}); }

void QueuedEventStream::send(nlohmann::json event) {
  if (state_->listening) {
    state_->sink.success(std::move(event));
  } else {
    state_->waiting.push_back(std::move(event));
  }
}

}  // namespace orvane::host
