#include "aerospace/satellites/core/live_satellite_computation.h"

#include <cmath>
#include <stdexcept>

#include "aerospace/satellites/core/satellite_sunlight.h"
#include "aerospace/satellites/core/satellite_transits.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_bodies.h"

namespace orvane::aerospace {

namespace {

constexpr int kTrackHalfSpanSeconds = 3000;
constexpr int kTrackStepSeconds = 30;
constexpr double kDarkSkySunAltitude = -8.0;

struct TrackSample {
  LatLngPair point;
  bool bright = false;
};

std::optional<std::vector<LatLngPair>> pairsOf(const std::vector<PathPoint>& points) {
  std::vector<LatLngPair> pairs;
  pairs.reserve(points.size());
  for (const PathPoint& p : points) pairs.push_back({p.latitude, p.longitude});
  return pairs;
}

void closeSegment(std::vector<GroundTrackSegment>& segments, std::vector<TrackSample>& current) {
  if (current.size() >= 2) {
    GroundTrackSegment segment;
    segment.bright = current[0].bright && current[1].bright;
    for (const TrackSample& s : current) segment.points.push_back(s.point);
    segments.push_back(std::move(segment));
  }
  current.clear();
}

}  // namespace

std::vector<GroundTrackSegment> groundTrackSegments(SatelliteTracker& tracker, const base::DateTime& instant) {
  std::vector<TrackSample> samples;
  for (int seconds = -kTrackHalfSpanSeconds; seconds <= kTrackHalfSpanSeconds; seconds += kTrackStepSeconds) {
    const base::DateTime at = instant.add(base::Duration::seconds(seconds));
    const SatelliteState state = propagateSatelliteAt(tracker, at);
    const SubSatellitePoint& sub = state.subSatellitePoint;
    bool bright = false;
    if (isSatelliteSunlit(state.position, at)) {
      const BodyDiskPosition sun = bodyDiskPosition({sub.latitude, sub.longitude, 0}, TransitBody::sun, at);
      bright = sun.altitude <= kDarkSkySunAltitude;
    }
    samples.push_back({{sub.latitude, sub.longitude}, bright});
  }
  std::vector<GroundTrackSegment> segments;
  if (samples.size() < 2) return segments;
  std::vector<TrackSample> current{samples[0]};
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const TrackSample& previous = samples[i - 1];
    const TrackSample& sample = samples[i];
    if (std::abs(sample.point[1] - previous.point[1]) > 180) {
      closeSegment(segments, current);
      current.push_back(sample);
    } else if (sample.bright != previous.bright) {
      current.push_back(sample);
      closeSegment(segments, current);
      current.push_back(sample);
    } else {
      current.push_back(sample);
    }
  }
  closeSegment(segments, current);
  return segments;
}

std::vector<LiveSatelliteResult> computeLiveSatellites(const LiveSatelliteRequest& request) {
  const base::DateTime instant = base::DateTime::fromMillisecondsSinceEpoch(request.instantMillis, true);
  std::vector<LiveSatelliteResult> results;
  for (const LiveSatelliteInput& input : request.inputs) {
    std::optional<SatelliteTracker> tracker;
    try {
      tracker = initOrbitPropagator(parseTle(input.elementSetText));
    } catch (const TleFormatError&) {
      continue;  // an element set that cannot be read is left out
    } catch (const std::out_of_range&) {
      continue;
    } catch (const std::invalid_argument&) {
      continue;
    }
    LiveSatelliteResult result;
    result.label = input.label;
    const SatelliteState now = propagateSatelliteAt(*tracker, instant);
    result.position = {now.subSatellitePoint.latitude, now.subSatellitePoint.longitude};
    result.groundTrack = groundTrackSegments(*tracker, instant);
    if (auto sun = buildTransitPathOutline(*tracker, TransitBody::sun, instant)) {
      result.sunCentreLine = pairsOf(sun->centreLine);
      result.sunOutline = pairsOf(sun->outline);
    }
    if (auto moon = buildTransitPathOutline(*tracker, TransitBody::moon, instant)) {
      result.moonCentreLine = pairsOf(moon->centreLine);
      result.moonOutline = pairsOf(moon->outline);
    }
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace orvane::aerospace
