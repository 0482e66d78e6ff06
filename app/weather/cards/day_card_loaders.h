#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <qcoro/qcorotask.h>

#include "base/calendar_date.h"
#include "weather/bodies/core/crescent_visibility.h"
#include "weather/cards/core/day_card_data.h"

namespace orvane::weather {

// The crescent memo key's part of the selected display zone.
CrescentZoneKey selectedCrescentZoneKey();

// The Moon of the days from first to last at the place: computed in a
// background worker, then the thin crescents get their Yallop zone on the UI
// loop (the crescent memo is the process's).
QCoro::Task<DayCardDataMap> loadMoonDays(base::CalendarDate first, base::CalendarDate last, double latitude,
                                         double longitude);

// The darkness of the nights of the request, computed in a background worker.
QCoro::Task<DayCardDataMap> loadNightDarkness(DayCardRangeRequest request);

// Generation counters of the loads of one kind, one per slot (a calendar
// page): a load notes the generation it starts under, and its result is
// stale once a later load of the slot has started. Used on the UI loop.
class DayCardLoadGenerations {
 public:
  std::uint64_t begin(const std::string& slot) { return ++generations_[slot]; }
  bool isCurrent(const std::string& slot, std::uint64_t generation) const {
    const auto found = generations_.find(slot);
    return found != generations_.end() && found->second == generation;
  }

 private:
  std::map<std::string, std::uint64_t> generations_;
};

}  // namespace orvane::weather
