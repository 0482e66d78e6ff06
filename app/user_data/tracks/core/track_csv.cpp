/*
 * Turns CSV text into tracks by trying two readers in turn: the drone log reader first, and the
 * rocket trajectory reader when the first throws TrackImportError. The log reader finds its
 * columns by normalised header names, then makes one sample per row that has a position. The
 * trajectory reader groups rows by stage and makes a track of each group. Both sort the samples by
 * time and fill missing headings before they set the remaining track values.
 */
#include "user_data/tracks/core/track_csv.h"

#include <array>
#include <cmath>
#include <regex>
#include <set>

#include "base/date_time.h"
#include "base/text_trim.h"
#include "user_data/tracks/core/trajectory_rows.h"

namespace orvane::user_data {
namespace {

using namespace std::string_view_literals;

// The candidates in these lists are written in the form normaliseCsvHeader produces; one with a
// capital, space or underscore could not match. Their order is their priority when several headers
// match exactly.
constexpr std::array kLatitude{"latitude"sv, "osdlatitude"sv, "gpslatitude"sv, "aircraftlatitude"sv};
constexpr std::array kLongitude{"longitude"sv, "osdlongitude"sv, "gpslongitude"sv, "aircraftlongitude"sv};
constexpr std::array kDateTime{"datetimeutc"sv, "utctime"sv, "utc"sv, "timestamp"sv, "datetime"sv, "date"sv};
constexpr std::array kElapsedMs{"timemillisecond"sv, "timems"sv, "time"sv, "osdtime"sv};
constexpr std::array kAltitude{"altitudeabovesealevel"sv, "altitudeabovesealevelm"sv, "altitude"sv, "osdaltitude"sv,
                               "osdaltitudem"sv};
constexpr std::array kHeight{"heightabovetakeoff"sv, "heightabovegroundatdronelocation"sv, "height"sv, "osdheight"sv,
                             "osdheightm"sv};
constexpr std::array kHeading{"compassheadingdegrees"sv, "compassheading"sv, "osdyaw360"sv, "osdyaw"sv,
                              "flightyawdegree"sv, "yaw"sv, "heading"sv};
constexpr std::array kGimbalHeading{"gimbalheadingdegrees"sv, "gimbalheading"sv, "gimbalyaw"sv, "gimbalyawdegree"sv,
                                    "gimbalyaw360"sv};
constexpr std::array kGimbalPitch{"gimbalpitchdegrees"sv, "gimbalpitch"sv, "gimbalpitchdegree"sv, "cameraangle"sv};
constexpr std::array kSpeed{"speed"sv, "speedkmh"sv, "hspeed"sv, "osdhspeed"sv};

double modulo360(double degrees) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 in the next step. A tiny negative such
  // as -1e-20 rounds to exactly 360 when 360 is added, which the last step turns into 0.
  const double reduced = std::fmod(degrees, 360.0);
  const double positive = reduced < 0 ? reduced + 360 : reduced;
  return positive >= 360 ? 0 : positive;
}

std::optional<double> finite(std::optional<double> value) {
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool endsWithZoneOffset(std::string_view text) {
  // Matches "+02:00" and "+0200" at the end. A plain date such as "2024-05-06" does not match,
  // because a second hyphen stands where only a colon may.
  static const std::regex kOffset(R"([+-]\d\d:?\d\d$)");
  return std::regex_search(text.begin(), text.end(), kOffset);
}

}  // namespace

std::string normaliseCsvHeader(std::string_view name) {
  std::string normal;
  // The unsigned type matters: tolower is undefined for negative character values. "OSD.latitude"
  // becomes "osdlatitude" and "speed(km/h)" becomes "speedkmh"; the bytes of a byte-order mark
  // ahead of the first name drop out too.
  for (const unsigned char c : name) {
    const char lower = static_cast<char>(std::tolower(c));
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) normal.push_back(lower);
  }
  return normal;
}

CsvHeader csvHeaderOf(const std::vector<std::string>& headerRow) {
  CsvHeader header;
  for (std::size_t i = 0; i < headerRow.size(); ++i) {
    std::string name = normaliseCsvHeader(headerRow[i]);
    // The test has to come before the assignment, which inserts the name. A repeated name thus
    // keeps its first place in the order but takes the later column.
    if (!header.columns.contains(name)) header.order.push_back(name);
    header.columns[name] = i;
  }
  return header;
}

std::optional<std::size_t> findCsvColumn(const CsvHeader& header, std::span<const std::string_view> candidates) {
  // Exact names go first, by candidate priority: with "altitude" on the left and
  // "altitudeabovesealevel" on the right, the altitude list picks the right one.
  for (const auto candidate : candidates) {
    if (const auto found = header.columns.find(candidate); found != header.columns.end()) return found->second;
  }
  // Here the leftmost header wins, whichever candidate it contains. A header "gimbalpitchraw" is
  // found through "gimbalpitch", so adding a short candidate widens what this pass accepts.
  for (const auto& name : header.order) {
    for (const auto candidate : candidates) {
      if (name.find(candidate) != std::string::npos) return header.columns.find(name)->second;
    }
  }
  return std::nullopt;
}

