#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::planning {

// One entry of the ND filter list: its strength in stops (0 = no filter).
struct NdFilterOption {
  int stops = 0;
  bool operator==(const NdFilterOption&) const = default;
  auto operator<=>(const NdFilterOption&) const = default;
};

// The 17 entries 0, 1, ..., 16 stops, created once per run.
const std::vector<NdFilterOption>& ndFilterOptions();

// The entry whose stops equal `stored`; none when nothing is stored or no
// entry matches.
std::optional<NdFilterOption> ndOptionForStops(std::optional<std::int64_t> stored);

// "ND" followed by 2^stops as an integer (ND1024 for 10 stops); the caller's
// no-filter text for 0 stops.
std::string ndFilterLabel(NdFilterOption step, const std::string& noFilterText);

// The long exposure behind the filters.
struct NdExposureFigures {
  int totalStops = 0;
  double seconds = 0;           // metered time × 2^stops
  double nearestSeconds = 0;    // nearest rung of the shutter-speed ladder
  bool bulb = false;            // above the ladder's 30 s
};

NdExposureFigures ndExposureFigures(double meteredSeconds, NdFilterOption first, NdFilterOption stacked);

// The exact time: no decimals from 10 s on, else two, followed by " s".
std::string ndExactSecondsText(double seconds);

}  // namespace orvane::planning
