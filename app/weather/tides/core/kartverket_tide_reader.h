#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// "2025-03-01T00:00:00": the instant in UTC to the second, without a zone letter.
std::string formatKartverketTime(const base::DateTime& instant);

// A high or low water of that answer: high when the flag is "high".
TideExtreme kartverketExtreme(std::string_view flag, const base::DateTime& time, double metres);

// Reads the Kartverket water-level answer (XML): every element waterlevel
// with "value" (centimetres), "time" and "flag": "pre" goes to the series,
// "obs" to the observations (the last one, by time, is the observed level),
// "high" and "low" to the high and low waters; all sorted by time; heights in
// metres, unit "m". Elements whose time or value cannot be read are skipped.
// Throws TideReadError naming the answer when it holds no waterlevel element
// or a tag that does not close.
TideDataSet readKartverketTides(std::string_view text);

}  // namespace orvane::weather
