/*
 * Turns trajectory CSV text into numeric track rows, guesses whether such rows describe a booster
 * or the vehicle, and converts rows to and from JSON text for storage. Imported rows hold
 * latitude, longitude, altitude, time and stage in that order, and the role guess relies on those
 * positions. The CSV import skips lines it can't use, while the stored form is refused whole on
 * the first bad value.
 */
#include "aerospace/rockets/core/rocket_track_rows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/text_lines.h"
#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

// Empty cells are kept so that column numbers stay aligned: "a,,b" gives three cells. Quotes have
// no special meaning. The cells are views into the line, which must outlive them.
std::vector<std::string_view> splitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// The number must fill the whole trimmed cell, so "12 km" is refused. strtod needs terminated
// text, hence the copy.
std::optional<double> cellNumber(std::string_view cell) {
  const std::string text(base::trimmedText(cell));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values, so each char goes through unsigned char first.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Matches part of a heading, so "time (s)" is found by "time"; the first match wins. The header
// must already be in lower case.
std::optional<std::size_t> columnOf(const std::vector<std::string_view>& header, std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (base::trimmedText(header[i]).find(name) != std::string_view::npos) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TrackRows> parseTrajectoryCsv(std::string_view text) {
  const auto lines = base::splitLines(text);
  if (lines.size() < 2) return std::nullopt;
  // Kept in a named variable because the header cells are views into it.
  const std::string headerText = lowerAscii(lines[0]);
  const auto header = splitCells(headerText);
  // Without a matching heading, the columns are assumed to be time, latitude, longitude and
  // altitude from the second one on.
  const std::size_t time = columnOf(header, "time").value_or(1);
  const std::size_t latitude = columnOf(header, "latitude").value_or(2);
  const std::size_t longitude = columnOf(header, "longitude").value_or(3);
  const std::size_t altitude = columnOf(header, "altitude").value_or(4);
  const auto stage = columnOf(header, "stage");
  // Stage is left out since it is optional; a row too short for it still counts.
  const std::size_t highest = std::max({time, latitude, longitude, altitude});

  TrackRows rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto cells = splitCells(lines[i]);
    if (cells.size() <= highest) continue;
    const auto lat = cellNumber(cells[latitude]);
    const auto lng = cellNumber(cells[longitude]);
    const auto alt = cellNumber(cells[altitude]);
    if (!lat || !lng || !alt) continue;
    // An unreadable time or stage becomes 0, whereas an unreadable position or altitude drops the
    // row.
    const double t = cellNumber(cells[time]).value_or(0);
    const double s = stage && *stage < cells.size() ? cellNumber(cells[*stage]).value_or(0) : 0;
    rows.push_back({*lat, *lng, *alt, t, s});
  }
  if (rows.size() < 2) return std::nullopt;
  if (rows.size() <= kMaxImportedTrackRows) return rows;
  TrackRows thinned;
  thinned.reserve(kMaxImportedTrackRows);
  const double n = static_cast<double>(rows.size());
  for (std::size_t j = 0; j < kMaxImportedTrackRows; ++j) {
    // Spreads the picks evenly and always keeps the first and last row. Nine rows cut to five, for
    // example, would keep indexes 0, 2, 4, 6 and 8.
    const double index = std::round(static_cast<double>(j) * (n - 1) / (kMaxImportedTrackRows - 1));
    thinned.push_back(rows[static_cast<std::size_t>(std::clamp(index, 0.0, n - 1))]);
  }
  return thinned;
}

RocketCsvStage classifyTrackRole(const TrackRows& rows) {
  if (rows.size() < 2) return RocketCsvStage::vehicle;
  // Stage numbers are used only if every row has one and at least one is above 0; otherwise
  // altitude decides.
  const bool everyStage = std::all_of(rows.begin(), rows.end(), [](const TrackRow& r) { return r.size() >= 5; });
  const bool someAbove = everyStage && std::any_of(rows.begin(), rows.end(), [](const TrackRow& r) { return r[4] > 0; });
  if (someAbove) {
    const double first = rows.front()[4];
    const bool noHigher = std::none_of(rows.begin(), rows.end(), [&](const TrackRow& r) { return r[4] > first; });
    // A track that starts on stage 1 and never goes higher is a booster; one that goes from 1 to 2
    // is the vehicle.
    return std::round(first) == 1 && noHigher ? RocketCsvStage::booster : RocketCsvStage::vehicle;
  }
  double peak = 0;
  for (const TrackRow& row : rows) {
    if (row.size() >= 3) peak = std::max(peak, row[2]);
  }
  const double last = rows.back().size() >= 3 ? rows.back()[2] : 0;
  // A booster comes back down. With a peak of 80, an end at 10 is below a fifth of the peak (16)
  // and gives booster; an end at 20 gives vehicle.
  return peak > 30 && last < 30 && last < 0.2 * peak ? RocketCsvStage::booster : RocketCsvStage::vehicle;
}

// The JSON library writes a non-finite number as null, which readStoredTrackRows then refuses.
std::string trackRowsToJsonText(const TrackRows& rows) {
  nlohmann::json array = nlohmann::json::array();
  for (const TrackRow& row : rows) array.push_back(row);
  return array.dump();
}

// Row lengths and ranges are not checked, and "[]" gives an empty list rather than none, so
// callers must handle short rows and short tracks.
std::optional<TrackRows> readStoredTrackRows(std::string_view text) {
  const nlohmann::json document = base::parseJsonOrDiscarded(text);
  if (document.is_discarded() || !document.is_array()) return std::nullopt;
  TrackRows rows;
  for (const auto& row : document) {
    if (!row.is_array()) return std::nullopt;
    TrackRow values;
    for (const auto& number : row) {
      if (!number.is_number()) return std::nullopt;
      values.push_back(number.get<double>());
    }
    rows.push_back(std::move(values));
  }
  return rows;
}

}  // namespace orvane::aerospace
