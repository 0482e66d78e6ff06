#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The instant a transit rehearsal stands at while it runs inside its capture
// window (± 5 s), for the station transit map layer to draw; none otherwise.
const std::optional<base::DateTime>& rehearsalMoment();
// Publishes the moment; a change raises rehearsalMomentRevision by one.
void setRehearsalMoment(std::optional<base::DateTime> moment);
platform::ValueNotifier<std::int64_t>& rehearsalMomentRevision();

}  // namespace orvane::aerospace
