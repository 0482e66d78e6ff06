#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "user_data/plans/core/standard_iso.h"

namespace orvane::planning {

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

// ISO speeds: the plan records' ladder (snapped with user_data::nearestStandardIso).
using user_data::kStandardIsoLadder;
using user_data::nearestStandardIso;

// Shots per exposure bracket.
inline constexpr std::array<int, 4> kBracketShotCounts = {1, 3, 5, 7};

// The ladder time nearest to `seconds` by ratio (the larger over the smaller);
// a time exactly between two rungs by ratio goes to the shorter one. Meant for
// positive, finite times: NaN gives the first rung, 1/32000.
double nearestShutterSpeed(double seconds);

// The nearest of 1, 3, 5, 7, the smaller on a tie.
int nearestBracketShotCount(int shots);

// One row of the light-reducing filter table (neutral-density and solar filters).
struct ExposureFilter {
  std::string_view id;
  double stops = 0.0;  // how many stops of light the filter removes
  std::optional<int> ndStopNumber;  // neutral-density rows only; equals the stops
};

// The filters, ordered by strength. The solar film rows stand for optical
// densities 3.8 and 5.0.
inline constexpr std::array<ExposureFilter, 15> kExposureFilters = {{
    {"none", 0.0, std::nullopt},
    {"nd1", 1.0, 1},
    {"nd3", 3.0, 3},
    {"nd6", 6.0, 6},
    {"nd10", 10.0, 10},
    {"nd11", 11.0, 11},
    {"nd12", 12.0, 12},
    {"baader_photo", 12.6, std::nullopt},
    {"nd13", 13.0, 13},
    {"nd14", 14.0, 14},
    {"nd15", 15.0, 15},
    {"nd16", 16.0, 16},
    {"baader_visual", 16.6, std::nullopt},
    {"solar", 16.6, std::nullopt},
    {"nd17", 17.0, 17},
}};

// The id of the stored filter choice when none was made.
inline constexpr std::string_view kDefaultSolarFilterId = "baader_photo";

// The row whose id equals `id` exactly (case included); the "baader_photo"
// row when none does.
const ExposureFilter& ndFilterById(std::string_view id);

}  // namespace orvane::planning
