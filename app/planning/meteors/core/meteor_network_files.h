#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// The meteor camera network's plot range of one shower: solar longitudes of
// date, degrees.
struct MeteorNetworkWindow {
  double start{};
  double end{};
  bool operator==(const MeteorNetworkWindow&) const = default;
};

struct MeteorNetworkWindowRow {
  std::string_view code;
  MeteorNetworkWindow window;
};

inline constexpr int kMeteorNetworkWindowCount = 11;

// The showers the network publishes flux plots and camera tallies for, with
// their plot ranges; a shower not listed has no network files.
const std::array<MeteorNetworkWindowRow, kMeteorNetworkWindowCount>& meteorNetworkWindows();

// The window of the shower's code, or none.
std::optional<MeteorNetworkWindow> meteorNetworkWindow(const MeteorShowerRecord& shower);
std::optional<MeteorNetworkWindow> meteorNetworkWindowForCode(std::string_view code);

// The paths under the network's host of one year's camera tally text and flux
// plot picture ("_full" for the full plot); the window's ends written with two
// decimals ("/flux/plots/flux_PER_sol=123.00-147.00_year_2024_camera_tally.txt").
std::string meteorNetworkTallyAddress(const MeteorNetworkWindow& window, std::string_view code, int year);
std::string meteorNetworkPlotAddress(const MeteorNetworkWindow& window, std::string_view code, int year,
                                     bool showFull);

// The device-local date-time at which the Sun reaches the window's start
// longitude in `year`.
base::DateTime meteorNetworkWindowStart(const MeteorNetworkWindow& window, int year);

// Whether the network's files of the shower for `year` can be expected at
// `now`: never before 2020 nor after now's (device-local) calendar year; any
// year in between; in now's year from one day before the window's start.
bool meteorNetworkAvailable(const MeteorShowerRecord& shower, int year, const base::DateTime& now);

}  // namespace orvane::planning
