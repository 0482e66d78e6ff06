#pragma once

#include <functional>
#include <memory>

#include "common/state/core/port_registry.h"
#include "user_data/reminders/reminder.h"

class QWidget;

namespace orvane::weather {

// The reminder editor, which the plan records own. While the member is
// empty, a hit's bell tells the user that reminders are not available.
struct TideSearchRemindersPort {
  // Opens the editor for the new reminder in add mode from `context`; the
  // reminder is stored only when the user confirms it.
  std::function<void(QWidget* context, std::shared_ptr<user_data::TimeReminder> reminder)> openNewTimeReminder{};
};
inline common::Port<TideSearchRemindersPort> tideSearchRemindersPort{"weather/tides/TideSearchRemindersPort",
                                                                      common::PortNeed::optional};

}  // namespace orvane::weather
