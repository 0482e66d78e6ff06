#pragma once

namespace orvane::planning {

// How the photographer moves in a photo guide, in this order.
enum class CameraMove {
  position,  // walks from the start bearing to the end bearing
  orbit,     // circles the person
  follow,    // keeps the end bearing and moves with the person
};

}  // namespace orvane::planning
