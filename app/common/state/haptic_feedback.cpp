/*
 * Both functions share one function-local static player; playing tests it first, because calling
 * an empty std::function throws std::bad_function_call.
 */
#include "common/state/haptic_feedback.h"

#include <utility>

namespace orvane::common {

namespace {

SelectionHapticPlayer& installedPlayer() {
  static SelectionHapticPlayer installed;
  return installed;
}

}  // namespace

SelectionHapticPlayer setSelectionHapticPlayer(SelectionHapticPlayer player) {
  return std::exchange(installedPlayer(), std::move(player));
}

void playSelectionHaptic() {
  if (const SelectionHapticPlayer& installed = installedPlayer()) installed();
}

}  // namespace orvane::common
