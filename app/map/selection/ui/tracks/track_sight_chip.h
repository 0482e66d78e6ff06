#pragma once

#include <QLabel>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_timeline.h"

namespace orvane::map {

// What the sight chip says of a track's object at `position` seen from the
// camera pin (none when it is not placed), joined with " · ": the slant
// distance from the pin (at height 0) when it is known and above 0, the
// altitude (an absolute one only; else `groundWord`), and the object's
// apparent size at that distance for `vehicleLengthMetres`.
std::string trackSightText(const user_data::TrackPosition& position, const std::optional<common::GeoPoint>& cameraPin,
                           double vehicleLengthMetres, const std::string& groundWord);

// The chip under a track's title: trackSightText in the accent colour on a
// soft accent chip, read once when it is built (its holder rebuilds it).
class TrackSightChip : public QLabel {
 public:
  TrackSightChip(const user_data::Track& track, const user_data::TrackPosition& position, QWidget* parent = nullptr);
};

// The length the track's object is drawn and measured with: the stored
// length, else the rocket's or its aircraft type's, else the default airliner.
double trackVehicleLength(const user_data::Track& track);

}  // namespace orvane::map
