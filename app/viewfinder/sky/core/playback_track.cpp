/*
 * Edits the track and its revision together.
 */
#include "viewfinder/sky/core/playback_track.h"

namespace orvane::viewfinder {

void PlaybackBodyTrack::clear() {
  if (body_ == common::PlayRangeBody::none && points_.empty()) return;
  body_ = common::PlayRangeBody::none;
  points_.clear();
  ++revision_;
}

void PlaybackBodyTrack::add(common::PlayRangeBody body, double azimuth, double altitude) {
  // One body serves all points, so call clear() before switching, or older points change body.
  body_ = body;
  points_.push_back({azimuth, altitude});
  ++revision_;
}

}  // namespace orvane::viewfinder
