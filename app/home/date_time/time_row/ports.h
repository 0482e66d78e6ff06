#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// What the time row needs from the application root. While a member is empty
// its use is skipped: the report dialog offers no report action, and the
// return to now leaves the second timer as it is.
struct TimeRowServicesPort {
  // The feedback form of a bug report from the source "timezone_report",
  // starting from the prepared text.
  std::function<void(QWidget* context, std::string prefilledText)> openTimeZoneReportFeedback{};
  // Starts the application's one-second timer (nothing when it runs already),
  // so that the clock ticks again after a return to now.
  std::function<void()> startSecondTicker{};
};
inline common::Port<TimeRowServicesPort> timeRowServicesPort{"home/date_time/time_row/TimeRowServicesPort",
                                                             common::PortNeed::optional};

}  // namespace orvane::home
