#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// The compact form in which samples travel inside a synchronised track item
// ("s": one array per sample), and the small sample rules the track readers
// share.

// One sample as its seven-element array: latitude, longitude, altitude mode
// index (0 clampToGround, 1 relativeToGround, 2 absolute), altitude (m),
// time (ms since the epoch, UTC), heading and speed, each null when absent.
// Gimbal angles and the segment flag are not carried.
nlohmann::json compactTrackSample(const KmlPoint& sample);

// The JSON text of `metadata` with "s" set to the compact samples in order;
// without a sample list "s" is left as the metadata has it.
std::string encodeTrackSamples(const nlohmann::json& metadata, const std::optional<std::vector<KmlPoint>>& samples);

// A sample of its compact array; none for anything but an array of at least
// three elements whose first two are numbers or numeric texts. A mode that
// is no number or outside 0..2 reads as clampToGround; altitude, heading and
// speed that do not read are none; the time is read from an array of five
// elements or more. Never gimbal values, never a segment start.
std::optional<KmlPoint> decodeTrackSample(const nlohmann::json& value);

// A number's integer part as ms since the epoch (UTC); none for anything else.
std::optional<std::int64_t> sampleTimeFromMillis(const nlohmann::json& value);

// The mode whose name equals the map's "altMode" exactly; clampToGround when
// none does or the key is missing.
KmlAltitudeMode altitudeModeByName(const nlohmann::json& sampleMap);

// A copy of the sample that begins a new segment.
KmlPoint markSegmentStart(KmlPoint sample);

// Appends one segment of a track's points to those read so far: an empty
// segment is ignored; the first point of a segment that does not continue
// the previous one is marked as a segment start unless it is the track's
// first point.
void appendTrackSegment(std::vector<KmlPoint>& accumulated, const std::vector<KmlPoint>& segment, bool continues);

}  // namespace orvane::user_data
