#include "root/startup/install_time_row.h"

#include <QWidget>

#include "community/feedback/ui/open_feedback.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/time_row/ports.h"
#include "home/date_time/time_row/ui/time_row_view.h"
#include "home/timers/second_ticker.h"
#include "platform/core/async.h"

namespace orvane::root {

void installTimeRowPorts() {
  home::dateTimePanelSections().timeRow = home::buildTimeRow;
  home::timeRowServicesPort.fill(home::TimeRowServicesPort{
      .openTimeZoneReportFeedback = [](QWidget* context, std::string prefilledText) {
        platform::runDetached(community::openFeedback(
            context, community::FeedbackRequest{.kind = community::FeedbackType::bugReport,
                                                .prefilledText = std::move(prefilledText),
                                                .source = "timezone_report"}));
      },
      .startSecondTicker = [] { home::startSecondTicker(); }});
}

}  // namespace orvane::root
