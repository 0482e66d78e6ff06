#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "astronomy/sky/sky_body_computation.h"
#include "base/date_time.h"
#include "home/date_time/day_events/day_event_cache.h"
#include "home/date_time/strip/ui/strip_day_source.h"
#include "planning/sky_events/core/day_row.h"
#include "planning/sky_events/sky_event_builder.h"

namespace orvane::home {

struct DateTimePanelState;

// Computes the sky of a request off the UI loop; the moon marks read the
// Moon's phase angle from it.
using MoonPhaseComputer = std::function<QCoro::Task<astro::sky::SkyBodyNumbers>(astro::sky::SkyBodyRequest request)>;

// The sky of the request on a thread of the background pool.
QCoro::Task<astro::sky::SkyBodyNumbers> computeSkyNumbersInBackground(astro::sky::SkyBodyRequest request);

// What the time strip and the position section of one panel share beyond the
// panel state: the calendar strip's moon marks, kept in the panel's per-day
// cache that both painters read. It lives as long as the panel state is
// shown; the cache's change callback (the state's) raises the paint revision.
class PanelStripData {
 public:
  static constexpr std::size_t kMoonPhaseLimit = 64;

  explicit PanelStripData(DayEventCache& cache, MoonPhaseComputer computer = computeSkyNumbersInBackground);
  PanelStripData(const PanelStripData&) = delete;
  PanelStripData& operator=(const PanelStripData&) = delete;

  // The panel state's cache.
  DayEventCache& dayCache;
  // The calendar strip's cell width (px) at its last build.
  double cellWidth = 40;
  // Called when a moon mark arrived (the panel repaints).
  std::function<void()> onChanged;

  // The Moon's phase angle (degrees, 0 full, 180 new) at 12:00 of the date's
  // day, or none: then, unless it is under way or no place is known, its
  // computation starts, and its arrival calls the cache's change callback.
  // A failed computation leaves the day pending until the cache is reset.
  std::optional<double> moonPhaseAngleForDay(const base::DateTime& date);
  // Whether a principal Moon phase falls on the date's day, computed at once
  // on first use and kept.
  bool hasPrincipalPhaseOnDay(const base::DateTime& date);

  // The painters' view of the cache and the moon marks.
  StripDaySource daySource();

 private:
  MoonPhaseComputer computer_;
  // Expires with the object: a phase that arrives after it is dropped.
  std::shared_ptr<std::monostate> lifetime_ = std::make_shared<std::monostate>();
};

// The data of the state's panel, created on first use; it notifies `state`.
PanelStripData& panelStripData(DateTimePanelState& state);

}  // namespace orvane::home
