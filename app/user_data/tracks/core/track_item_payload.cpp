/*
 * Builds the JSON text in which a track travels as a user-data item. The track's fields are
 * written first under short keys, then the samples are appended as one list and the whole is
 * dumped. The ordered JSON type keeps insertion order, so the order of the assignments is the
 * order in the payload.
 */
#include "user_data/tracks/core/track_item_payload.h"

#include "user_data/tracks/core/track_compact_samples.h"

namespace orvane::user_data {

using Ordered = nlohmann::ordered_json;

Ordered compactTrackJson(const Track& track, const std::optional<std::string>& regionModel) {
  Ordered json;
  json["v"] = 1;
  json["t"] = track.title;
  if (track.subtitle) json["sub"] = *track.subtitle;
  // Kind and time mode travel as their enum numbers, so renumbering either enum changes what
  // existing payloads mean.
  json["k"] = static_cast<int>(track.kind);
  if (track.stage) json["g"] = *track.stage;
  if (track.separationSeconds) json["sep"] = *track.separationSeconds;
  json["tm"] = static_cast<int>(track.timeMode);
  json["os"] = track.recordedStart;
  json["oe"] = track.recordedEnd;
  if (track.overrideStart) json["so"] = *track.overrideStart;
  if (track.durationMicroseconds) json["du"] = *track.durationMicroseconds;
  if (track.type) json["a"] = *track.type;
  if (track.length) json["l"] = *track.length;
  if (track.visible) json["vis"] = true;
  // Taken from the track, not counted from the samples that are encoded beside it.
  json["n"] = track.sampleCount;
  json["ia"] = track.importedAt;
  if (track.source) json["src"] = *track.source;
  if (track.readOnly) json["ro"] = true;
  if (regionModel) json["regionModel"] = *regionModel;
  if (track.regionFillColor) json["regionFillColor"] = *track.regionFillColor;
  return json;
}

std::string encodeTrackItemPayload(Ordered compact, const std::vector<KmlPoint>& samples) {
  Ordered list = Ordered::array();
  for (const KmlPoint& sample : samples) list.push_back(Ordered(compactTrackSample(sample)));
  compact["s"] = std::move(list);
  // dump() throws when a text is not valid UTF-8.
  return compact.dump();
}

std::string trackItemPayload(const Track& track, const std::vector<KmlPoint>& samples,
                             const std::optional<std::string>& regionModel) {
  return encodeTrackItemPayload(compactTrackJson(track, regionModel), samples);
}

}  // namespace orvane::user_data
