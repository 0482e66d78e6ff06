/*
 * Converts tracks and their samples to the JSON kept in storage and back, and derives the file
 * names and keys they are stored under. Writing leaves out unset options; reading is lenient, so a
 * damaged optional field becomes unset or takes a default, and only a record without its
 * essentials is refused. Enum names come from one function per enum. Track fields and samples are
 * separate texts, and the samples text takes one of two shapes depending on whether there is a
 * region model.
 */
#include "user_data/tracks/core/track_stored_form.h"

#include <array>
#include <cmath>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "user_data/tracks/core/track_compact_samples.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Accepts a number or a decimal text such as "12.5". Absent, unreadable and non-finite values all
// give none, so callers cannot tell them apart.
std::optional<double> leniently(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (found->is_number()) {
    const double value = found->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
  }
  if (found->is_string()) return parseDecimal(found->get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> textAt(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<std::int64_t> integerAt(const Json& object, const char* key) {
  const auto value = leniently(object, key);
  // The bound lies just under the 64-bit maximum of about 9.22e18, beyond which llround has no
  // defined result. Fractions are rounded, so 2.6 reads as 3.
  if (!value || std::abs(*value) > 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(*value));
}

bool isTrue(const Json& object, const char* key) {
  const auto found = object.find(key);
  // Strict, unlike the number readers: 1 and "true" both count as false.
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// Compares the stored text with the name function that the writer also uses, so reading and
// writing cannot drift apart in spelling. An unknown name gives none and leaves the default to the
// caller.
template <typename Enum, std::size_t N>
std::optional<Enum> byName(const Json& object, const char* key, const std::array<Enum, N>& members,
                           std::string_view (*name)(Enum)) {
  const auto text = textAt(object, key);
  if (!text) return std::nullopt;
  for (const Enum member : members) {
    if (name(member) == *text) return member;
  }
  return std::nullopt;
}

// The values byName tries. An enumerator missing here could be written but would be read back as
// the default, so extend these together with the enums and the name functions.
constexpr std::array kKinds{TrackKind::flight, TrackKind::rocket, TrackKind::trail};
constexpr std::array kTimeModes{TrackTimeMode::absolute, TrackTimeMode::relative, TrackTimeMode::none};

}  // namespace

std::string_view trackKindName(TrackKind kind) {
  switch (kind) {
    case TrackKind::flight: return "flight";
    case TrackKind::rocket: return "rocket";
    case TrackKind::trail: return "trail";
  }
  // Reached only by a value outside the enumerators; the same default trackFromJson uses for an
  // unknown kind.
  return "flight";
}

std::string_view trackTimeModeName(TrackTimeMode mode) {
  switch (mode) {
    case TrackTimeMode::absolute: return "absolute";
    case TrackTimeMode::relative: return "relative";
    case TrackTimeMode::none: return "none";
  }
  return "absolute";
}

std::string_view altitudeModeName(KmlAltitudeMode mode) {
  switch (mode) {
    case KmlAltitudeMode::clampToGround: return "clampToGround";
    case KmlAltitudeMode::relativeToGround: return "relativeToGround";
    case KmlAltitudeMode::absolute: return "absolute";
  }
  return "clampToGround";
}

std::string storedInstantText(std::int64_t msSinceEpoch) {
  return base::DateTime::fromMillisecondsSinceEpoch(msSinceEpoch, true).toIso8601String();
}

// Only text is accepted; a number of milliseconds gives none.
std::optional<std::int64_t> parseStoredInstant(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto parsed = base::DateTime::tryParse(value.get_ref<const std::string&>());
  if (!parsed) return std::nullopt;
  return parsed->millisecondsSinceEpoch();
}

// The counterpart of trackFromJson: a key changed here has to change there too. "visible" is
// written even when false, while "readOnly" and "isRegion" appear only when true, which isTrue
// reads back the same way.
Ordered trackToJson(const Track& track) {
  Ordered json;
  json["id"] = track.id;
  json["title"] = track.title;
  if (track.subtitle) json["subtitle"] = *track.subtitle;
  json["kind"] = trackKindName(track.kind);
  if (track.stage) json["stage"] = *track.stage;
  if (track.separationSeconds) json["sepS"] = *track.separationSeconds;
  json["timeMode"] = trackTimeModeName(track.timeMode);
  json["start"] = storedInstantText(track.recordedStart);
  json["end"] = storedInstantText(track.recordedEnd);
  if (track.overrideStart) json["override"] = storedInstantText(*track.overrideStart);
  if (track.durationMicroseconds) json["durationUs"] = *track.durationMicroseconds;
  if (track.type) json["type"] = *track.type;
  if (track.length) json["len"] = *track.length;
  json["visible"] = track.visible;
  json["count"] = track.sampleCount;
  json["imported"] = storedInstantText(track.importedAt);
  if (track.source) json["source"] = *track.source;
  if (track.readOnly) json["readOnly"] = true;
  if (track.isRegion) json["isRegion"] = true;
  if (track.regionDigest) json["regionDigest"] = *track.regionDigest;
  if (track.regionFillColor) json["regionFillColor"] = *track.regionFillColor;
  if (track.lineColor) json["lineColor"] = *track.lineColor;
  return json;
}

std::optional<Track> trackFromJson(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  const auto id = textAt(object, "id");
  // The contains check is required: operator[] on a const JSON object is undefined for a missing
  // key.
  const auto start = object.contains("start") ? parseStoredInstant(object["start"]) : std::nullopt;
  const auto end = object.contains("end") ? parseStoredInstant(object["end"]) : std::nullopt;
  // Without an id and both recorded instants there is no track; the remaining fields are optional
  // or have a default.
  if (!id || !start || !end) return std::nullopt;
  Track track;
  track.id = *id;
  track.title = textAt(object, "title").value_or("Track");
  track.subtitle = textAt(object, "subtitle");
  track.kind = byName(object, "kind", kKinds, trackKindName).value_or(TrackKind::flight);
  track.stage = integerAt(object, "stage");
  track.separationSeconds = leniently(object, "sepS");
  track.timeMode = byName(object, "timeMode", kTimeModes, trackTimeModeName).value_or(TrackTimeMode::absolute);
  track.recordedStart = *start;
  track.recordedEnd = *end;
  if (object.contains("override")) track.overrideStart = parseStoredInstant(object["override"]);
  track.durationMicroseconds = integerAt(object, "durationUs");
  track.type = textAt(object, "type");
  track.length = leniently(object, "len");
  track.visible = isTrue(object, "visible");
  track.sampleCount = integerAt(object, "count").value_or(0);
  // A missing or unreadable import time falls back to the recorded start.
  track.importedAt = (object.contains("imported") ? parseStoredInstant(object["imported"]) : std::nullopt).value_or(*start);
  track.source = textAt(object, "source");
  track.readOnly = isTrue(object, "readOnly");
  track.isRegion = isTrue(object, "isRegion");
  track.regionDigest = textAt(object, "regionDigest");
  track.regionFillColor = integerAt(object, "regionFillColor");
  track.lineColor = integerAt(object, "lineColor");
  return track;
}

Ordered sampleToJson(const KmlPoint& sample) {
  Ordered json;
  json["lat"] = sample.latitude;
  json["lon"] = sample.longitude;
  json["altMode"] = altitudeModeName(sample.altitudeMode);
  if (sample.altitude) json["alt"] = *sample.altitude;
  if (sample.time) json["utc"] = storedInstantText(*sample.time);
  if (sample.hdg) json["hdg"] = *sample.hdg;
  if (sample.gimbalHdg) json["gimbalHdg"] = *sample.gimbalHdg;
  if (sample.gimbalPitch) json["gimbalPitch"] = *sample.gimbalPitch;
  if (sample.spd) json["spd"] = *sample.spd;
  if (sample.seg) json["seg"] = true;
  return json;
}

// Needs both coordinates, as numbers or numeric text. The other fields can be damaged without
// losing the sample; an unreadable altitude, for instance, just leaves it unset.
std::optional<KmlPoint> sampleFromJson(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  const auto latitude = leniently(object, "lat");
  const auto longitude = leniently(object, "lon");
  if (!latitude || !longitude) return std::nullopt;
  KmlPoint sample;
  sample.latitude = *latitude;
  sample.longitude = *longitude;
  sample.altitudeMode = altitudeModeByName(object);
  sample.altitude = leniently(object, "alt");
  if (object.contains("utc")) sample.time = parseStoredInstant(object["utc"]);
  sample.hdg = leniently(object, "hdg");
  sample.gimbalHdg = leniently(object, "gimbalHdg");
  sample.gimbalPitch = leniently(object, "gimbalPitch");
  sample.spd = leniently(object, "spd");
  sample.seg = isTrue(object, "seg");
  return sample;
}

// Without a region model the text is a bare array; with one it is an object holding "samples" and
// "regionModel". readTrackSamplesText tells the two apart by the outermost type.
std::string trackSamplesText(const std::vector<KmlPoint>& samples, const std::optional<std::string>& regionModel) {
  Ordered list = Ordered::array();
  for (const auto& sample : samples) list.push_back(sampleToJson(sample));
  if (!regionModel) return list.dump();
  Ordered object;
  object["samples"] = std::move(list);
  object["regionModel"] = *regionModel;
  return object.dump();
}

std::optional<StoredSamples> readTrackSamplesText(std::string_view text) {
  const Json decoded = base::parseJsonOrDiscarded(text);
  StoredSamples stored;
  const Json* list = nullptr;
  if (decoded.is_object()) {
    const auto region = decoded.find("regionModel");
    const auto samples = decoded.find("samples");
    // The object shape is written only for regions, so both parts are demanded: a text model and a
    // samples array, which may be empty.
    if (region == decoded.end() || !region->is_string() || samples == decoded.end() || !samples->is_array()) {
      return std::nullopt;
    }
    stored.regionModel = region->get<std::string>();
    list = &*samples;
  } else if (decoded.is_array()) {
    // The pointer avoids a copy of the list and stays valid because decoded lives until the
    // function returns.
    list = &decoded;
  } else {
    // Scalars end here, as does a discarded parse result, which is neither object nor array.
    return std::nullopt;
  }
  for (const auto& element : *list) {
    // Elements that are no valid sample are skipped, so the result can hold fewer samples than the
    // text has elements.
    if (auto sample = sampleFromJson(element)) stored.samples.push_back(*sample);
  }
  return stored;
}

// Works byte by byte: "a/b c" becomes "a_b_c.json", and a character of two UTF-8 bytes becomes two
// underscores. The id cannot be recovered from the name.
std::string trackSamplesFileName(std::string_view trackId) {
  std::string name;
  for (const char c : trackId) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.' || c == '-';
    name.push_back(kept ? c : '_');
  }
  return name + ".json";
}

// isSamplesPreferenceKey tests for the same prefix, so the two literals must change together.
std::string samplesPreferenceKey(std::string_view trackId) { return "track_samples_" + std::string(trackId); }
bool isSamplesPreferenceKey(std::string_view key) { return key.starts_with("track_samples_"); }

// The first time in list order, which is the earliest only once sortSamplesByTime has run.
std::optional<std::int64_t> firstSampleTime(const ParsedTrack& track) {
  for (const auto& sample : track.samples) {
    if (sample.time) return sample.time;
  }
  return std::nullopt;
}

std::optional<std::int64_t> lastSampleTime(const ParsedTrack& track) {
  // Searches from the back because sorting puts untimed samples last; they have to be passed over
  // to reach the latest time.
  for (auto it = track.samples.rbegin(); it != track.samples.rend(); ++it) {
    if (it->time) return it->time;
  }
  return std::nullopt;
}

bool isMarkerTrackId(std::string_view id) { return id.starts_with("marker_track_"); }

std::int64_t trackImageKeyValue(TrackKind kind, double value) {
  // Trails share the one value 0. The finite check also protects llround, whose result for NaN or
  // infinity is unspecified.
  if (kind == TrackKind::trail || !std::isfinite(value)) return 0;
  // Rounds to the nearest multiple of 5, halves away from zero, so nearby values share a key: 12
  // gives 10, 12.5 and 13 give 15, and -12.5 gives -15.
  return static_cast<std::int64_t>(std::llround(value / 5) * 5);
}

}  // namespace orvane::user_data
