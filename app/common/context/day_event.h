#pragma once

#include <vector>

#include "astronomy/sky/sky_arc_point.h"
#include "astronomy/sky/sky_event_type.h"
#include "base/date_time.h"

namespace orvane::common::inline context {

// The sky computations name the events and the arc points; the planning
// views use their names.
using astro::sky::EventType;
using astro::sky::eventTypeName;
using astro::sky::isMilkyWayEvent;
using astro::sky::kMilkyWayArcLongitudes;
using astro::sky::SkyArcPoint;

// One event of the day. An empty slot has type None.
struct DayEvent {
  EventType type = EventType::None;
  base::DateTime time;  // device-local: the display zone's wall clock
  double altitude = 0;      // degrees
  double azimuth = 0;       // degrees

  bool isEmpty() const { return type == EventType::None; }
};

// A Milky-Way event with the arc at its time; altitude and azimuth are the
// galactic centre's.
struct MilkyWayDayEvent : DayEvent {
  std::vector<SkyArcPoint> arcPoints;
};

}  // namespace orvane::common::context
