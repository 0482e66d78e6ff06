#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/settings/core/exposure_ladders.h"

namespace orvane::planning {

// The exposure ladders under the names planning code uses; they are defined
// once with the shared exposure settings, which snap onto them.
using common::kBracketShotCounts;
using common::kDefaultSolarFilterId;
using common::kFNumberLadder;
using common::kShutterSpeedLadder;
using common::kStandardIsoLadder;
using common::nearestBracketShotCount;
using common::nearestShutterSpeed;
using common::nearestStandardIso;

// One row of the light-reducing filter table (neutral-density and solar filters).
struct ExposureFilter {
  std::string_view id;
  double stops = 0.0;  // how many stops of light the filter removes
  std::optional<int> ndStopNumber;  // neutral-density rows only; equals the stops

  // A filter choice is known by its id alone: "solar" stays "solar" whatever
  // stops a table gives it, and two films of equal strength stay apart.
  friend constexpr bool operator==(const ExposureFilter& a, const ExposureFilter& b) { return a.id == b.id; }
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

// The row whose id equals `id` exactly (case included); the "baader_photo"
// row when none does.
const ExposureFilter& ndFilterById(std::string_view id);

}  // namespace orvane::planning
