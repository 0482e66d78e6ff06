#pragma once

#include <string>

namespace orvane::viewfinder {

// How many times faster than real time the sky's meteors fall, as the
// simulation's label writes it: from 100 up to the nearest ten, from 2 up as
// a whole number, below that with one decimal.
std::string meteorTimeScaleText(double timeScale);

// The accumulation's status after the switch's label: "  ·  " and the number
// of meteors shown, with "+" when their number reached the cap.
std::string meteorAccumulationCountText(int shown, bool capped);

}  // namespace orvane::viewfinder
