#pragma once

#include <QWidget>

#include "planning/exposure/painters/core/framing_scene_geometry.h"

namespace orvane::planning {

// The guide's phase row: the phase icon and label in the phase colour and,
// unless it is night, the Sun's compass point and altitude.
class PortraitLightPhaseCard : public QWidget {
 public:
  PortraitLightPhaseCard(LightCondition phase, double sunAltitude, double sunAzimuth, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
