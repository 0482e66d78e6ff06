#pragma once

namespace orvane::weather {

// Whether the day's tides run large or small, read from the Moon's phase.
enum class TideRegime { spring, neap, between };

// The regime for the percent of the Moon's disc that is lit: spring below 20
// or above 80, neap strictly between 40 and 60, between otherwise (20 to 40
// and 60 to 80, both ends included).
TideRegime classifyTideRegime(double illuminatedPercent);

}  // namespace orvane::weather
