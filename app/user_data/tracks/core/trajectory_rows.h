#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// One time step of a rocket ascent trajectory.
struct TrajectoryRow {
  double latitude = 0;     // degrees
  double longitude = 0;    // degrees
  double altitudeKm = 0;   // kilometres
  double timeSeconds = 0;  // seconds after lift-off
  double stage = 0;        // 0 when the file has no stage column

  friend bool operator==(const TrajectoryRow&, const TrajectoryRow&) = default;
};

// The rows of a FlightClub-style trajectory CSV: the header's first cells
// containing "time", "latitude", "longitude", "altitude" and "stage" name the
// columns (defaults 1, 2, 3, 4 and none); lines too short or without the
// three position numbers are skipped. None for fewer than 2 rows; from 121
// rows on, 120 evenly picked rows.
std::optional<std::vector<TrajectoryRow>> parseTrajectoryCsv(std::string_view text);

// Seconds after lift-off at which the stages separate: the time of the first
// row with a higher stage than the first row's; else the time between 40 and
// 480 s at which the speed drops most, when it drops; else none.
std::optional<double> estimateStageSeparation(const std::vector<TrajectoryRow>& rows);

}  // namespace orvane::user_data
