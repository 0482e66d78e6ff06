/*
 * Keeps one body track and a notifier of its revision. Each change goes into the track first and
 * into the notifier second, so a listener woken by the new revision already reads the changed
 * points.
 */
#include "viewfinder/sky/playback_track_store.h"

namespace orvane::viewfinder {

namespace {

PlaybackBodyTrack& track() {
  static PlaybackBodyTrack store;
  return store;
}

}  // namespace

const PlaybackBodyTrack& playbackBodyTrack() { return track(); }

platform::ValueNotifier<std::int64_t>& playbackTrackRevision() {
  static platform::ValueNotifier<std::int64_t> revision{0};
  return revision;
}

void clearPlaybackTrack() {
  track().clear();
  playbackTrackRevision().setValue(track().revision());
}

void addPlaybackTrackPoint(common::PlayRangeBody body, double azimuth, double altitude) {
  track().add(body, azimuth, altitude);
  playbackTrackRevision().setValue(track().revision());
}

}  // namespace orvane::viewfinder
