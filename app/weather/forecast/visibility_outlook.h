#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/visibility_windows.h"

namespace orvane::weather {

// The distances (km) of the sight-line points of a visible hour.
inline const std::vector<double> kVisibleHourDistancesKm{20, 55, 100};

// Every forecast hour before `horizonEnd` that overlaps the body's span
// above the horizon while the body stands above it, rated from the hour
// itself (wall-clock times; degrees).
std::vector<VisibilitySample> visibleHourSamples(const PointForecast& forecast, SkyBody body,
                                                 const std::optional<base::DateTime>& spanStart,
                                                 const std::optional<base::DateTime>& spanEnd,
                                                 const base::DateTime& horizonEnd, double latitude, double longitude);

// The samples rated anew along their sight lines, where the cloud profiles
// of `model` (none: the selected model) cover them: verdict, sight-line cloud
// and the cross-section. Without profiles they come back unchanged, or, with
// `emptyWithoutProfiles`, as none at all.
QCoro::Task<std::vector<VisibilitySample>> assessVisibleHours(std::vector<VisibilitySample> samples, bool force,
                                                              double latitude, double longitude,
                                                              std::optional<std::string> model = std::nullopt,
                                                              bool emptyWithoutProfiles = false);

// The Sun's and the Moon's visibility over the next 48 hours from `now`
// (wall clock of the place), Sun first: their spans, their hours judged along
// the sight line and, in the automatic model mode, each comparison model's
// own sight-line pass.
QCoro::Task<std::vector<BodyVisibility>> buildVisibilityOutlook(PointForecast forecast, base::DateTime now,
                                                                double latitude, double longitude, bool force);

}  // namespace orvane::weather
