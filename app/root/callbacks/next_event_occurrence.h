#pragma once

#include <qcoro/qcorotask.h>

#include <stdexcept>

#include "astronomy/sky/sky_event_type.h"
#include "base/date_time.h"

namespace orvane::root {

// No event of the asked kind today or tomorrow (a polar summer has no sunset).
class NoEventOccurrence : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The next time an event of `kind` happens at the device's position: the
// first one after now on today's sun-event timeline (days of the planning
// time zone), else on tomorrow's, as the instant the selected display zone's
// clocks show it (device-local). Fails with NoEventOccurrence when neither
// day has one.
QCoro::Task<base::DateTime> nextEventOccurrence(astro::sky::EventType kind);

}  // namespace orvane::root
