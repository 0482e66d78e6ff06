/*
 * Turns pointer positions on two stick pads into drone motion and the texts and fades drawn with
 * it. A pointer becomes a knob offset, then a stick vector, then four axes chosen by the stick
 * mode, which flightStep scales by expo, gear speeds and tick time; flownPoint then applies the
 * horizontal part to a geographic point. The free functions keep no state, so the caller carries
 * heading, height and flown distance from tick to tick. FlightRelease and GearToast hold only
 * times and work when all their calls use one millisecond clock.
 */
#include "viewfinder/page/core/aerial_flight_controls.h"

#include <algorithm>
#include <cmath>

#include "common/geo/geodesy.h"
#include "base/angle_math.h"

namespace orvane::viewfinder {

StickVector rotateQuarterTurns(StickVector v, int quarterTurns) {
  // In C++ % keeps the sign of the dividend, so adding 4 and taking it again brings negative turns
  // into 0..3: -1 gives 3.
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
  // A pointer at the centre has length 0 and never reaches the divisions below.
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
  // Each axis is tested alone and before the rotation, on the pad's own axes. An offset of 3 px is
  // 3 / 55.45 = 0.054 and reads 0, while 4 px gives 0.072 and passes unscaled.
  if (std::abs(v.x) < kStickDeadZone) v.x = 0;
  if (std::abs(v.y) < kStickDeadZone) v.y = 0;
  return rotateQuarterTurns(v, quarterTurns);
}

AerialStickLabels rotatedStickLabels(const AerialStickLabels& labels, int quarterTurns) {
  const int turns = ((quarterTurns % 4) + 4) % 4;
  AerialStickLabels rotated;
  // With one turn the left label, index 3, wraps to (3 + 1) % 4 = 0, the top.
  for (int side = 0; side < 4; ++side) rotated[static_cast<std::size_t>((side + turns) % 4)] = labels[side];
  return rotated;
}

StickAxes stickAxes(StickVector left, AerialStickMode mode, StickVector right) {
  switch (mode) {
    case AerialStickMode::mode2: return {.forward = right.y, .right = right.x, .up = left.y, .yaw = left.x};
    case AerialStickMode::mode1: return {.forward = left.y, .right = right.x, .up = right.y, .yaw = left.x};
    case AerialStickMode::mode3: return {.forward = left.y, .right = left.x, .up = right.y, .yaw = right.x};
  }
  // A mode without a case above leaves every axis at 0, which flightStep takes as no input.
  return {};
}

FlightSpeeds flightSpeedsFor(AerialFlightGear gear, const std::vector<FlightSpeeds>& presetTable, double factor) {
  const auto index = static_cast<std::size_t>(gear);
  // A table of another size is ignored as a whole, so the index never reaches into a shorter list.
  const FlightSpeeds& base = presetTable.size() == 3 ? presetTable[index] : kDefaultFlightSpeeds[index];
  return {base.horizontalMs * factor, base.ascentMs * factor, base.descentMs * factor, base.yawDegPerSecond * factor};
}

int gearIndexAt(double x) {
  // The clamp keeps the result in 0..2 for pointers beyond the switch. At x = 31.5, t is 15.5 / 62
  // × 2 = 0.5, and floor(0.5 + 0.5) gives 1.
  const double t = std::clamp((x - 16) / 62, 0.0, 1.0) * 2;
  return static_cast<int>(std::floor(t + 0.5));
}

double applyStickExpo(double value, double expo) {
  const double v = std::clamp(value, -1.0, 1.0);
  const double e = std::clamp(expo, 0.0, 1.0);
  // The weights add up to 1, so full deflection still gives the full speed, and odd powers keep
  // the sign. With e = 0.4, an input of 0.5 gives 0.3 + 0.05 = 0.35.
  return (1 - e) * v + e * v * v * v;
}

double flightTickSeconds(double elapsedSeconds, double lastElapsedSeconds) {
  // A clock that stands still or runs backwards gives 0, for which flightStep returns none.
  return std::clamp(elapsedSeconds - lastElapsedSeconds, 0.0, kMaxFlightTickSeconds);
}

std::optional<FlightStep> flightStep(const StickAxes& controls, const AerialExpo& expo, const FlightSpeeds& speeds,
                                     double headingDeg, double heightM, double dtSeconds) {
  // Comparing with exact zeros works because stickOutput sets axes in the dead zone to 0; a
  // negative zero from its sign flip compares equal too.
  if (dtSeconds <= 0 || controls == StickAxes{}) return std::nullopt;
  FlightStep step;
  step.headingDeg =
      base::normalizeDegrees(headingDeg + applyStickExpo(controls.yaw, expo.yaw) * speeds.yawDegPerSecond * dtSeconds);
  const double climbRate = controls.up >= 0 ? speeds.ascentMs : speeds.descentMs;
  // The climb stays unclamped while the height does not: 0.3 m asked for at 11999.9 m gives climbM
  // 0.3 and heightM 12000.
  step.climbM = applyStickExpo(controls.up, expo.vertical) * climbRate * dtSeconds;
  step.heightM = std::clamp(heightM + step.climbM, kMinAerialHeightM, kMaxAerialHeightM);
  step.forwardM = applyStickExpo(controls.forward, expo.horizontal) * speeds.horizontalMs * dtSeconds;
  step.strafeM = applyStickExpo(controls.right, expo.horizontal) * speeds.horizontalMs * dtSeconds;
  return step;
}

std::optional<common::GeoPoint> flownPoint(const common::GeoPoint& start, double forwardM, double headingDeg,
                                           double strafeM) {
  if (forwardM == 0 && strafeM == 0) return std::nullopt;
  common::GeoPoint point = start;
  // Moves under a millimetre are left out, as the geodesic of a few
  // micrometres only adds rounding noise.
  if (std::abs(forwardM) > 0.001) {
    // The distance is passed as a positive length, so going backwards means the opposite bearing:
    // -2 m at heading 30 is 2 m along 210.
    point = common::destinationPoint(point, std::abs(forwardM), forwardM > 0 ? headingDeg : headingDeg + 180);
  }
  // The sideways leg starts where the forward leg ended, not at the start point.
  if (std::abs(strafeM) > 0.001) {
    point = common::destinationPoint(point, std::abs(strafeM), strafeM > 0 ? headingDeg + 90 : headingDeg - 90);
  }
  // The finite tests are needed beside the range tests, since a NaN compares false with any limit
  // and would pass them.
  if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude) || std::abs(point.latitude) > 90 ||
      std::abs(point.longitude) > 180) {
    return std::nullopt;
  }
  return point;
}

