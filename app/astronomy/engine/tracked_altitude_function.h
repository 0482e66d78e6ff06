#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/geocentric_track.h"
#include "astronomy/engine/observer.h"

namespace orvane::astro {

// An instant of the tracked searches: UT, and TT when the root search asks for
// it; without the caches of AstroTime, which their searched function never fills.
class SearchInstant {
 public:
  explicit SearchInstant(double ut) : ut_(ut) {}
  double ut() const { return ut_; }
  double tt() const {
    if (std::isnan(tt_)) tt_ = terrestrialTime(ut_);
    return tt_;
  }

 private:
  double ut_;
  mutable double tt_ = std::numeric_limits<double>::quiet_NaN();
};

// The altitude search's function, sign × (geometric altitude + apparent radius
// − target) in degrees, for the Sun or the Moon, with the body's direction of
// date and the sidereal time taken from its GeocentricTrack; the observer, the
// horizon and the disc are computed as computeEquatorial and computeHorizon do.
// The tracks are taken in spans of three search windows from the origin, in
// the search's direction (forward or backward).
//
// The geometric altitudes and distances are kept per thread by body, span,
// observer and exact time: the searches of one day start together, so their
// windows and halvings sample the same times, and rise, set and each twilight
// limit differ only in the target and the radius.
class TrackedAltitudeFunction {
 public:
  TrackedAltitudeFunction(Body body, const Observer& observer, double directionSign, double radiusAu,
                          double targetAltitude, double originUt, bool forward);

  double operator()(const SearchInstant& time) const;

 private:
  // The geometric altitude (degrees) and distance (AU) of the body.
  struct AltitudeSample {
    double altitude;
    double distance;
  };

  AltitudeSample compute(const GeocentricTrack& track, double ut) const;
  const GeocentricTrack& trackAt(double ut) const;

  Body body_;
  Observer observer_;
  ObserverRadii radii_;
  double directionSign_;
  double radiusAu_;
  double targetAltitude_;
  double originUt_;
  bool forward_;
  // The span in use: a search moves through the spans in order.
  mutable std::optional<GeocentricTrack> track_;
  mutable int trackIndex_ = 0;
};

}  // namespace orvane::astro
