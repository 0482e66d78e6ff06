#pragma once

#include <cstdint>

#include "platform/core/value_notifier.h"
#include "viewfinder/sky/core/playback_track.h"

namespace orvane::viewfinder {

// The one body track of the process, drawn by every sky view; UI loop only.
const PlaybackBodyTrack& playbackBodyTrack();

// The track's revision, which the sky drawing listens to.
platform::ValueNotifier<std::int64_t>& playbackTrackRevision();

// Empties the track (body none, no points) when it holds anything.
void clearPlaybackTrack();

// Sets the track's body and appends a position (degrees).
void addPlaybackTrackPoint(common::PlayRangeBody body, double azimuth, double altitude);

}  // namespace orvane::viewfinder
