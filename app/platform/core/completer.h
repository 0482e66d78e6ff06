#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvane::platform {

// Completes an awaited result from callback code: the producer keeps a copy
// and calls complete or completeError once; one coroutine co_awaits another
// copy and gets the value or the exception. Completion resumes the waiting
// coroutine synchronously, on the completing thread, so both sides belong to
// one thread (the UI loop). A coroutine waiting on a Completer that is never
// completed stays suspended, so every path of the producer must complete it.
template <typename T>
class Completer {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

 public:
  Completer() : state_(std::make_shared<State>()) {}

  // Completes with a value. Throws std::logic_error if already completed.
  void complete(Value value) const
    requires(!std::is_void_v<T>)
  {
    settle(Outcome(std::in_place_index<1>, std::move(value)));
  }
  void complete() const
    requires std::is_void_v<T>
  {
    settle(Outcome(std::in_place_index<1>));
  }

  // Completes with an exception that the waiter's co_await throws.
  void completeError(std::exception_ptr error) const { settle(Outcome(std::in_place_index<2>, std::move(error))); }

  bool isCompleted() const { return state_->outcome.index() != 0; }

  // co_await yields the value (moved out, so one waiter) or throws the error.
  auto operator co_await() const noexcept { return Awaiter{state_}; }

 private:
  using Outcome = std::variant<std::monostate, Value, std::exception_ptr>;
  struct State {
    Outcome outcome;
    std::coroutine_handle<> waiter;
    bool taken = false;
  };

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool await_ready() const noexcept { return state_->outcome.index() != 0; }
    void await_suspend(std::coroutine_handle<> waiter) {
      if (state_->waiter) throw std::logic_error("a Completer is already awaited");
      state_->waiter = waiter;
    }
    T await_resume() {
      if (state_->taken) throw std::logic_error("the result of a Completer was already taken");
      state_->taken = true;
      if (state_->outcome.index() == 2) std::rethrow_exception(std::get<2>(state_->outcome));
      if constexpr (!std::is_void_v<T>) return std::move(std::get<1>(state_->outcome));
    }

   private:
    std::shared_ptr<State> state_;
  };

  void settle(Outcome outcome) const {
    if (isCompleted()) throw std::logic_error("a Completer was completed twice");
    // Local copy: the resumed coroutine may drop the last other reference.
    std::shared_ptr<State> state = state_;
    state->outcome = std::move(outcome);
    if (auto waiter = std::exchange(state->waiter, {})) waiter.resume();
  }

  std::shared_ptr<State> state_;
};

}  // namespace orvane::platform
