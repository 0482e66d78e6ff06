#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/format/format_context.h"
#include "common/geo/geodesy.h"
#include "common/sky/core/sky_direction.h"
#include "common/sky/sky_target_marker.h"
#include "common/settings/argb_color.h"
#include "base/date_time.h"

namespace orvane::common::inline sky {

// The top of the rainbow for the Sun's direction: opposite the Sun, 42 − the
// Sun's altitude high; none unless the Sun is above the horizon and below 42
// degrees.
std::optional<SkyTargetMarker> rainbowMarker(const LookAngles& sun);

// One of the two sundogs 22 / cos(altitude) degrees of azimuth either side of
// the Sun, at its altitude: the right one, unless the left one is strictly
// nearer the focus direction. None unless 0 < the Sun's altitude < 61.
std::optional<SkyTargetMarker> sundogMarker(const LookAngles& sun, std::optional<SkyDirection> focus = std::nullopt);

// The display colour of a star of the B−V colour index (clamped to −0.4..2.0),
// opaque, by the temperature it implies.
ArgbColor starColorFromBV(double colorIndex);

// The short hour label of chart axes: "H" in 24-hour mode, else "ah" in
// Chinese, Japanese and Korean and "ha" elsewhere, in the context's locale,
// from the time's own fields.
std::string formatHourOfDay(const FormatContext& context, const base::DateTime& time);

// The UTC instant of a civil date and time at a fixed offset east of UTC
// (wholeHourOffset + offsetHours, one of them usually 0); seconds keep their
// fraction to the microsecond. Fields out of range roll over.
base::DateTime utcFromLocalFields(int year, int month, int day, int hour, int minute, int wholeHourOffset,
                                      double seconds, double offsetHours);

}  // namespace orvane::common::sky
