/*
 * Joins two events that may come in either order: the end of the wait, by timer or by movement,
 * and the acceptance that brings the starter. If the wait ends first, the state claims the gesture
 * and starts on acceptance; otherwise the starter is kept until the wait ends. The drag starts
 * once.
 */
#include "user_data/views/core/hold_or_move_pointer_state.h"

#include <utility>

namespace orvane::user_data {

HoldOrMovePointerState::HoldOrMovePointerState(double x, double y, std::function<void()> claim,
                                               std::function<void()> stopTimer)
    : x_(x), y_(y), claim_(std::move(claim)), stopTimer_(std::move(stopTimer)) {}

void HoldOrMovePointerState::timerFired() {
  timerRunning_ = false;
  endWait();
}

void HoldOrMovePointerState::pointerMoved(double distance, double touchSlop) {
  // Moving away ends the wait like the timer does; it does not reject the drag.
  if (!started_ && !delayPassed_ && distance > touchSlop) endWait();
}

void HoldOrMovePointerState::accepted(Starter starter) {
  starter_ = std::move(starter);
  start();
}

void HoldOrMovePointerState::endWait() {
  if (started_ || delayPassed_) return;
  // Set before claim_ runs, since the claim may call accepted() at once and start() needs this
  // flag.
  delayPassed_ = true;
  if (!starter_) {
    if (claim_) claim_();
  } else {
    start();
  }
}

void HoldOrMovePointerState::start() {
  if (!delayPassed_ || started_ || !starter_) return;
  started_ = true;
  if (timerRunning_) {
    timerRunning_ = false;
    if (stopTimer_) stopTimer_();
  }
  // Moved out before the call, so that a call back into this state finds no starter left.
  Starter starter = std::move(starter_);
  starter_ = {};
  starter(x_, y_);
}

}  // namespace orvane::user_data
