#pragma once

#include <QWidget>

#include "base/date_time.h"
#include "weather/bodies/core/small_body_elements.h"

namespace orvane::weather {

// The compact view of the home's asteroid sky target: with showHeader the
// scatter-plot icon, the name and the class; then magnitude and distance,
// then Alt / Az ("—" while no place is known; a tap aims the camera when the
// home can) and elongation.
class AsteroidTargetSummary : public QWidget {
 public:
  AsteroidTargetSummary(const SmallBodyElements& asteroid, bool showHeader, const base::DateTime& instant,
                        QWidget* parent = nullptr);
};

}  // namespace orvane::weather
