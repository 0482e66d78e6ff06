#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvane::planning {

// What a result list's header navigator shows: the position ("3 / 7"), or,
// with nothing selected, the count message `countKey` filled with `count`;
// the step buttons' tooltip messages, whether each may step, and what a step
// and a tap on the position do (the tap folds or unfolds the panel).
struct ResultNavigatorRecord {
  std::optional<std::string> positionText{};
  std::string countKey{};
  // The count message's placeholder: "count", or "n" for the tide search's.
  std::string countArgument = "count";
  int count = 0;
  std::string previousTooltipKey{};
  std::string nextTooltipKey{};
  bool previousEnabled = false;
  bool nextEnabled = false;
  std::function<void()> onPrevious{};
  std::function<void()> onNext{};
  std::function<void()> onToggleLevel{};
};

}  // namespace orvane::planning
