#pragma once

#include <vector>

#include "aerospace/satellites/core/sky_path_sample.h"
#include "astronomy/engine/observer.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// One point of a pass's track in equatorial coordinates of date.
struct EquatorialSkySample {
  double secondsFromRise = 0;
  double rightAscension = 0;  // degrees, 0..360
  double declination = 0;     // degrees
};

// What one conversion run shares: the track's start (UTC), the observer
// (height 0) and the time scale (1 for a pass track).
struct SkyTrackContext {
  base::DateTime trackStart;
  astro::Observer observer;
  double timeScale = 1;
};

// A pass ready for a telescope mount to follow.
struct PassMountTrack {
  std::vector<SkyPathSample> horizontalSamples;
  double observerLatitude = 0;   // degrees
  double observerLongitude = 0;  // degrees
  std::vector<SkyPathSample> horizontalTrack;
  std::vector<EquatorialSkySample> equatorialTrack;
  base::DateTime start;
  base::DateTime end;
};

// The right ascension and declination of date of a horizontal sample at its
// instant (track start + seconds / scale), without refraction.
EquatorialSkySample horizontalToEquatorialSample(const SkyPathSample& sample, const SkyTrackContext& context);

}  // namespace orvane::aerospace
