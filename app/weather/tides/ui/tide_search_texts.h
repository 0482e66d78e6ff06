#pragma once

#include <QString>

#include "weather/tides/tide_search_session_updates.h"

class QObject;

namespace orvane::weather {

class TideSearchPageState;

// The display texts of the tide search, in the messages of `context`.
QString skyEventText(const QObject* context, SkyEvent event);
// "90 days".
QString tideSearchDaysText(const QObject* context, int days);
// "12 matches".
QString tideSearchCountText(const QObject* context, int count);
// The criteria in one line, parts joined by " · ": the source (with a
// station only), the tide condition, the sky event and the window (stations
// only).
QString tideSearchSummary(const QObject* context, const TideSearchPageState& page);

}  // namespace orvane::weather
