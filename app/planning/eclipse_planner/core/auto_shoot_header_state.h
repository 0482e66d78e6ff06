#pragma once

#include <optional>

namespace orvane::planning {

// The head line of an armed Auto Shoot: capturing while the run fires;
// starting, with the whole seconds left (rounded up, 0 … 10), while the next
// slot is −0.5 s to 10.5 s away; else waiting.
struct AutoShootHeaderState {
  enum class Kind { waiting, starting, capturing };
  Kind kind = Kind::waiting;
  int secondsLeft = 0;  // while starting
  friend bool operator==(const AutoShootHeaderState&, const AutoShootHeaderState&) = default;
};

// `secondsToNext`: none without a next slot.
AutoShootHeaderState autoShootHeaderState(bool firing, std::optional<double> secondsToNext);

}  // namespace orvane::planning
