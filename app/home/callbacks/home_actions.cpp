/*
 * Maps a position to a planning section id and puts the planning time back to the present.
 */
#include "home/callbacks/home_actions.h"

#include <array>
#include <string_view>

#include "common/context/planning_context.h"
#include "home/callbacks/ports.h"
#include "platform/services/share_sheet.h"

namespace orvane::home {

std::optional<std::string> planningSectionIdAt(int index) {
  static constexpr std::array<std::string_view, 5> kSections = {
      "planning.astro", "planning.timelapse", "planning.alignment", "planning.aerospace", "planning.weather"};
  // Negative values are refused before the cast below, which would turn -1 into a huge index. With
  // five sections, 0 to 4 give an id and 5 gives none.
  if (index < 0 || index >= static_cast<int>(kSections.size())) return std::nullopt;
  return std::string(kSections[static_cast<std::size_t>(index)]);
}

void resetPlanningTimeToNow() {
  // Clearing the pin notifies the clock's listeners.
  common::PlanningContext::instance().clearPlanningTime();
  if (const auto& ticker = homeCallbacksPort.get().startSecondTicker) ticker();
  platform::services::playHaptic(platform::services::HapticKind::light);
}

}  // namespace orvane::home
