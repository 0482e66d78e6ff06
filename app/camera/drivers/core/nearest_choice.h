#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace orvane::camera {

// The choice whose value lies nearest to `target` in stops (|log2 value −
// log2 target|), when that distance is at most `maxStops` (equal counts as
// within). Choices whose value is none or not above 0 are skipped; of two
// equally near the earlier one is kept. None when the target is not above 0
// or no choice has a usable value.
template <typename Choice>
std::optional<Choice> nearestChoiceWithinStops(const std::vector<Choice>& choices,
                                               const std::function<std::optional<double>(const Choice&)>& valueOf,
                                               double target, double maxStops = 1) {
  if (!(target > 0)) return std::nullopt;
  const double targetStops = std::log2(target);
  std::optional<Choice> best;
  double bestDistance = 0;
  for (const Choice& choice : choices) {
    const std::optional<double> value = valueOf(choice);
    if (!value || !(*value > 0)) continue;
    const double distance = std::abs(std::log2(*value) - targetStops);
    if (!best || distance < bestDistance) {
      best = choice;
      bestDistance = distance;
    }
  }
  if (!best || !(bestDistance <= maxStops)) return std::nullopt;
  return best;
}

}  // namespace orvane::camera
