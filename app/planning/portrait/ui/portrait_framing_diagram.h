#pragma once

#include <QWidget>

#include "planning/exposure/painters/core/framing_scene_geometry.h"
#include "planning/exposure/painters/framing_simulation_painter.h"
#include "planning/portrait/core/portrait_scene.h"
#include "planning/portrait/ui/portrait_loop.h"

namespace orvane::planning {

// What the camera sees during a portrait scene's move, in the scene's light,
// on a 3.2 s loop.
class PortraitFramingDiagram : public QWidget {
 public:
  // The painter takes the light phase; the altitude itself it does not need.
  PortraitFramingDiagram(const PortraitScene& scene, LightCondition phase, QWidget* parent = nullptr);

  double progress() const { return loop_.progress(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FramingSimulationPainter painterFor(double progress) const;
  void onFrame();

  const PortraitScene& scene_;
  LightCondition phase_;
  FramingSimulationPainter painted_;
  bool paintedOnce_ = false;
  PortraitLoop loop_;
};

}  // namespace orvane::planning
