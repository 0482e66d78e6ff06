#pragma once

#include <string_view>
#include <vector>

#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// Readers of the Hong Kong Observatory's yearly tide CSV tables (local time
// UTC+8). The first line is a heading; lines and values that cannot be read
// are skipped. A table without a single readable line throws TideReadError
// naming it.

// "HHOT": lines of month, day and the heights (metres) of the hours 1 to 24.
std::vector<TidePoint> readHkoHourly(std::string_view text, int year);
// "HLT": lines of month, day and pairs of time (hhmm) and height (metres),
// marked high or low by their neighbours, sorted by time.
std::vector<TideExtreme> readHkoHighLow(std::string_view text, int year);

}  // namespace orvane::weather
