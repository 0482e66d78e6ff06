#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <vector>

#include "common/state/core/port_registry.h"
#include "planning/summits/core/cloud_sea_day.h"

class QWidget;

namespace orvane::planning {

// What the cloud-sea card needs of the weather forecast sources: the horizon
// light of each sunrise and sunset, and the sheet that shows what the rating
// saw. Empty, the card keeps the estimate from each event's nearest hour and
// its light chips are not tappable.
struct CloudSeaHorizonLightPort {
  // One rating per event, in order, from the cloud profiles along each
  // event's azimuth; without profiles from the event's own cloud cover.
  // `force` bypasses the profile cache. Failures are thrown.
  std::function<QCoro::Task<std::vector<CloudSeaSunRating>>(std::vector<BodyRiseSetEvent> events, bool force,
                                                            double latitude, double longitude)>
      rateSunEventLight{};
  // Opens the horizon cloud sheet of a rating's detail over `context`.
  std::function<void(const QWidget* context, CloudSeaHorizonDetailHandle detail, QString hint, QString title)>
      showHorizonDetailSheet{};
};
inline common::Port<CloudSeaHorizonLightPort> cloudSeaHorizonLightPort{"planning/summits/CloudSeaHorizonLightPort",
                                                                       common::PortNeed::optional};

}  // namespace orvane::planning
