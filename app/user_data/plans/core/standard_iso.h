#pragma once

#include <array>
#include <cstdint>

namespace orvane::user_data {

// The ISO speeds a plan stores: third stops from 50 to 25600, then the whole
// stops 51200 and 102400.
inline constexpr std::array<std::int64_t, 30> kStandardIsoLadder = {
    50,   64,   80,   100,  125,  160,  200,  250,  320,   400,   500,   640,   800,   1000,  1250,
    1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 10000, 12800, 16000, 20000, 25600, 51200, 102400};

// The step of kStandardIsoLadder nearest the value; on a tie the lower step.
std::int64_t nearestStandardIso(std::int64_t iso);

}  // namespace orvane::user_data
