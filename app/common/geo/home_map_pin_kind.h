#pragma once

namespace orvane::common::inline geo {

// The two pins of the home map: where the photographer stands and what is
// photographed. Scene sorts after camera.
enum class HomeMapPinKind { camera, scene };

}  // namespace orvane::common::geo
