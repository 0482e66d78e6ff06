#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/tide_service.h"

namespace orvane::weather {

// The LINZ major-port table of one calendar year: the base address, then
// "/tide-tables/maj-ports/csv/" + the port name percent-encoded + " " + the
// year + ".csv" (the blank as %20).
std::string linzTideTableUrl(const std::string& portName, int year);

// The high and low waters of one year's table inside [windowStart,
// windowEnd], through the card cache (30 days, 20 s).
QCoro::Task<common::SourceResult<common::Fetched<std::vector<TideExtreme>>>> fetchLinzYear(
    std::string portName, int year, base::DateTime windowStart, base::DateTime windowEnd);

// A LINZ port's high and low waters from one day before `from` (or now) to
// `days` (1..365) days after it, with the hourly series interpolated between
// them. The tables of the years the window touches are fetched at once; the
// result fails only when every year failed.
TideDataFetch fetchLinzTides(std::string portName, int days, std::optional<base::DateTime> from);

}  // namespace orvane::weather
