#pragma once

#include <QWidget>

#include "planning/exposure/painters/core/framing_scene_geometry.h"
#include "planning/portrait/core/portrait_scene.h"

namespace orvane::planning {

class PortraitBirdsEyeDiagram;
class PortraitFramingDiagram;

// One page of the guide: the scene's title and tags, the bird's-eye and
// framing diagrams side by side, the description and the tip.
class PortraitScenePage : public QWidget {
 public:
  PortraitScenePage(const PortraitScene& scene, double sunAzimuth, double sunAltitude, LightCondition phase,
                    QWidget* parent = nullptr);

  PortraitBirdsEyeDiagram* birdsEye() const { return birdsEye_; }
  PortraitFramingDiagram* framing() const { return framing_; }

 private:
  PortraitBirdsEyeDiagram* birdsEye_ = nullptr;
  PortraitFramingDiagram* framing_ = nullptr;
};

}  // namespace orvane::planning
