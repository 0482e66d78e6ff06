#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

#include "common/state/core/port_registry.h"
#include "home/sky_search/core/sky_search_target.h"

class QWidget;

namespace orvane::home {

// What the sky search needs from the viewfinder and the year dialog. Left
// empty, a reviewed target is not revealed in the viewfinder's overlays and
// the year dialog is not offered.
struct SkySearchPort {
  // Makes the target visible in the viewfinder's overlays.
  std::function<void(SkySearchTarget target)> revealSkySearchTarget{};
  // Opens the year dialog over `context`: (start, end, first year, last
  // year) → the chosen (start, end), or none when cancelled.
  std::function<QCoro::Task<std::optional<std::pair<int, int>>>(QWidget* context, int start, int end, int first,
                                                                 int last)>
      chooseYears{};
};
inline common::Port<SkySearchPort> skySearchPort{"home/sky_search/SkySearch", common::PortNeed::optional};

}  // namespace orvane::home
