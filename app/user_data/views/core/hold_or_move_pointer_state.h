#pragma once

#include <functional>

namespace orvane::user_data {

// When a press on a section tab becomes a drag: after the pointer was held
// for 500 ms, or as soon as it moved farther than the touch slop, whichever
// comes first. One state per pointer that went down; the recognizer that
// owns it runs the timer, tells it about moves, and accepts the gesture when
// the state claims it, handing over the drag-start callback.
class HoldOrMovePointerState {
 public:
  static constexpr int kHoldMilliseconds = 500;
  using Starter = std::function<void(double x, double y)>;

  // `claim` declares the gesture accepted; `stopTimer` cancels the hold timer
  // (started by the owner together with this state).
  HoldOrMovePointerState(double x, double y, std::function<void()> claim, std::function<void()> stopTimer);

  // The hold timer fired.
  void timerFired();
  // The pointer moved to `distance` from where it went down; `touchSlop` is
  // the slop of its device kind.
  void pointerMoved(double distance, double touchSlop);
  // The gesture was accepted: `starter` starts the drag.
  void accepted(Starter starter);

  bool delayPassed() const { return delayPassed_; }
  bool started() const { return started_; }
  bool timerRunning() const { return timerRunning_; }

 private:
  void endWait();
  void start();

  double x_;
  double y_;
  std::function<void()> claim_;
  std::function<void()> stopTimer_;
  Starter starter_{};
  bool timerRunning_ = true;
  bool delayPassed_ = false;
  bool started_ = false;
};

}  // namespace orvane::user_data
