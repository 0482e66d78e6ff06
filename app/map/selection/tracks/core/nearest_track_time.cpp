/*
 * Converts a timeline into the timed track that the shared nearest-point lookup takes, and returns
 * what that lookup finds.
 */
#include "map/selection/tracks/core/nearest_track_time.h"

#include "common/geo/track_time_near_point.h"

namespace orvane::map {

std::optional<std::int64_t> nearestTrackTime(const common::GeoPoint& place, const user_data::TrackTimeline& timeline) {
  // The lookup reads microseconds; the timeline keeps milliseconds.
  common::TimedTrack track{.startMicros = timeline.start * 1000, .endMicros = timeline.end * 1000};
  track.points.reserve(timeline.samples.size());
  // Samples without a time are passed on too, so the track keeps its full shape; a time of 1500 ms
  // becomes 1500000.
  for (const user_data::KmlPoint& sample : timeline.samples) {
    track.points.push_back({{sample.latitude, sample.longitude},
                            sample.time ? std::optional<std::int64_t>(*sample.time * 1000) : std::nullopt});
  }
  return common::trackTimeNearPoint(place, track);
}

}  // namespace orvane::map
