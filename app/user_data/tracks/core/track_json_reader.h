#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {

// The tracks of a JSON list of position reports, one per flight ("fnum" and
// "anum"), maybe none. Throws TrackImportError for text that is not JSON or
// holds no report rows.
std::vector<ParsedTrack> readJsonTrackFile(std::string_view path, std::string_view text);

// A report's time, ms since the epoch (UTC): "updatetime" seconds, else the
// text of "UTC Time", "utc" or "time" read as UTC; none otherwise.
std::optional<std::int64_t> readJsonSampleTime(const nlohmann::json& row);

// The object rows of the first of "data", "list", "points", "track" that is
// an array.
std::vector<const nlohmann::json*> findJsonPointList(const nlohmann::json& object);

}  // namespace orvane::user_data
