#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// One trajectory row: latitude (degrees), longitude (degrees), altitude (km),
// then optionally time (seconds after liftoff) and stage number.
using TrackRow = std::vector<double>;
using TrackRows = std::vector<TrackRow>;

// Whether an imported stage track is the first-stage booster or the vehicle.
enum class RocketCsvStage { booster, vehicle };

// The most rows an imported track keeps; longer files are thinned to it.
inline constexpr std::size_t kMaxImportedTrackRows = 120;

// The rows of a stage trajectory CSV (header with time, latitude, longitude,
// altitude and optionally stage columns), five numbers each, thinned to at
// most 120 rows; none for fewer than two usable rows.
std::optional<TrackRows> parseTrajectoryCsv(std::string_view text);

// Booster or vehicle, by the stage numbers or else by the altitude profile.
RocketCsvStage classifyTrackRole(const TrackRows& rows);

// The stored form of a track: a JSON array of rows, each an array of numbers.
std::string trackRowsToJsonText(const TrackRows& rows);
// A stored track read back; none for text that is no JSON list of lists of
// finite numbers.
std::optional<TrackRows> readStoredTrackRows(std::string_view text);

}  // namespace orvane::aerospace
