#pragma once

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"
#include "planning/exposure/timelapse/adaptive_timelapse_panel_state.h"

namespace orvane::planning {

// The connected camera as the auto exposure timelapse sheet uses it, from the
// camera remote. While the port is empty, or it answers none, no camera is
// connected: the sheet cannot read one and says so.
struct TimelapseCameraPort {
  std::function<std::optional<AdaptiveTimelapseCamera>()> connectedCamera{};
};
inline common::Port<TimelapseCameraPort> timelapseCameraPort{"planning/exposure/timelapse/TimelapseCameraPort",
                                                             common::PortNeed::optional};

}  // namespace orvane::planning
