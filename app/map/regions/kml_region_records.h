#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "map/regions/core/kml_region_set.h"
#include "map/regions/core/file_track.h"

namespace orvane::map {

// The marker icon of an imported area.
inline constexpr int kKmlRegionMarkerIcon = 221;

// The stored document of a track read from a file, visible: a region track
// (no samples, no times, its region text as its model), or a trail of its points, each [latitude,
// longitude, altitude mode, altitude, time] (absolute when the file gives an
// altitude), with absolute times when every point has one and none otherwise;
// recorded from its first to its last time (else `nowMs`). Tracks from
// files are trails (kind 2) imported at `nowMs` from their file.
nlohmann::json fileTrackDocument(const FileTrack& track, std::int64_t nowMs);

// What makes two stored tracks the same: the region text of a region track,
// else its samples' text. Empty for a document with neither.
std::string trackPayloadKey(const nlohmann::json& document);

// The stored document of a region marker: at kmlRegionCenter (stored as
// pointJson writes a marker's point), titled by the
// set, the area icon, the set's compact text as its model, and shown with its
// name in the viewfinder.
nlohmann::json regionMarkerDocument(const KmlRegionSet& set, std::int64_t nowMs);

}  // namespace orvane::map
