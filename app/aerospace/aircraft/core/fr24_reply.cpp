/*
 * Decodes a zone feed body into aircraft and builds the address that asks for one. parseFr24Feed
 * parses the body, has readFr24Reply pick out the aircraft rows and reads their values by position
 * through the item helpers, which give an absent or empty result for a short row or a null. A list
 * of time stamps grows alongside the aircraft and goes to applyFr24Timestamps last, because the
 * reference clock depends on the newest stamp of the whole reply.
 */
#include "aerospace/aircraft/core/fr24_reply.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "aerospace/aircraft/core/feed_json_values.h"
#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

using nlohmann::ordered_json;

// The reading rules of feed_json_values, on the ordered form the zone feed is
// decoded in (its order is the order of the aircraft).
std::optional<double> itemNumber(const ordered_json& row, std::size_t index) {
  if (index >= row.size()) return std::nullopt;
  const ordered_json& value = row[index];
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  // feedNumber takes the plain json type, not the ordered one, so a text is wrapped again before
  // its number is read.
  const nlohmann::json text = value.get<std::string>();
  return feedNumber(&text);
}

std::string itemText(const ordered_json& row, std::size_t index) {
  if (index >= row.size()) return {};
  const ordered_json& value = row[index];
  if (value.is_null()) return {};
  if (value.is_string()) return std::string(base::trimmedText(value.get_ref<const std::string&>()));
  return std::string(base::trimmedText(value.dump()));
}

std::optional<std::string> itemOptionalText(const ordered_json& row, std::size_t index) {
  std::string text = itemText(row, index);
  if (text.empty()) return std::nullopt;
  return text;
}

std::string twelveDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.12f", value);
  return buffer;
}

}  // namespace

std::vector<Fr24Row> readFr24Reply(const ordered_json& reply) {
  if (!reply.is_object()) throw AircraftFeedFormatError("fr24: not an object");
  std::vector<Fr24Row> rows;
  for (const auto& [key, value] : reply.items()) {
    if (key == "full_count" || key == "version" || key == "stats") continue;
    if (value.is_array()) rows.push_back({key, value});
  }
  // An object with neither rows nor "full_count", such as {}, is not an error and gives an empty
  // list.
  if (rows.empty() && reply.contains("full_count")) throw Fr24SummaryOnlyError();
  return rows;
}

std::string fr24Bounds(double latitude, double longitude, double radiusNm) {
  constexpr double kKmPerDegree = 111.32;
  const double radiusKm = radiusNm * 1.852;
  // A degree of longitude shrinks with the cosine of the latitude: 60 nm is 111.12 km, which at 60
  // degrees north spans about 0.998 degrees of latitude and 1.996 of longitude each way. The lower
  // limit on the cosine keeps the division by this value finite at the poles.
  const double kmPerLongitudeDegree =
      kKmPerDegree * std::clamp(std::abs(std::cos(latitude * std::numbers::pi / 180)), 0.000001, 1.0);
  const double dLat = radiusKm / kKmPerDegree;
  const double dLng = radiusKm / kmPerLongitudeDegree;
  return twelveDecimals(latitude + dLat) + "," + twelveDecimals(latitude - dLat) + "," +
         twelveDecimals(longitude - dLng) + "," + twelveDecimals(longitude + dLng);
}

std::string fr24FeedUrl(std::string_view host, double latitude, double longitude, double radiusNm) {
  std::string base(host);
  while (base.ends_with('/')) base.pop_back();
  return base + "/zones/fcgi/feed.js?bounds=" + fr24Bounds(latitude, longitude, radiusNm) + "&air=1";
}

std::vector<LiveAircraft> parseFr24Feed(std::string_view body, double localNowSec) {
  const ordered_json root = base::parseJsonOrDiscarded<ordered_json>(body);
  if (root.is_discarded()) throw AircraftFeedFormatError("fr24: body is not JSON");
  std::vector<LiveAircraft> aircraft;
  std::vector<std::optional<double>> stamps;
  for (const Fr24Row& row : readFr24Reply(root)) {
    const ordered_json& values = row.values;
    // Index 18 is the highest read below, so a row needs at least 19 values.
    if (values.size() <= 18) continue;
    const auto latitude = itemNumber(values, 1);
    const auto longitude = itemNumber(values, 2);
    if (!latitude || !longitude) continue;
    const double groundSpeed = itemNumber(values, 5).value_or(0);
    // One of the two is enough: altitude 0 with speed 12 stays. A missing value counts as 0.
    if (!(itemNumber(values, 4).value_or(0) > 0 || groundSpeed > 0)) continue;

    LiveAircraft a;
    a.icao = itemText(values, 0);
    if (a.icao.empty()) a.icao = row.id;
    a.id = a.icao;
    a.latitude = *latitude;
    a.longitude = *longitude;
    a.track = itemNumber(values, 3).value_or(0);
    a.groundSpeed = groundSpeed;
    a.barometricAltitude = itemNumber(values, 4);
    a.verticalRate = itemNumber(values, 15).value_or(0);
    a.typeCode = itemText(values, 8);
    a.registration = itemText(values, 9);
    a.origin = itemOptionalText(values, 11);
    a.destination = itemOptionalText(values, 12);
    a.flightNumber = itemOptionalText(values, 13);
    a.callsign = itemText(values, 16);
    a.operatorName = itemOptionalText(values, 18);
    a.posAgeSec = 0;
    a.ageIncludesDelay = false;
    aircraft.push_back(std::move(a));
    // An infinite stamp (a numeric text) would turn every age into NaN.
    const auto stamp = itemNumber(values, 10);
    // Pushed for every aircraft kept, even without a stamp: entry i must belong to aircraft i, and
    // lists of unequal length make applyFr24Timestamps return without setting ages.
    stamps.push_back(stamp && std::isfinite(*stamp) ? stamp : std::nullopt);
  }
  applyFr24Timestamps(aircraft, stamps, localNowSec);
  return aircraft;
}

void applyFr24Timestamps(std::vector<LiveAircraft>& aircraft, const std::vector<std::optional<double>>& stamps,
                         double localNowSec) {
  if (aircraft.size() != stamps.size()) return;
  std::optional<double> newest;
  for (const auto& stamp : stamps) {
    if (stamp && *stamp > 0 && (!newest || *stamp > *newest)) newest = stamp;
  }
  if (!newest) return;
  // A local clock far off the feed's is replaced by the feed's newest stamp.
  const double reference = std::abs(localNowSec - *newest) <= 60 ? localNowSec : *newest;
  // With stamps 990 and 970, a local time of 1000 gives ages 10 and 30. A local time of 1100 is
  // 110 s off, so 990 becomes the reference and the ages are 0 and 20. Aircraft without a usable
  // stamp keep the age they came with.
  for (std::size_t i = 0; i < aircraft.size(); ++i) {
    if (stamps[i] && *stamps[i] > 0) aircraft[i].posAgeSec = std::clamp(reference - *stamps[i], 0.0, 60.0);
  }
}

}  // namespace orvane::aerospace
