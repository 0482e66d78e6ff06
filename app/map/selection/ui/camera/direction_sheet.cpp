/*
 * Binds the aim dial to the shared camera direction both ways: the dial's callbacks write the
 * direction, and a listener brings changes made elsewhere back to the dial.
 */
#include "map/selection/ui/camera/direction_sheet.h"

#include <QVBoxLayout>

#include "map/pins/camera_pin_setters.h"
#include "map/pins/ui/aim_direction_dial.h"
#include "map/state/home_map_camera_state.h"

namespace orvane::map {

DirectionSheet::DirectionSheet(QWidget* parent) : QWidget(parent) {
  auto& direction = map::homeMapCameraState().cameraDirectionDeg;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  dial_ = new AimDirectionDial(
      direction.value(), [](double value) { map::homeMapCameraState().cameraDirectionDeg.setValue(value); },
      [](double value) { setCameraDirectionDeg(value); }, this);
  column->addWidget(dial_);
  // This also hears the values the dial itself publishes during a gesture, as both use the same
  // notifier.
  directionListener_ = direction.addListener([this] {
    dial_->setExternalValue(map::homeMapCameraState().cameraDirectionDeg.value());
  });
  setMinimumWidth(300);
}

}  // namespace orvane::map
