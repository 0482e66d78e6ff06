#pragma once

namespace orvane::camera {

// Where an interval run stands.
enum class IntervalShootPhase { idle, waiting, firing, gap, finished };

}  // namespace orvane::camera
