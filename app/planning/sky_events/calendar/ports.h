#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/state/core/port_registry.h"
#include "planning/sky_events/calendar/calendar_data_source.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The data sources of the calendar's other kinds (Moon, night, aurora,
// weather), from the areas that own their data. Empty: the calendar offers
// its sky events only.
struct CalendarDataSourcesPort {
  // The sources there are now, in any order.
  std::function<std::vector<std::shared_ptr<CalendarDataSource>>()> sources{};
  // Listens to changes of the app-wide aurora day tables.
  std::function<platform::ListenerHandle(std::function<void()> changed)> listenToAuroraTables{};
};
inline common::Port<CalendarDataSourcesPort> calendarDataSourcesPort{"planning/sky_events/calendar/CalendarDataSourcesPort",
                                                                     common::PortNeed::optional};

}  // namespace orvane::planning