std::optional<std::string> csvCell(const std::vector<std::string>& row, std::optional<std::size_t> index) {
  // Rows may be shorter than the header row; a cell they lack reads like a missing column.
  if (!index || *index >= row.size()) return std::nullopt;
  return std::string(base::trimmedText(row[*index]));
}

std::optional<double> csvCellNumber(const std::vector<std::string>& row, std::optional<std::size_t> index) {
  const auto cell = csvCell(row, index);
  if (!cell) return std::nullopt;
  return finite(parseDecimal(*cell));
}

std::optional<std::int64_t> parseLogTimestamp(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  // Numbers up to 1e12 count as seconds: 1700000000 becomes 1700000000000, while 1700000000000 is
  // kept as it is. A number of 1e9 or less, such as 20240506, goes on to the date parser.
  if (const auto number = finite(parseDecimal(*text)); number && *number > 1e9) {
    const double milliseconds = *number <= 1e12 ? *number * 1000 : *number;
    // Beyond the date-time range the cell is no time.
    if (milliseconds > 8.64e15) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(milliseconds));
  }
  std::string iso(*text);
  // Only the first space is replaced, giving "2024-05-06T07:08:09" for a date and time set apart
  // by a space.
  if (iso.find('T') == std::string::npos) {
    if (const auto space = iso.find(' '); space != std::string::npos) iso[space] = 'T';
  }
  if (!(iso.ends_with('Z') || endsWithZoneOffset(iso))) iso += 'Z';
  const auto parsed = base::DateTime::tryParse(iso);
  if (!parsed) return std::nullopt;
  return parsed->millisecondsSinceEpoch();
}

std::vector<ParsedTrack> readDroneFlightLogCsv(std::string_view path, std::string_view text) {
  const auto rows = parseCsvRows(text);
  if (rows.size() < 2) throw TrackImportError("That CSV has no flight-log rows.");
  const CsvHeader header = csvHeaderOf(rows.front());
  const auto latitudeColumn = findCsvColumn(header, kLatitude);
  const auto longitudeColumn = findCsvColumn(header, kLongitude);
  if (!latitudeColumn || !longitudeColumn) throw TrackImportError("That CSV has no DJI latitude/longitude.");
  const auto headingColumn = findCsvColumn(header, kHeading);
  const auto gimbalHeadingColumn = findCsvColumn(header, kGimbalHeading);
  const auto gimbalPitchColumn = findCsvColumn(header, kGimbalPitch);
  // Latitude and longitude alone do not make a drone log. Throwing here is what lets readTrackCsv
  // go on to the trajectory reader.
  if (!headingColumn && !gimbalHeadingColumn && !gimbalPitchColumn) {
    throw TrackImportError("That CSV is not a decoded DJI flight log.");
  }
  const auto dateTimeColumn = findCsvColumn(header, kDateTime);
  const auto elapsedColumn = findCsvColumn(header, kElapsedMs);
  const auto altitudeColumn = findCsvColumn(header, kAltitude);
  const auto heightColumn = findCsvColumn(header, kHeight);
  const auto speedColumn = findCsvColumn(header, kSpeed);

  std::vector<KmlPoint> samples;
  std::optional<std::int64_t> firstTime;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    const auto latitude = csvCellNumber(row, latitudeColumn);
    const auto longitude = csvCellNumber(row, longitudeColumn);
    if (!latitude || !longitude) continue;
    KmlPoint sample;
    sample.latitude = *latitude;
    sample.longitude = *longitude;
    if (dateTimeColumn) sample.time = parseLogTimestamp(csvCell(row, dateTimeColumn));
    // A row without a readable date takes the first known time plus its elapsed milliseconds:
    // 1700000000000 and 2500 give 1700000002500. Rows ahead of the first dated one stay without a
    // time. The bound keeps the rounding and the sum within 64 bits.
    if (!sample.time && firstTime) {
      if (const auto elapsed = csvCellNumber(row, elapsedColumn); elapsed && std::abs(*elapsed) < 1e15) {
        sample.time = *firstTime + std::llround(*elapsed);
      }
    }
    if (sample.time && !firstTime) firstTime = sample.time;
    const auto above = csvCellNumber(row, altitudeColumn);
    const auto height = csvCellNumber(row, heightColumn);
    // A value within 0.01 of zero counts as not recorded. Altitude 0 with height 35.2 gives 35.2
    // relative to the ground; when both are near zero the sample is clamped.
    if (above && std::abs(*above) > 0.01) {
      sample.altitudeMode = KmlAltitudeMode::absolute;
      sample.altitude = above;
    } else if (height && std::abs(*height) > 0.01) {
      sample.altitudeMode = KmlAltitudeMode::relativeToGround;
      sample.altitude = height;
    } else {
      sample.altitudeMode = KmlAltitudeMode::clampToGround;
      sample.altitude = height;
    }
    if (const auto heading = csvCellNumber(row, headingColumn)) sample.hdg = modulo360(*heading);
    if (const auto heading = csvCellNumber(row, gimbalHeadingColumn)) sample.gimbalHdg = modulo360(*heading);
    if (auto pitch = csvCellNumber(row, gimbalPitchColumn)) {
      double p = *pitch;
      if (p != 0 && std::abs(p) > 180) p = modulo360(p);
      // Downward pitch is negative in the log and positive in the sample: -30 becomes 30, and an
      // upward 10 becomes 0.
      sample.gimbalPitch = std::clamp(-p, 0.0, 180.0);
    }
    // Kept in the file's own unit, without conversion.
    sample.spd = csvCellNumber(row, speedColumn);
    samples.push_back(sample);
  }
  if (samples.size() < 2) throw TrackImportError("That DJI CSV has no usable samples.");
  sortSamplesByTime(samples);
  ParsedTrack track;
  track.samples = fillMissingHeadings(samples);
  track.title = importedTrackTitle(path);
  track.kind = inferTrackKind(track.samples, TrackKind::flight);
  track.timeMode = timeModeOfSamples(track.samples);
  track.subtitle = "DJI flight log";
  return {std::move(track)};
}

