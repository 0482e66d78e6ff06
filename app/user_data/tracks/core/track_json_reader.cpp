/*
 * Reads position reports from JSON text and turns them into one track per flight. Rows come from a
 * top-level array or from a list inside an object, are grouped by flight and aircraft, and each
 * group becomes samples that are sorted, completed with headings and classified. Rows are held as
 * pointers into the parsed document, which therefore has to outlive them. Field lookups treat a
 * JSON null as absent, and numbers may also arrive as text.
 */
#include "user_data/tracks/core/track_json_reader.h"

#include <cmath>
#include <map>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "base/number_text.h"
#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

const Json* given(const Json& row, const char* key) {
  const auto found = row.find(key);
  return found == row.end() || found->is_null() ? nullptr : &*found;
}

std::optional<double> numberOf(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_number()) {
    const double number = value->get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  if (value->is_string()) return parseDecimal(value->get_ref<const std::string&>());
  return std::nullopt;
}

// The first of the keys that is given (not null), read as a number.
std::optional<double> firstNumber(const Json& row, std::initializer_list<const char*> keys) {
  // The first given key decides, even when its value is no number: {"lat": "abc", "latitude":
  // null} gives none.
  for (const char* key : keys) {
    if (const Json* value = given(row, key)) return numberOf(value);
  }
  return std::nullopt;
}

// A value as trimmed text: a text as it is, a number as written.
std::string textOf(const Json* value) {
  if (!value) return {};
  if (value->is_string()) return std::string(base::trimmedText(value->get_ref<const std::string&>()));
  // A number and its text form come out alike, so reports with "fnum" 123 and "123" fall into the
  // same flight.
  if (value->is_number_integer()) return value->dump();
  if (value->is_number()) return base::shortestDecimalText(value->get<double>());
  if (value->is_boolean()) return value->get<bool>() ? "true" : "false";
  return std::string(base::trimmedText(value->dump()));
}

}  // namespace

std::optional<std::int64_t> readJsonSampleTime(const Json& row) {
  // The upper bound keeps the milliseconds below 8.64e15, well inside the 64-bit range. A zero,
  // negative or unreadable value falls through to the text keys. 1700000000.25 becomes
  // 1700000000250.
  if (const auto seconds = numberOf(given(row, "updatetime")); seconds && *seconds > 0 && *seconds < 8.64e12) {
    return std::llround(*seconds * 1000);
  }
  const Json* value = nullptr;
  for (const char* key : {"UTC Time", "utc", "time"}) {
    // Presence decides here, not content: a key that is present but null ends the search and the
    // row has no time.
    if (row.contains(key)) {
      value = &row[key];
      break;
    }
  }
  std::string text = value && !value->is_null() ? textOf(value) : std::string();
  if (text.empty()) return std::nullopt;
  // Shapes "2024-05-01 10:20:30" into "2024-05-01T10:20:30Z", so that it is read as UTC.
  if (const auto space = text.find(' '); space != std::string::npos) text[space] = 'T';
  text += 'Z';
  const auto parsed = base::DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  return parsed->millisecondsSinceEpoch();
}

// The pointers refer into the object passed in and are valid only while it lives unchanged.
std::vector<const Json*> findJsonPointList(const Json& object) {
  std::vector<const Json*> rows;
  for (const char* key : {"data", "list", "points", "track"}) {
    const auto found = object.find(key);
    // A key holding something other than an array is passed over; the first array ends the search
    // even if it contains no objects.
    if (found == object.end() || !found->is_array()) continue;
    for (const auto& element : *found) {
      if (element.is_object()) rows.push_back(&element);
    }
    break;
  }
  return rows;
}

std::vector<ParsedTrack> readJsonTrackFile(std::string_view path, std::string_view text) {
  Json document;
  try {
    document = base::parseJson(text);
  } catch (const Json::exception& error) {
    throw TrackImportError(std::string("That JSON could not be read: ") + error.what());
  }
  std::vector<const Json*> rows;
  if (document.is_array()) {
    for (const auto& element : document) {
      if (element.is_object()) rows.push_back(&element);
    }
  } else if (document.is_object()) {
    rows = findJsonPointList(document);
  }
  // Only a lack of rows is an error. Rows that all lack coordinates lead to an empty result
  // instead.
  if (rows.empty()) throw TrackImportError("That JSON has no track points.");

  // Flights in the order their first report appears.
  std::vector<std::string> order;
  // The map sorts by key, so the separate order list is what preserves the order of the file. Rows
  // with neither number share the key "|" and form one track.
  std::map<std::string, std::vector<const Json*>> groups;
  for (const Json* row : rows) {
    const std::string key = textOf(given(*row, "fnum")) + "|" + textOf(given(*row, "anum"));
    auto& group = groups[key];
    if (group.empty()) order.push_back(key);
    group.push_back(row);
  }

  std::vector<ParsedTrack> tracks;
  for (const auto& key : order) {
    const auto& group = groups[key];
    std::vector<KmlPoint> samples;
    for (const Json* row : group) {
      const auto latitude = firstNumber(*row, {"latitude", "lat"});
      const auto longitude = firstNumber(*row, {"longitude", "lon", "lng"});
      if (!latitude || !longitude) continue;
      KmlPoint sample;
      sample.latitude = *latitude;
      sample.longitude = *longitude;
      sample.altitude = firstNumber(*row, {"height", "altitude", "alt"});
      // A missing, zero or negative altitude clamps the sample to the ground, so it does not count
      // as airborne in inferTrackKind.
      sample.altitudeMode =
          sample.altitude && *sample.altitude > 0 ? KmlAltitudeMode::absolute : KmlAltitudeMode::clampToGround;
      sample.time = readJsonSampleTime(*row);
      sample.hdg = numberOf(given(*row, "angle"));
      sample.spd = numberOf(given(*row, "speed"));
      samples.push_back(sample);
    }
    if (samples.empty()) continue;
    // Has to precede fillMissingHeadings, which takes bearings towards the next sample in the
    // list.
    sortSamplesByTime(samples);
    // The first row in file order, whether or not it gave a sample; sorting moved the samples, not
    // the group.
    const Json& first = *group.front();
    const std::string flight = textOf(given(first, "fnum"));
    const std::string aircraft = textOf(given(first, "anum"));
    ParsedTrack track;
    track.title = !flight.empty() ? flight : !aircraft.empty() ? aircraft : importedTrackTitle(path);
    if (given(first, "fnum") && given(first, "anum")) track.subtitle = aircraft;
    track.samples = fillMissingHeadings(samples);
    track.kind = inferTrackKind(track.samples, TrackKind::flight);
    track.timeMode = timeModeOfSamples(track.samples);
    tracks.push_back(std::move(track));
  }
  return tracks;
}

}  // namespace orvane::user_data
