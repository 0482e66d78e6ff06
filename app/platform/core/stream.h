#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/listener_handle.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform {

using Subscription = ListenerHandle;

// A broadcast stream of values with errors and an end. Copies share one stream:
// the producer keeps one and calls add/addError/close, consumers listen on
// theirs. Delivery is synchronous on the calling thread (the UI loop). A
// listener callback that throws is passed to reportUncaughtError and the other
// listeners still get the event; the producer never sees the exception.
template <typename T>
class Stream {
  struct State;

 public:
  // Reaches a stream without keeping it alive: for a producer whose own
  // callbacks (setOnListen, setOnCancel) live inside the stream and so must
  // not hold a copy of it.
  class WeakRef {
   public:
    // The stream, or none once every copy of it is gone.
    std::optional<Stream> lock() const {
      if (auto state = state_.lock()) return Stream(std::move(state));
      return std::nullopt;
    }

   private:
    friend class Stream;
    explicit WeakRef(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
  };

  using DataCallback = std::function<void(const T&)>;
  using ErrorCallback = std::function<void(std::exception_ptr)>;
  using DoneCallback = std::function<void()>;

  Stream() : state_(std::make_shared<State>()) {}

  // Subscribes; the handle cancels. Listening on a closed stream calls onDone
  // at once. An error that a listener has no onError for goes to the
  // uncaught-error handler.
  Subscription listen(DataCallback onData, ErrorCallback onError = {}, DoneCallback onDone = {}) const {
    if (state_->closed) {
      if (onDone) onDone();
      return {};
    }
    const bool first = state_->listeners.empty();
    auto handle = state_->listeners.add(
        [onData = std::move(onData), onError = std::move(onError), onDone = std::move(onDone)](const Event& event) {
          try {
            switch (event.kind) {
              case Event::Kind::data:
                if (onData) onData(*event.value);
                break;
              case Event::Kind::error:
                if (onError) {
                  onError(event.error);
                } else {
                  reportUncaughtError(event.error);
                }
                break;
              case Event::Kind::done:
                if (onDone) onDone();
                break;
            }
          } catch (...) {
            reportUncaughtError(std::current_exception());
          }
        });
    if (first && state_->onListen) state_->onListen();
    std::weak_ptr<State> weakState = state_;
    auto inner = std::make_shared<ListenerHandle>(std::move(handle));
    return Subscription([weakState, inner] {
      inner->remove();
      auto state = weakState.lock();
      if (state && state->listeners.empty() && !state->closed && state->onCancel) state->onCancel();
    });
  }

  // The delivering functions hold the state themselves: a listener may drop
  // the last other copy of the stream.
  void add(const T& value) const {
    ensureOpen();
    const std::shared_ptr<State> state = state_;
    Event event{Event::Kind::data, &value, nullptr};
    state->listeners.notify(event);
  }

  void addError(std::exception_ptr error) const {
    ensureOpen();
    const std::shared_ptr<State> state = state_;
    Event event{Event::Kind::error, nullptr, std::move(error)};
    state->listeners.notify(event);
  }

  // Ends the stream: every listener gets onDone once and is then dropped (so
  // a listener closing the stream in the middle of a delivery keeps the rest
  // from getting that event after their onDone); later adds throw.
  void close() const {
    if (state_->closed) return;
    const std::shared_ptr<State> state = state_;
    state->closed = true;
    Event event{Event::Kind::done, nullptr, nullptr};
    state->listeners.notify(event);
    state->listeners.clear();
  }

  bool isClosed() const { return state_->closed; }
  bool hasListener() const { return !state_->listeners.empty(); }

  // Called when the first listener arrives and when the last one cancels; the
  // producer starts and stops its source there.
  void setOnListen(std::function<void()> callback) const { state_->onListen = std::move(callback); }
  void setOnCancel(std::function<void()> callback) const { state_->onCancel = std::move(callback); }

  WeakRef weakRef() const { return WeakRef(state_); }

 private:
  explicit Stream(std::shared_ptr<State> state) : state_(std::move(state)) {}

  struct Event {
    enum class Kind { data, error, done } kind;
    const T* value;
    std::exception_ptr error;
  };
  struct State {
    ListenerList<const Event&> listeners;
    bool closed = false;
    std::function<void()> onListen;
    std::function<void()> onCancel;
  };

  void ensureOpen() const {
    if (state_->closed) throw std::logic_error("add on a closed stream");
  }

  std::shared_ptr<State> state_;
};

}  // namespace orvane::platform
