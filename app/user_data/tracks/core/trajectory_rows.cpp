/*
 * Reads trajectory rows from CSV text and estimates from them when the stages separate.
 * parseTrajectoryCsv cuts the text into lines and cells that are views into the caller's buffer,
 * finds the columns by header words and thins long files. estimateStageSeparation takes such rows
 * in their given order; it trusts the stage numbers first and falls back to speeds computed from
 * positions on a sphere.
 */
#include "user_data/tracks/core/trajectory_rows.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {
namespace {

// Splits at every comma, with no treatment of quotes. Empty cells are kept so that column indexes
// stay aligned: "1,,3" gives three cells, and an empty line gives one empty cell.
std::vector<std::string_view> splitCommas(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const auto comma = line.find(',', start);
    cells.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

std::optional<std::size_t> columnContaining(const std::vector<std::string>& header, std::string_view word) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i].find(word) != std::string::npos) return i;
  }
  return std::nullopt;
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The <= lets a final newline produce one last empty line, and empty text a single empty line;
  // the caller drops such lines for having too few cells.
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Earth-centred position in kilometres on a sphere of the mean radius.
struct Position {
  double x, y, z;
};
// Latitude 0, longitude 0 and altitude 100 km give (6471, 0, 0).
Position positionOf(const TrajectoryRow& row) {
  constexpr double kRadians = std::numbers::pi / 180;
  const double radius = 6371.0 + row.altitudeKm;
  const double phi = row.latitude * kRadians;
  const double lambda = row.longitude * kRadians;
  return {radius * std::cos(phi) * std::cos(lambda), radius * std::cos(phi) * std::sin(lambda), radius * std::sin(phi)};
}

}  // namespace

std::optional<std::vector<TrajectoryRow>> parseTrajectoryCsv(std::string_view text) {
  const auto lines = linesOf(text);
  if (lines.empty()) return std::nullopt;
  std::vector<std::string> header;
  // Lower-cased so that the column words match a header cell of whatever case.
  for (const auto cell : splitCommas(lines.front())) {
    std::string lower(cell);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    header.push_back(std::move(lower));
  }
  const std::size_t timeColumn = columnContaining(header, "time").value_or(1);
  const std::size_t latitudeColumn = columnContaining(header, "latitude").value_or(2);
  const std::size_t longitudeColumn = columnContaining(header, "longitude").value_or(3);
  const std::size_t altitudeColumn = columnContaining(header, "altitude").value_or(4);
  const auto stageColumn = columnContaining(header, "stage");
  // The highest index read without a further check; the default columns need 5 cells. The stage
  // column is left out because a row may lack it.
  const std::size_t needed = std::max({timeColumn, latitudeColumn, longitudeColumn, altitudeColumn});
  std::vector<TrajectoryRow> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto cells = splitCommas(lines[i]);
    if (cells.size() <= needed) continue;
    const auto latitude = parseDecimal(cells[latitudeColumn]);
    const auto longitude = parseDecimal(cells[longitudeColumn]);
    const auto altitude = parseDecimal(cells[altitudeColumn]);
    if (!latitude || !longitude || !altitude) continue;
    // The values follow the field order of TrajectoryRow. All fields are doubles, so a reordering
    // there would still compile and mix them up here. A time that does not parse becomes 0 and the
    // row stays.
    TrajectoryRow row{*latitude, *longitude, *altitude, parseDecimal(cells[timeColumn]).value_or(0), 0};
    if (stageColumn && *stageColumn < cells.size()) row.stage = parseDecimal(cells[*stageColumn]).value_or(0);
    rows.push_back(row);
  }
  if (rows.size() < 2) return std::nullopt;
  if (rows.size() <= 120) return rows;
  std::vector<TrajectoryRow> picked;
  picked.reserve(120);
  const double last = static_cast<double>(rows.size() - 1);
  // Spreads 120 picks over the rows, first and last included: with 239 rows, last is 238 and pick
  // k is row 2k. From 121 rows on the step is above 1, so no row is picked twice.
  for (int k = 0; k < 120; ++k) picked.push_back(rows[static_cast<std::size_t>(std::round(last * k / 119))]);
  return picked;
}

std::optional<double> estimateStageSeparation(const std::vector<TrajectoryRow>& rows) {
  if (rows.empty()) return std::nullopt;
  for (const auto& row : rows) {
    // Without a stage column each stage is 0, so the loop finds nothing and the speeds decide.
    if (row.stage > rows.front().stage) return row.timeSeconds;
  }
  // Speed of each step, stamped at the step's end.
  std::vector<std::pair<double, double>> speeds;  // time s, km/s
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const double dt = rows[i].timeSeconds - rows[i - 1].timeSeconds;
    // Repeated or backward times give no usable speed, and a zero dt would divide by zero.
    if (!(dt > 0)) continue;
    const Position a = positionOf(rows[i - 1]);
    const Position b = positionOf(rows[i]);
    const double distance = std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
    speeds.emplace_back(rows[i].timeSeconds, distance / dt);
  }
  std::optional<double> when;
  double strongest = 0;
  for (std::size_t i = 1; i < speeds.size(); ++i) {
    const double time = speeds[i].first;
    if (time < 40 || time > 480) continue;
    const double change = speeds[i].second - speeds[i - 1].second;
    // Starting from 0, this accepts drops but no gains, and the strict test keeps the earlier of
    // two equal drops. Speeds of 2.0, 1.8 and 2.1 km/s at 150, 155 and 160 s give 155.
    if (change < strongest) {
      strongest = change;
      when = time;
    }
  }
  return when;
}

}  // namespace orvane::user_data
