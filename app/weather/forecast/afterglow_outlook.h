#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_cross_section.h"
#include "weather/forecast/core/horizon_crossings.h"
#include "weather/forecast/core/sight_line_assessment.h"

namespace orvane::weather {

// One coming sunrise or sunset rated for clouds lit from below the horizon.
struct AfterglowRow {
  HorizonEvent event{};
  AfterglowAssessment assessment{};
  CloudCrossSection section{};  // burn mode
};

// The distances (km) of the sight-line points towards the Sun.
inline const std::vector<double> kAfterglowDistancesKm{60, 120, 190};

// The next four sunrises and sunsets after `now` (wall clock of the place),
// each rated from the cloud profiles along its azimuth where they cover it,
// else from its nearest forecast hour with a section made from that hour.
QCoro::Task<std::vector<AfterglowRow>> buildAfterglowRows(PointForecast forecast, base::DateTime now, double latitude,
                                                          double longitude, bool force);

}  // namespace orvane::weather
