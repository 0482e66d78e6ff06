#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/state/core/port_registry.h"
#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/core/sky_selection.h"

class QWidget;

namespace orvane::home {

// What the sky search needs from the viewfinder and the deep-sky catalogue.
// Left empty, the deep-sky catalogue counts as empty, a reviewed target is not
// revealed in the viewfinder's overlays and the year dialog is not offered.
struct SkySearchPort {
  // The searchable deep-sky objects (magnitude 9 or brighter, of the searched
  // types), positions J2000 in degrees, each named by its designation (and
  // " - " and its common name); fails when the catalogue cannot be read.
  std::function<QCoro::Task<std::vector<NamedStar>>()> searchableDeepSkyObjects{};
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
