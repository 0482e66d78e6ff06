#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/sky/core/calendar_kind.h"
#include "common/widgets/cards/calendar_data_source.h"
#include "platform/core/listener_handle.h"

namespace orvane::common {

// The calendar's day providers by mode. The area that owns a mode's per-day
// data (the Moon and night figures, the geomagnetic record, the daily
// weather) registers its provider here at start-up; the calendar picks the
// provider of its current mode, calls its loadRange with the first and last
// day shown, today and the place, and draws the returned cells (day key
// year × 10000 + month × 100 + day to the provider's CalendarDayData). A mode
// without a provider is not offered. Used on the UI loop.
class CalendarDayProviders {
 public:
  static CalendarDayProviders& instance();

  // Makes `provider` the one of its kind(), replacing an earlier one; the
  // handle takes it out again (only while it is still the registered one).
  // Throws std::invalid_argument for a null provider or the events mode,
  // which the calendar draws from its own sky events.
  platform::ListenerHandle registerProvider(std::shared_ptr<CalendarDataSource> provider);

  // The provider of a mode, or null.
  std::shared_ptr<CalendarDataSource> providerOf(CalendarKind kind) const;
  // Every registered provider in mode order (moon, night, aurora, weather).
  std::vector<std::shared_ptr<CalendarDataSource>> providers() const;

  // Listens to the aurora provider's app-wide day tables; an empty handle
  // while no aurora provider is registered or it has no tables.
  platform::ListenerHandle listenToAuroraTables(std::function<void()> changed) const;

 private:
  std::map<CalendarKind, std::shared_ptr<CalendarDataSource>> providers_;
};

}  // namespace orvane::common
