/*
 * Backs the choosers for interval, bracket and focal length: builds the list of choices, finds
 * which one to open on and writes an interval as text. The functions share no state, so the caller
 * passes the list from intervalChoices on to intervalPickerSelection.
 */
#include "planning/eclipse_planner/core/shoot_interval_choices.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvane::planning {

std::vector<double> intervalChoices(std::optional<double> windowDefaultSeconds) {
  std::vector<double> choices(kOfferedIntervals.begin(), kOfferedIntervals.end());
  if (windowDefaultSeconds && std::isfinite(*windowDefaultSeconds)) choices.push_back(*windowDefaultSeconds);
  // The negated test also drops NaN, which sort could not order. Sorting must precede unique,
  // which removes only adjacent equals: a default of 30 is offered once, 25 lands between 20 and
  // 30.
  std::erase_if(choices, [](double value) { return !(value > 0); });
  std::sort(choices.begin(), choices.end());
  choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
  return choices;
}

std::size_t intervalPickerSelection(const std::vector<double>& choices, double current) {
  const auto found = std::find(choices.begin(), choices.end(), current);
  if (found != choices.end()) return static_cast<std::size_t>(found - choices.begin());
  return choices.empty() ? 0 : choices.size() - 1;
}

int bracketPickerSelection(bool bracketsOn, int frames) {
  if (!bracketsOn) return 0;
  const bool offered = std::find(kBracketPickerFrames.begin(), kBracketPickerFrames.end(), frames) !=
                       kBracketPickerFrames.end();
  return offered ? frames : 0;
}

std::string intervalNumberText(double value, const std::string& unit) {
  // Below 1e15 the cast to long long cannot overflow; larger values and infinities take the
  // to_chars path.
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value)) + unit;
  }
  char buffer[32];
  // The shortest form that reads back as the same double.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr) + unit;
}

double nearestFocalLength(std::span<const double> lengths, double millimetres) {
  if (!std::isfinite(millimetres)) return lengths.front();
  double best = lengths.front();
  for (double length : lengths) {
    // Strict < keeps the first of two equally near lengths.
    if (std::abs(length - millimetres) < std::abs(best - millimetres)) best = length;
  }
  return best;
}

}  // namespace orvane::planning