EyeOffset eyeOffsetFor(const common::GeoPoint& sceneOrigin, const common::GeoPoint& pin) {
  const common::VincentyResult geodesic = common::vincentyInverse(sceneOrigin, pin);
  // The bearing runs clockwise from north, so the sine gives east: 100 m at 90 degrees is 100 east
  // and about 0 north.
  const double b = base::toRadians(geodesic.bearingDegrees);
  return {geodesic.distanceMetres * std::sin(b), geodesic.distanceMetres * std::cos(b)};
}

bool flightCommitDue(double flownDistanceM) { return flownDistanceM >= kFlightCommitDistanceM; }

double movedDistance(double forwardM, double strafeM) { return std::hypot(forwardM, strafeM); }

StickReadout stickReadout(StickVector stick, bool leftStick, AerialStickMode mode, const AerialExpo& expo,
                          const FlightSpeeds& speeds) {
  const StickAxes c = leftStick ? stickAxes(stick, mode, {}) : stickAxes({}, mode, stick);
  const double h = std::max(std::abs(c.forward), std::abs(c.right));
  const double v = std::abs(c.up);
  const double y = std::abs(c.yaw);
  // Both comparisons are strict, so a tie between turning and another part shows a speed in km/h.
  if (y > h && y > v) {
    return {StickReadoutKind::yawDegPerSecond, std::round(applyStickExpo(y, expo.yaw) * speeds.yawDegPerSecond)};
  }
  constexpr double kKmhPerMs = 3.6;
  if (v > h) {
    const double rate = c.up >= 0 ? speeds.ascentMs : speeds.descentMs;
    return {StickReadoutKind::speedKmh, std::abs(applyStickExpo(c.up, expo.vertical)) * rate * kKmhPerMs};
  }
  return {StickReadoutKind::speedKmh, applyStickExpo(h, expo.horizontal) * speeds.horizontalMs * kKmhPerMs};
}

double stickSideMargin(double overlayWidth) {
  // Two 168 px sticks and 40 px on each side of them.
  const double m = (overlayWidth - 336 - 40 - 40) / 2;
  // A width of 500 gives 84 / 2 = 42; the cap of 76 is reached at 568, and 416 or less gives 0.
  return m > 0 ? std::min(76.0, m) : 0;
}

StickPadding stickPadding(double overlayWidth, bool leftStick) {
  StickPadding padding;
  const double m = stickSideMargin(overlayWidth);
  if (m > 0) (leftStick ? padding.left : padding.right) = m + 6;
  return padding;
}

bool leftStickClimbs(AerialStickMode mode) { return mode == AerialStickMode::mode2; }

void FlightRelease::sticksChanged(bool active, double nowMs) {
  if (active) {
    endsAt_.reset();
  } else {
    // Each further report of centred sticks moves the end later, so callers that repeat it put off
    // the release.
    endsAt_ = nowMs + kFlightReleaseMs;
  }
}

bool FlightRelease::due(double nowMs) {
  if (!endsAt_ || nowMs < *endsAt_) return false;
  // Clearing the time makes later calls return false until the sticks are reported centred again.
  endsAt_.reset();
  return true;
}

void GearToast::show(AerialFlightGear gear, double nowMs) {
  // A change while the toast shows keeps it up; only a hidden one fades in.
  if (!this->gear(nowMs)) visibleSince_ = nowMs;
  // Stored after the test above, which has to see the old gear and its end time to know whether
  // the toast is still up.
  gear_ = gear;
  hidesAt_ = nowMs + kGearToastMs;
}

std::optional<AerialFlightGear> GearToast::gear(double nowMs) const {
  if (!gear_ || nowMs >= hidesAt_) return std::nullopt;
  return gear_;
}

double GearToast::opacity(double nowMs) const {
  // The gear is kept after its time is over, because the fade-out starts just when gear() begins
  // to return none. Shown at 0, the toast has opacity 0.5 at 45 ms and again at 1530 ms, 1 - 130 /
  // 260.
  if (!gear_) return 0;
  if (nowMs < hidesAt_) return std::clamp((nowMs - visibleSince_) / kGearToastFadeInMs, 0.0, 1.0);
  return std::clamp(1 - (nowMs - hidesAt_) / kGearToastFadeOutMs, 0.0, 1.0);
}

}  // namespace orvane::viewfinder
