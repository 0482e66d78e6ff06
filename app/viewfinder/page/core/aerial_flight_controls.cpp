#include "viewfinder/page/core/aerial_flight_controls.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

StickVector rotateQuarterTurns(StickVector v, int quarterTurns) {
  switch (((quarterTurns % 4) + 4) % 4) {
    case 1: return {-v.y, v.x};
    case 2: return {-v.x, -v.y};
    case 3: return {v.y, -v.x};
    default: return v;
  }
}

StickVector knobOffsetFor(double x, double y) {
  StickVector d{x - kStickPadCentre, y - kStickPadCentre};
  const double length = std::hypot(d.x, d.y);
  if (length > kStickKnobTravel) {
    // Unit direction first, so that a push straight out gives the travel exactly.
    d.x = d.x / length * kStickKnobTravel;
    d.y = d.y / length * kStickKnobTravel;
  }
  return d;
}

StickVector stickVector(StickVector knobOffset, int quarterTurns) {
  return rotateQuarterTurns({knobOffset.x / kStickKnobTravel, -knobOffset.y / kStickKnobTravel}, quarterTurns);
}

StickVector stickOutput(StickVector offset, int quarterTurns) {
  StickVector v{offset.x / kStickKnobTravel, -offset.y / kStickKnobTravel};
  if (std::abs(v.x) < kStickDeadZone) v.x = 0;
  if (std::abs(v.y) < kStickDeadZone) v.y = 0;
  return rotateQuarterTurns(v, quarterTurns);
}

AerialStickLabels rotatedStickLabels(const AerialStickLabels& labels, int quarterTurns) {
  const int turns = ((quarterTurns % 4) + 4) % 4;
  AerialStickLabels rotated;
  for (int side = 0; side < 4; ++side) rotated[static_cast<std::size_t>((side + turns) % 4)] = labels[side];
  return rotated;
}

FlightControls flightControlsFromSticks(StickVector left, AerialStickMode mode, StickVector right) {
  switch (mode) {
    case AerialStickMode::mode1: return {.forward = right.y, .right = right.x, .up = left.y, .yaw = left.x};
    case AerialStickMode::mode2: return {.forward = left.y, .right = right.x, .up = right.y, .yaw = left.x};
    case AerialStickMode::mode3: return {.forward = left.y, .right = left.x, .up = right.y, .yaw = right.x};
  }
  return {};
}

FlightGearSpeeds gearSpeedsFor(AerialFlightGear gear, const std::vector<FlightGearSpeeds>& presetTable, double factor) {
  const auto index = static_cast<std::size_t>(gear);
  const FlightGearSpeeds& base = presetTable.size() == 3 ? presetTable[index] : kDefaultFlightGearSpeeds[index];
  return {base.horizontalMs * factor, base.ascentMs * factor, base.descentMs * factor, base.yawDegPerSecond * factor};
}

int gearIndexAt(double x) {
  const double t = std::clamp((x - 16) / 62, 0.0, 1.0) * 2;
  return static_cast<int>(std::floor(t + 0.5));
}

}  // namespace orvane::viewfinder
