#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvane::common::inline settings {

// Every exposure value the planner stores, shows or sends to a camera is a
// rung of one of these ladders, so a value means the same step everywhere.

// Exposure times in seconds, ascending, in third stops as cameras show them.
// Fractions are the doubles the division gives; from 0.3 s up as written.
inline constexpr std::array<double, 61> kShutterSpeedLadder = {
    1.0 / 32000, 1.0 / 25600, 1.0 / 20000, 1.0 / 16000, 1.0 / 12800, 1.0 / 10000, 1.0 / 8000, 1.0 / 6400,
    1.0 / 5000,  1.0 / 4000,  1.0 / 3200,  1.0 / 2500,  1.0 / 2000,  1.0 / 1600,  1.0 / 1250, 1.0 / 1000,
    1.0 / 800,   1.0 / 640,   1.0 / 500,   1.0 / 400,   1.0 / 320,   1.0 / 250,   1.0 / 200,  1.0 / 160,
    1.0 / 125,   1.0 / 100,   1.0 / 80,    1.0 / 60,    1.0 / 50,    1.0 / 40,    1.0 / 30,   1.0 / 25,
    1.0 / 20,    1.0 / 15,    1.0 / 13,    1.0 / 10,    1.0 / 8,     1.0 / 6,     1.0 / 5,    1.0 / 4,
    0.3,         0.4,         0.5,         0.6,         0.8,         1.0,         1.3,        1.6,
    2.0,         2.5,         3.2,         4.0,         5.0,         6.0,         8.0,        10.0,
    13.0,        15.0,        20.0,        25.0,        30.0};

// F-numbers, ascending, in third stops. Snap onto it with base::snapToNearest
// (nearest by difference, the earlier rung on a tie).
inline constexpr std::array<double, 31> kFNumberLadder = {1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.5, 2.8, 3.2,
                                                          3.5, 4.0, 4.5, 5.0, 5.6, 6.3, 7.1, 8.0, 9.0, 10,  11,
                                                          13,  14,  16,  18,  20,  22,  25,  29,  32};

// ISO speeds: third stops from 50 to 25600, then the whole stops 51200 and
// 102400.
inline constexpr std::array<std::int64_t, 30> kStandardIsoLadder = {
    50,   64,   80,   100,  125,  160,  200,  250,  320,   400,   500,   640,   800,   1000,  1250,
    1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 10000, 12800, 16000, 20000, 25600, 51200, 102400};

// Shots per exposure bracket.
inline constexpr std::array<int, 4> kBracketShotCounts = {1, 3, 5, 7};

// The ladder time nearest to `seconds` by ratio (the larger over the smaller);
// a time exactly between two rungs by ratio goes to the shorter one. Meant for
// positive, finite times: NaN gives the first rung, 1/32000.
double nearestShutterSpeed(double seconds);

// The rung of kStandardIsoLadder nearest the value; on a tie the lower rung.
std::int64_t nearestStandardIso(std::int64_t iso);

// The nearest of 1, 3, 5, 7, the smaller on a tie.
int nearestBracketShotCount(int shots);

// The id of the stored light-reducing filter choice when none was made.
inline constexpr std::string_view kDefaultSolarFilterId = "baader_photo";

}  // namespace orvane::common::settings
