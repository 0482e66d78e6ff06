#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {

// The tracks of a CSV file: a decoded DJI flight log, else a FlightClub
// trajectory. Throws TrackImportError when neither reads it.
std::vector<ParsedTrack> readTrackCsv(std::string_view path, std::string_view text);

// The one track of a decoded drone flight log (one row per log record).
// Throws TrackImportError for a text that is not one.
std::vector<ParsedTrack> readDroneFlightLogCsv(std::string_view path, std::string_view text);

// One rocket track per stage of a trajectory with more than one row (maybe
// none). Throws TrackImportError for a text that is not a trajectory.
std::vector<ParsedTrack> readRocketTrajectoryCsv(std::string_view path, std::string_view text);

// A log time cell: epoch seconds or milliseconds (a number above 1e9), or an
// ISO 8601 date-time read as UTC unless it carries an offset. Ms since the
// epoch; none for anything else.
std::optional<std::int64_t> parseLogTimestamp(std::optional<std::string_view> text);

// Normalised header name (lower case, a-z and 0-9 only) to its column; the
// later of two alike names wins. `order` keeps the names as the header row
// first gives them.
struct CsvHeader {
  std::map<std::string, std::size_t, std::less<>> columns{};
  std::vector<std::string> order{};
};
CsvHeader csvHeaderOf(const std::vector<std::string>& headerRow);
std::string normaliseCsvHeader(std::string_view name);

// The column of the first candidate that is a header name, else of the first
// header name (left to right) that contains a candidate; none otherwise.
std::optional<std::size_t> findCsvColumn(const CsvHeader& header, std::span<const std::string_view> candidates);
// The trimmed cell, none outside the row or without a column.
std::optional<std::string> csvCell(const std::vector<std::string>& row, std::optional<std::size_t> index);
// The cell's decimal number, else none.
std::optional<double> csvCellNumber(const std::vector<std::string>& row, std::optional<std::size_t> index);

}  // namespace orvane::user_data
