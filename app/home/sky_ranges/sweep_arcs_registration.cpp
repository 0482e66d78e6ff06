#include "home/sky_ranges/sweep_arcs_registration.h"

#include "home/sky_ranges/sky_range_service.h"
#include "home/sky_ranges/sweep_arc_items.h"
#include "map/painters/ports.h"

namespace orvane::home {

void registerSweepArcs() {
  map::homeMapSweepArcsPort.fill(
      {.sweepArcItems = [](const common::FormatContext& context) {
         return sweepArcItems(context, SkyRangeService::instance());
       },
       .changes = []() -> platform::Listenable* { return &SkyRangeService::instance(); }});
}

}  // namespace orvane::home
