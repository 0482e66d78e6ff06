#pragma once

namespace orvane::map {

// The pins' markers follow the selected pin and the camera's ground delta its
// pins and elevations; opening a plan places the pins and sets the camera
// through them (user_data::planPinsPort).
void registerPins();

}  // namespace orvane::map
