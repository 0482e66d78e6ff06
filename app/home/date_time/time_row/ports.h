#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// The feedback form the time-zone report opens: a bug report from the source
// "timezone_report" starting from the prepared text. While empty, the report
// dialog offers no report action.
struct TimeRowFeedbackPort {
  std::function<void(QWidget* context, std::string prefilledText)> openTimeZoneReportFeedback{};
};
inline common::Port<TimeRowFeedbackPort> timeRowFeedbackPort{"home/date_time/time_row/TimeRowFeedbackPort",
                                                             common::PortNeed::optional};

}  // namespace orvane::home