std::vector<ParsedTrack> readRocketTrajectoryCsv(std::string_view path, std::string_view text) {
  const auto rows = parseTrajectoryCsv(text);
  if (!rows || rows->size() < 2) throw TrackImportError("That CSV is not a valid FlightClub trajectory.");
  // The base instant is midnight of 1970-01-01 in the device zone.
  const std::int64_t baseMicros = base::DateTime::local(1970).microsecondsSinceEpoch();
  // The ordered map makes the tracks come out by ascending stage, whatever the row order.
  std::map<double, std::vector<KmlPoint>> groups;
  for (const auto& row : *rows) {
    KmlPoint sample;
    sample.latitude = row.latitude;
    sample.longitude = row.longitude;
    sample.altitudeMode = KmlAltitudeMode::absolute;
    sample.altitude = row.altitudeKm * 1000;
    if (std::isfinite(row.timeSeconds) && std::abs(row.timeSeconds) < 1e9) {
      // The bound above keeps the microseconds within 64 bits. Negative values are rounded down
      // like positive ones: -1500 microseconds give -2 ms, where plain division would give -1.
      const std::int64_t micros = baseMicros + std::llround(row.timeSeconds * 1e6);
      // Samples keep whole milliseconds.
      sample.time = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
    }
    // A NaN key would break the map's ordering, so rows without a finite stage are left out.
    if (std::isfinite(row.stage)) groups[row.stage].push_back(sample);
  }
  const std::string baseTitle = importedTrackTitle(path);
  // Worked out once from the complete row list, and shared by the tracks of all stages.
  const auto separation = estimateStageSeparation(*rows);
  const auto fileStage = stageFromFileName(path);
  std::vector<ParsedTrack> tracks;
  for (auto& [stage, samples] : groups) {
    if (samples.size() < 2) continue;
    sortSamplesByTime(samples);
    ParsedTrack track;
    track.samples = fillMissingHeadings(samples);
    // Stage 0 or below is not a number to show, so the file name's stage is used instead. The
    // upper bound keeps the cast in range.
    const bool numbered = stage > 0 && stage < 1e15;
    track.stage = numbered ? std::optional<std::int64_t>(static_cast<std::int64_t>(stage)) : fileStage;
    // The group count includes stages dropped for having a single sample, so a lone remaining
    // track can still carry its stage in the title.
    track.title = groups.size() >= 2 && numbered ? baseTitle + " · Stage " + std::to_string(static_cast<std::int64_t>(stage))
                                                 : baseTitle;
    std::int64_t seconds = 0;
    // Either end may lack a time, and the duration then stays 0. The division drops the part below
    // a whole second.
    if (track.samples.front().time && track.samples.back().time) {
      seconds = (*track.samples.back().time - *track.samples.front().time) / 1000;
    }
    track.subtitle = "T+ " + std::to_string(seconds) + "s";
    track.kind = TrackKind::rocket;
    track.timeMode = TrackTimeMode::relative;
    track.stageSeparation = separation;
    tracks.push_back(std::move(track));
  }
  return tracks;
}

std::vector<ParsedTrack> readTrackCsv(std::string_view path, std::string_view text) {
  try {
    return readDroneFlightLogCsv(path, text);
  } catch (const TrackImportError&) {
    // An error thrown here reaches the caller, so a file neither reader accepts is reported with
    // the trajectory message.
    return readRocketTrajectoryCsv(path, text);
  }
}

}  // namespace orvane::user_data
