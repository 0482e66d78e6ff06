#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// The compact form in which a track travels as a user-data item of kind
// track: "v", "t", "sub", "k", "g", "sep", "tm", "os", "oe", "so", "du", "a",
// "l", "vis", "n", "ia", "src", "ro", "regionModel", "regionFillColor" in this
// order, options left out when unset, "vis" and "ro" only when true. The id
// is the item's key; the line colour and the region flag and digest are not
// carried (a region model makes the track a region again).
nlohmann::ordered_json compactTrackJson(const Track& track, const std::optional<std::string>& regionModel);

// The item payload text: the compact form followed by "s", one seven-element
// array per sample.
std::string encodeTrackItemPayload(nlohmann::ordered_json compact, const std::vector<KmlPoint>& samples);

// encodeTrackItemPayload of compactTrackJson.
std::string trackItemPayload(const Track& track, const std::vector<KmlPoint>& samples,
                             const std::optional<std::string>& regionModel);

}  // namespace orvane::user_data
