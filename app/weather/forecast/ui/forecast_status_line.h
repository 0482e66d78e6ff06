#pragma once

#include <QString>
#include <optional>

#include "base/date_time.h"
#include "common/net/issue_log.h"
#include "common/widgets/cards/data_status.h"

class QWidget;

namespace orvane::weather {

// The status line a forecast view ends with: the saved-data badge when
// `cachedAt` is given, the credit of `sourceName`, and a tap area with the
// forecast-service calls of this session (ok + failed), the number of the
// view's issues and a dot in the colour of the worst. It follows `issues` and
// the forecast request log; a tap opens the "API activity" sheet headed by
// `title`.
common::DataStatusFooter* buildForecastStatusLine(std::optional<base::DateTime> cachedAt, const QString& sourceName,
                                                  common::IssueLog& issues, const QString& title,
                                                  QWidget* parent = nullptr);

}  // namespace orvane::weather
