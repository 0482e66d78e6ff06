/*
 * Reads backend landmark rows into alignment candidates, either as targets to aim at or as spots
 * for the camera. Both readers take the place from rowPosition first and give up without one, then
 * fill in title, distance, elevation and score through the lenient field helpers. A target also
 * needs a title and has to lie within the given distance, while a camera spot gets a default title
 * and has no distance limit.
 */
#include "common/markers/landmark_records.h"

#include <cmath>

#include "common/format/value_readers.h"
#include "base/number_text.h"
#include "common/geo/geodesy.h"
#include "base/text_trim.h"

namespace orvane::common::inline markers {
namespace {

using Json = nlohmann::json;

// Numbers of backend rows are read leniently: a JSON number or a text holding
// a decimal number. Values that are not finite are bad data and count as absent.
std::optional<double> rowNumber(const Json& row, const char* key) {
  const auto field = row.find(key);
  if (field == row.end()) return std::nullopt;
  const auto value = parseJsonDouble(*field);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// An empty text is returned as such; only a missing or non-text field gives none.
std::optional<std::string> rowText(const Json& row, const char* key) {
  const auto field = row.find(key);
  if (field == row.end() || !field->is_string()) return std::nullopt;
  return field->get<std::string>();
}

// The row's place: "location" latitude and longitude, replaced by
// "adjusted_lat" and "adjusted_lng" when both are set and not 0. Positions
// outside the valid ranges are rejected.
std::optional<GeoPoint> rowPosition(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  std::optional<double> latitude;
  std::optional<double> longitude;
  if (const auto location = row.find("location"); location != row.end() && location->is_object()) {
    latitude = rowNumber(*location, "latitude");
    longitude = rowNumber(*location, "longitude");
  }
  const double adjustedLatitude = rowNumber(row, "adjusted_lat").value_or(0);
  const double adjustedLongitude = rowNumber(row, "adjusted_lng").value_or(0);
  // The pair is replaced as a whole, never one coordinate alone: with "adjusted_lat" 27.9 and
  // "adjusted_lng" 0 the "location" values stay. An adjusted pair also serves a row that has no
  // "location".
  if (adjustedLatitude != 0 && adjustedLongitude != 0) {
    latitude = adjustedLatitude;
    longitude = adjustedLongitude;
  }
  if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) return std::nullopt;
  return GeoPoint{*latitude, *longitude};
}

}  // namespace

// Picks the name with the highest score from comma-separated "name:score" entries, a missing or
// unreadable score counting as 0. "Old Peak:3, Big Rock:7, Spire" gives "Big Rock".
std::optional<std::string> bestAlternativeName(std::string_view alternativeNames) {
  std::optional<std::string> best;
  double bestScore = 0;
  std::size_t start = 0;
  while (start <= alternativeNames.size()) {
    std::size_t end = alternativeNames.find(',', start);
    // The last entry has no comma after it and runs to the end; start then passes the size, which
    // ends the loop.
    if (end == std::string_view::npos) end = alternativeNames.size();
    const std::string_view entry = alternativeNames.substr(start, end - start);
    start = end + 1;

    const std::size_t colon = entry.find(':');
    const bool hasScore = colon != std::string_view::npos && colon > 0;
    const std::string_view name = base::trimmedText(hasScore ? entry.substr(0, colon) : entry);
    if (name.empty()) continue;
    double score = 0;
    if (hasScore) score = parseDecimalText(base::trimmedText(entry.substr(colon + 1))).value_or(0);
    // No later score compares greater than NaN, so a NaN entry in first place would block all that
    // follow.
    if (std::isnan(score)) continue;
    // The first usable name is taken whatever its score, even a negative one; after that only a
    // strictly higher score wins, so the earlier of two equals stays.
    if (!best || score > bestScore) {
      best = std::string(name);
      bestScore = score;
    }
  }
  return best;
}

std::optional<AlignTargetCandidate> readLandmarkTarget(const Json& row, const GeoPoint& origin,
                                                       double maxDistanceMetres) {
  const auto point = rowPosition(row);
  if (!point) return std::nullopt;

  const auto name = rowText(row, "name");
  const auto alternatives = rowText(row, "alternative_names");
  const std::optional<std::string> alternative = alternatives ? bestAlternativeName(*alternatives) : std::nullopt;
  // The alternative steps in only when "name" is missing. A name that is present but blank is not
  // replaced, and the row is rejected below.
  const std::optional<std::string> rawTitle = name ? name : alternative;
  if (!rawTitle) return std::nullopt;
  const std::string title(base::trimmedText(*rawTitle));
  if (title.empty()) return std::nullopt;

  const double distance = distanceBetween(origin, *point);
  // Written as a negation so that a NaN distance is rejected as well.
  if (!(distance <= maxDistanceMetres)) return std::nullopt;

  AlignTargetCandidate candidate;
  candidate.source = AlignTargetSource::landmark;
  const auto objectId = rowText(row, "objectId");
  // Without an object id the position serves as the id, so the same place gets the same id on each
  // read.
  candidate.id = objectId && !objectId->empty()
                     ? *objectId
                     : base::shortestDoubleText(point->latitude) + "," + base::shortestDoubleText(point->longitude);
  candidate.title = title;
  // When the title itself came from the alternative the two are equal, and no subtitle repeats it.
  if (alternative && alternative != rawTitle) candidate.subtitle = alternative;
  candidate.point = *point;
  candidate.distance = distance;
  // The backend keeps heights and elevations in millimetres.
  if (const auto height = rowNumber(row, "height"); height && *height > 0) candidate.height = *height / 1000.0;
  // Unlike the height, an elevation of 0 or below is kept, as places can lie at or under sea
  // level; 324000 gives 324 metres.
  if (const auto elevation = rowNumber(row, "elevation")) candidate.elevation = *elevation / 1000.0;
  candidate.score = rowNumber(row, "adjusted_popularity").value_or(0);
  candidate.active = true;
  return candidate;
}

std::optional<AlignCameraCandidate> readLandmarkCameraSpot(const Json& row, const GeoPoint& target) {
  const auto point = rowPosition(row);
  if (!point) return std::nullopt;
  AlignCameraCandidate spot;
  spot.source = AlignCameraSource::landmarkSpot;
  const auto name = rowText(row, "name");
  // The view points into `name`, which lives until the function returns; the title below makes its
  // own copy.
  const std::string_view trimmed = name ? base::trimmedText(*name) : std::string_view();
  spot.title = trimmed.empty() ? std::string("Camera spot") : std::string(trimmed);
  spot.point = *point;
  // Measured from the target, whereas readLandmarkTarget measures from the origin.
  spot.distance = distanceBetween(target, *point);
  spot.score = rowNumber(row, "adjusted_popularity").value_or(0);
  if (const auto elevation = rowNumber(row, "elevation")) spot.elevation = *elevation / 1000.0;
  spot.active = true;
  spot.local = false;
  return spot;
}

}  // namespace orvane::common::markers
