/*
 * Writes track samples as compact JSON arrays and reads them back, and holds the small rules for
 * times, altitude modes and segment starts. Reading is lenient about optional values, which become
 * none or a default, but a sample without a readable latitude and longitude is refused as a whole.
 */
#include "user_data/tracks/core/track_compact_samples.h"

#include <cmath>

#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

// A number, or a text that parses as one; none for anything else.
std::optional<double> lenientNumber(const Json& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  if (value.is_string()) return parseDecimal(value.get_ref<const std::string&>());
  return std::nullopt;
}

template <typename T>
Json orNull(const std::optional<T>& value) {
  // An absent value becomes null instead of being left out, so the values after it keep their
  // index.
  return value ? Json(*value) : Json();
}

// ms since the epoch beyond which a time means nothing (about ±292,000 years).
constexpr double kLargestMillis = 9.2e15;

}  // namespace

Json compactTrackSample(const KmlPoint& sample) {
  // The order is the format itself: decodeTrackSample finds each value by its index alone.
  return Json::array({sample.latitude, sample.longitude, static_cast<int>(sample.altitudeMode), orNull(sample.altitude),
                      orNull(sample.time), orNull(sample.hdg), orNull(sample.spd)});
}

std::string encodeTrackSamples(const Json& metadata, const std::optional<std::vector<KmlPoint>>& samples) {
  // The metadata must be an object or null, as setting a text key on other JSON throws. An empty
  // sample list still writes "s" as an empty array.
  Json document = metadata;
  if (samples) {
    Json list = Json::array();
    for (const KmlPoint& sample : *samples) list.push_back(compactTrackSample(sample));
    document["s"] = std::move(list);
  }
  return document.dump();
}

std::optional<std::int64_t> sampleTimeFromMillis(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double millis = value.get<double>();
  // The limit keeps the cast below in range, and even the microseconds fit 64 bits: 9.2e18 against
  // about 9.22e18.
  if (!std::isfinite(millis) || std::abs(millis) > kLargestMillis) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(millis));
}

std::optional<KmlPoint> decodeTrackSample(const Json& value) {
  if (!value.is_array() || value.size() < 3) return std::nullopt;
  const auto latitude = lenientNumber(value[0]);
  const auto longitude = lenientNumber(value[1]);
  if (!latitude || !longitude) return std::nullopt;
  KmlPoint sample;
  sample.latitude = *latitude;
  sample.longitude = *longitude;
  if (value[2].is_number()) {
    // The fraction goes before the range test, so 2.9 reads as absolute, while 3 keeps the
    // default. The test precedes the cast because an out-of-range double has no defined integer
    // value.
    const double mode = std::trunc(value[2].get<double>());
    if (mode >= 0 && mode <= 2) sample.altitudeMode = static_cast<KmlAltitudeMode>(static_cast<int>(mode));
  }
  if (value.size() >= 4) sample.altitude = lenientNumber(value[3]);
  if (value.size() >= 5) sample.time = sampleTimeFromMillis(value[4]);
  if (value.size() >= 6) sample.hdg = lenientNumber(value[5]);
  if (value.size() >= 7) sample.spd = lenientNumber(value[6]);
  return sample;
}

KmlAltitudeMode altitudeModeByName(const Json& sampleMap) {
  if (!sampleMap.is_object()) return KmlAltitudeMode::clampToGround;
  const auto found = sampleMap.find("altMode");
  if (found == sampleMap.end() || !found->is_string()) return KmlAltitudeMode::clampToGround;
  const std::string& name = found->get_ref<const std::string&>();
  if (name == "relativeToGround") return KmlAltitudeMode::relativeToGround;
  if (name == "absolute") return KmlAltitudeMode::absolute;
  return KmlAltitudeMode::clampToGround;
}

KmlPoint markSegmentStart(KmlPoint sample) {
  sample.seg = true;
  return sample;
}

void appendTrackSegment(std::vector<KmlPoint>& accumulated, const std::vector<KmlPoint>& segment, bool continues) {
  if (segment.empty()) return;
  // Decided before anything is appended, while an empty list still means the track's first point.
  const bool marked = !accumulated.empty() && !continues;
  accumulated.reserve(accumulated.size() + segment.size());
  accumulated.push_back(marked ? markSegmentStart(segment.front()) : segment.front());
  // The segment must be another vector than the accumulated one, as a vector cannot insert a range
  // of itself.
  accumulated.insert(accumulated.end(), segment.begin() + 1, segment.end());
}

}  // namespace orvane::user_data
