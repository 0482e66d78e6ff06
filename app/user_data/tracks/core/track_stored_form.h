#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {

// The stored JSON forms of track entries and their samples, with the
// samples-file text and a few small rules the track index uses.

// The entry's JSON object, keys in the stored order, absent options left out.
nlohmann::ordered_json trackToJson(const Track& track);
// The entry of a stored object; none without "id", "start" or "end" (as
// instants). "title" defaults to "Track", an unknown "kind" to flight, an
// unknown "timeMode" to absolute; samples are not read here.
std::optional<Track> trackFromJson(const nlohmann::json& object);

// The sample's JSON object ("lat", "lon", "altMode", then the options; "seg"
// only when true).
nlohmann::ordered_json sampleToJson(const KmlPoint& sample);
// A stored sample object; none without a numeric "lat" and "lon".
std::optional<KmlPoint> sampleFromJson(const nlohmann::json& object);

// The samples and region model of a samples file.
struct StoredSamples {
  std::vector<KmlPoint> samples{};
  std::optional<std::string> regionModel{};
};
// A samples file's text: an array of samples, or {"samples", "regionModel"}
// for a track with a region model.
std::string trackSamplesText(const std::vector<KmlPoint>& samples, const std::optional<std::string>& regionModel);
// The samples of a samples file's text; none for anything but the two forms.
std::optional<StoredSamples> readTrackSamplesText(std::string_view text);

// The samples file's name: the id with every character outside A-Z, a-z,
// 0-9, "_", "." and "-" replaced by "_", then ".json".
std::string trackSamplesFileName(std::string_view trackId);

// "track_samples_" + id, the older preference copy of the samples.
std::string samplesPreferenceKey(std::string_view trackId);
bool isSamplesPreferenceKey(std::string_view key);

// An ISO 8601 text as ms since the epoch (UTC); none for anything else.
std::optional<std::int64_t> parseStoredInstant(const nlohmann::json& value);
// ISO 8601 text in UTC of ms since the epoch.
std::string storedInstantText(std::int64_t msSinceEpoch);

// The time of the first / last sample that has one.
std::optional<std::int64_t> firstSampleTime(const ParsedTrack& track);
std::optional<std::int64_t> lastSampleTime(const ParsedTrack& track);

// Tracks that belong to markers ("marker_track_...").
bool isMarkerTrackId(std::string_view id);

// 0 for a trail, else the value rounded to the nearest multiple of 5.
std::int64_t trackImageKeyValue(TrackKind kind, double value);

// Member names of the stored forms.
std::string_view trackKindName(TrackKind kind);
std::string_view trackTimeModeName(TrackTimeMode mode);
std::string_view altitudeModeName(KmlAltitudeMode mode);

}  // namespace orvane::user_data
