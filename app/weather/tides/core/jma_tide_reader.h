#pragma once

#include <string_view>

#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// Reads one JMA yearly tide text file (Japan time, UTC+9): each line of at
// least 136 characters is one day, with 24 hourly heights of 3 characters
// from column 0 (999 none), the two-digit year (century from `year`), month
// and day at columns 72 to 77, four high waters from column 80 and four low
// waters from column 108, each 4 characters hhmm (9999 none) and 3
// characters height (999 none). Heights in centimetres become metres; both
// lists are sorted by time; unit "m". Values that cannot be read are skipped;
// a text without a single day line throws TideReadError naming it.
TideDataSet readJmaTideText(std::string_view text, int year);

}  // namespace orvane::weather
