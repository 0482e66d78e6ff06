#pragma once

namespace orvane::map {

// The layers' ties to the user's data: a settings import reads the layer
// switches and the weather map's choices again, and a plan that opens closes
// the map's popup. Part of registerMapModule().
void registerLayerSettingsPorts();

}  // namespace orvane::map
