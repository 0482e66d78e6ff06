#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// "01/03/2025": day and month with two digits and the four-digit year of the
// instant's UTC date, joined by "/".
std::string formatDayMonthYear(const base::DateTime& instant);

// Whether a UTC instant lies in European summer time: from 01:00 UTC on the
// last Sunday of March to 01:00 UTC on the last Sunday of October.
bool isEuropeanSummerTime(const base::DateTime& instant);

// The high and low waters of a MeteoGalicia answer: "mareas"[] with "data"
// (the date before "T") and "listaMareas"[] of "hora" (local hours:minutes),
// "altura" (metres) and "idTipoMarea" (2 a high water); local time (UTC+1,
// UTC+2 in summer time) to UTC; sorted by time. Waters that cannot be read are
// skipped; an answer without a "mareas" list throws TideReadError naming it.
std::vector<TideExtreme> readMeteoGaliciaTides(const nlohmann::json& answer);

}  // namespace orvane::weather
