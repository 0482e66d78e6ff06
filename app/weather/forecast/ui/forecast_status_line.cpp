/*
 * Sets up the footer of a forecast view from the shared request log and the view's own issues, and
 * opens the activity sheet on a tap.
 */
#include "weather/forecast/ui/forecast_status_line.h"

#include "platform/core/async.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/ui/forecast_api_activity.h"

namespace orvane::weather {

common::DataStatusFooter* buildForecastStatusLine(std::optional<base::DateTime> cachedAt, const QString& sourceName,
                                                  common::IssueLog& issues, const QString& title, QWidget* parent) {
  common::DataStatusFooterParams params{.sourceName = sourceName, .cardTitle = title, .dataTime = cachedAt};
  params.callCount = [] {
    const ForecastRequestLog& log = forecastRequestLog();
    return log.okCount() + log.failedCount();
  };
  params.callLog = &forecastRequestLog();
  // `issues` is held by reference and must outlive the footer's last tap, while the title is
  // copied.
  params.onTap = [&issues, title](QWidget* line) { platform::runDetached(showApiActivitySheet(line, issues, title)); };
  return new common::DataStatusFooter(issues, std::move(params), parent);
}

}  // namespace orvane::weather
