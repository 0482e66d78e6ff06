#include "root/startup/install_aerospace_station_passes.h"

#include <memory>

#include "aerospace/station_transits/station_pass_card_state.h"
#include "aerospace/station_transits/ui/station_pass_card.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/async.h"

namespace orvane::root {

void installAerospaceStationPasses() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  auto buildBefore = hooks.buildToolView;
  hooks.buildToolView = [buildBefore](planning::EmbedKind tool, const planning::EmbedArguments& arguments,
                                      QWidget* parent) -> QWidget* {
    if (tool != planning::EmbedKind::stationPasses) return buildBefore ? buildBefore(tool, arguments, parent) : nullptr;
    auto state = std::make_shared<aerospace::StationPassCardState>();
    auto* card = new aerospace::StationPassCard(state, {}, {}, parent);
    platform::runDetached(state->refresh());
    return card;
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
