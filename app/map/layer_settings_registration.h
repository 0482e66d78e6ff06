#pragma once

namespace orvane::map {

// The layers' tie to the user's data: a settings import reads the layer
// switches and the weather map's choices again. Part of registerMapModule().
void registerLayerSettingsPorts();

}  // namespace orvane::map
