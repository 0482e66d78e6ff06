#pragma once

namespace orvane::user_data {

// The camera pin's ground falls back on the 3D tiles, and the camera height
// editors offer the ground surfaces picker while the 3D tiles are available.
// Part of registerUserDataModule().
void registerThreeDTiles();

}  // namespace orvane::user_data
