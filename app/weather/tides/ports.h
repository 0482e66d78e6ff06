#pragma once

#include <functional>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::weather {

// What the tide cards open in the reminders. While empty, the bell of the
// next low water does nothing.
struct TideCardsRemindersPort {
  // Opens the reminder editor, in add mode, for a time reminder on the local
  // date and clock time of `time` (seconds 0) with the one lead of an hour.
  std::function<void(QWidget* context, base::DateTime time)> addExtremeReminder{};
};
inline common::Port<TideCardsRemindersPort> tideCardsRemindersPort{"weather/tides/TideCardsRemindersPort",
                                                                  common::PortNeed::optional};

}  // namespace orvane::weather
