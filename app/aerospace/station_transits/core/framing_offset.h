#pragma once

#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// Where the target's centre lies in the frame, from the frame's centre: in
// frame widths (x, to the right) and frame heights (y, downwards).
struct FramingOffset {
  double x = 0;
  double y = 0;
};

// The focal lengths of the framing chips, mm.
inline constexpr double kFramingFocalChoices[] = {100, 200, 400, 600, 800, 1200};

// The offset in a 36 × 24 mm frame at `focalMm` (600 when not a positive
// finite number) of a disc at `discAzimuthDeg`, `discAltitudeDeg` when the
// frame is aimed where the disc stands at the transit (`transitAzimuthDeg`,
// `transitAltitudeDeg`); the azimuth step is taken the short way round.
FramingOffset framingOffsetBetween(double discAzimuthDeg, double discAltitudeDeg, double transitAzimuthDeg,
                                   double transitAltitudeDeg, double focalMm);

// The offset `timeToTransit` before the transit for an observer at
// `latitude`, `longitude` and `heightM` whose frame is aimed where the
// prediction puts the target at the transit.
FramingOffset framingOffsetAt(base::Duration timeToTransit, const StationTransitPrediction& prediction, double focalMm,
                              double heightM, double latitude, double longitude);

// Whether the target lies outside the frame: |x| or |y| above 0.5 (a
// coordinate that is not a number does not count).
bool isOffFrame(const FramingOffset& offset);

// The moment the framing shows: the selected marker's time while the page is
// neither armed nor rehearsing (not `live`) and `now` is before the ready
// marker; otherwise now.
base::DateTime framingReferenceTime(const base::DateTime& now, const base::DateTime& transitTime,
                                    base::Duration readyLead, const base::DateTime& markerTime, bool live);

}  // namespace orvane::aerospace
