#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include "common/net/issue_log.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/tides/ui/api_activity_sheet.h"

class QWidget;

namespace orvane::weather {

// The row of one forecast request: a check-circle outline in the good colour
// for a success, else an error outline in the bad colour; its time; the
// endpoint, " · ", the model's label, " · " and the detail's text; and the
// duration in ms.
common::RequestLogRow* buildForecastRequestRow(const QWidget* context, const ForecastRequestEntry& entry);

// The API activity of the forecast service's request log: the endpoint in
// use and the selected model, the quota notice while the block is in force,
// the ok, failed and locally refused counts, the calls per endpoint and the
// recent requests.
ApiActivityFeed forecastActivityFeed();

// Shows the "API activity" sheet of a forecast view from `context` (the
// view's status line), for the view's issue log and title, in the app's
// bottom sheet at most 80 % of the window's height. Completes when it closes.
QCoro::Task<> showApiActivitySheet(const QWidget* context, common::IssueLog& issues, QString title);

}  // namespace orvane::weather
