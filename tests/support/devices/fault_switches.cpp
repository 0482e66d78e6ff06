/*
 * Decides the fate of one answer at a time: a drop comes first, then garbling, then a stall.
 */
#include "support/devices/fault_switches.h"

#include <utility>

namespace orvane::testing::devices {

void FaultSwitches::garbleNextAnswer(QByteArray bytes, Garbage placement) {
  garbage_ = std::move(bytes);
  placement_ = placement;
}

FaultSwitches::Outcome FaultSwitches::pass(const QByteArray& answer) {
  // A drop leaves armed garbage and the stall itself in place for later answers.
  if (dropArmed_) {
    dropArmed_ = false;
    held_.clear();
    return {{}, true};
  }
  QByteArray wire = answer;
  // Garbage is used up here even if the stall then holds the garbled answer.
  if (!garbage_.isEmpty()) {
    wire = placement_ == Garbage::before ? garbage_ + answer : garbage_;
    garbage_.clear();
  }
  if (stalled_) {
    held_.push_back(std::move(wire));
    return {};
  }
  return {wire, false};
}

std::vector<QByteArray> FaultSwitches::release() {
  stalled_ = false;
  return std::exchange(held_, {});
}

}  // namespace orvane::testing::devices
