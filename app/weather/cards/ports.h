#pragma once

#include <functional>

#include "astronomy/sky/sky_event_type.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::weather {

// The event reminders, which the plan records own. While the member is
// empty, a long press on an event of the sky cards sets no reminder.
struct SkyCardsRemindersPort {
  // Opens the editor of a new event reminder with `type` preselected, from the
  // view `context`.
  std::function<void(QWidget* context, astro::sky::EventType type)> openEventReminderEditor{};
};
inline common::Port<SkyCardsRemindersPort> skyCardsRemindersPort{"weather/cards/SkyCardsRemindersPort",
                                                                  common::PortNeed::optional};

}  // namespace orvane::weather
