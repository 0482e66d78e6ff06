#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// The input side of the simulated drone flight: two on-screen sticks, the
// speed gears and their default speed limits.

// A stick's output, each component -1..1; x to the right, y upwards.
struct StickVector {
  double x = 0;
  double y = 0;
  bool operator==(const StickVector&) const = default;
};

// The stick's pad is 168 × 168 with its centre at (84, 84); the knob travels
// at most 55.45 from it, and an axis below 6 % of that reads 0.
inline constexpr double kStickPadSize = 168;
inline constexpr double kStickPadCentre = 84;
inline constexpr double kStickKnobTravel = 55.45;
inline constexpr double kStickDeadZone = 0.06;

// (x, y) turned `quarterTurns` quarter turns (modulo 4, negative too): 1 gives
// (-y, x), 2 (-x, -y), 3 (y, -x).
StickVector rotateQuarterTurns(StickVector vector, int quarterTurns);

// Where the knob sits for a pointer at (x, y) on the pad (pixels, y down):
// the offset from the centre, cut to the knob's travel.
StickVector knobOffsetFor(double x, double y);

// The output of a knob at `offset` (pixels from the centre, y down): the
// offset over the travel with y turned upwards, each axis inside the dead
// zone set to 0, then rotated by the layout's quarter turns.
StickVector stickOutput(StickVector offset, int quarterTurns);

// The vector a stick shows its speed text for (no dead zone): the knob
// offset over the travel, y up, rotated.
StickVector stickVector(StickVector knobOffset, int quarterTurns);

// A stick label: a word or an arrow, at the top, right, bottom and left.
enum class AerialStickMarkKind { word, arrow };
struct AerialStickLabel {
  AerialStickMarkKind kind = AerialStickMarkKind::word;
  std::string text{};
  bool operator==(const AerialStickLabel&) const = default;
};
// Top, right, bottom, left.
using AerialStickLabels = std::array<AerialStickLabel, 4>;

// The labels moved `quarterTurns` quarter turns clockwise: the top one to
// the right, the right one to the bottom, once per turn.
AerialStickLabels rotatedStickLabels(const AerialStickLabels& labels, int quarterTurns);

// The four flight controls, each -1..1: forward, strafe (right positive),
// climb (up positive) and yaw (clockwise positive).
struct StickAxes {
  double forward = 0;
  double right = 0;
  double up = 0;
  double yaw = 0;
  bool operator==(const StickAxes&) const = default;
};

// The controls of the two sticks in a stick mode, as on a remote controller:
// mode2: forward = right y, right = right x, up = left y, yaw = left x;
// mode1: forward = left y, right = right x, up = right y, yaw = left x;
// mode3: forward = left y, right = left x, up = right y, yaw = right x.
StickAxes stickAxes(StickVector left, AerialStickMode mode, StickVector right);

// The speed limits of a gear.
struct FlightSpeeds {
  double horizontalMs = 0;     // metres per second
  double ascentMs = 0;         // metres per second
  double descentMs = 0;        // metres per second
  double yawDegPerSecond = 0;  // degrees per second
  bool operator==(const FlightSpeeds&) const = default;
};

// The speeds of cine, normal and sport when a drone gives none.
inline constexpr std::array<FlightSpeeds, 3> kDefaultFlightSpeeds{FlightSpeeds{5, 1, 1, 30}, FlightSpeeds{15, 6, 6, 75},
                                                                  FlightSpeeds{21, 8, 6, 200}};

// The gear's speeds from the drone's table when it has exactly three entries
// (cine, normal, sport), else from the default table, all four times `factor`.
FlightSpeeds flightSpeedsFor(AerialFlightGear gear, const std::vector<FlightSpeeds>& presetTable, double factor);

// The gear under a horizontal position of the 94 × 40 gear switch:
// ((x − 16) / 62, within 0..1) × 2, halves rounded up: cine below 31.5,
// normal below 62.5, sport from there. The switch shows "C", "N" and "S".
inline constexpr double kGearSwitchWidth = 94;
inline constexpr double kGearSwitchHeight = 40;
int gearIndexAt(double x);

// Expo softens a stick around its centre: (1 − e) v + e v³, with v clamped to
// -1..1 and the expo e to 0..1.
double applyStickExpo(double value, double expo);

// The expo of each stick axis: forward and strafe use the horizontal one,
// climb the vertical one.
struct AerialExpo {
  double horizontal = 0.4;
  double vertical = 0.4;
  double yaw = 0.75;
};

// The seconds one flight tick moves: the ticker's elapsed time since the
// last tick, within 0..0.05 so that a stalled frame does not jump.
inline constexpr double kMaxFlightTickSeconds = 0.05;
double flightTickSeconds(double elapsedSeconds, double lastElapsedSeconds);

// Heights the drone flies at (metres above the ground under it).
inline constexpr double kMinAerialHeightM = 1;
inline constexpr double kMaxAerialHeightM = 12000;

// What one tick does to the drone.
struct FlightStep {
  double headingDeg = 0;  // 0..360
  double heightM = 0;     // 1..12000
  double climbM = 0;      // the height change asked for, before the clamp
  double forwardM = 0;    // along the new heading; negative: backwards
  double strafeM = 0;     // to the right of it; negative: to the left
  bool operator==(const FlightStep&) const = default;
};
// One tick of `dtSeconds` with the sticks' controls: none when no time passed
// or every control is 0. The heading turns by expo(yaw) × yaw rate × dt; the
// height changes by expo(climb) × (ascent speed upwards, else descent speed)
// × dt, within 1..12000; forward and strafe are expo(input) × horizontal
// speed × dt.
std::optional<FlightStep> flightStep(const StickAxes& controls, const AerialExpo& expo, const FlightSpeeds& speeds,
                                     double headingDeg, double heightM, double dtSeconds);

// Where a move of `forwardM` along `headingDeg` and then `strafeM` to its
// right (both metres, negative the other way) from `start` ends; none when
// both are 0 or the end is no valid latitude and longitude.
std::optional<common::GeoPoint> flownPoint(const common::GeoPoint& start, double forwardM, double headingDeg,
                                           double strafeM);

// The eye's offset from the scene's origin for the drone at `pin`, in metres
// east and north: d sin b and d cos b of the geodesic from the origin.
struct EyeOffset {
  double eastM = 0;
  double northM = 0;
};
EyeOffset eyeOffsetFor(const common::GeoPoint& sceneOrigin, const common::GeoPoint& pin);

// A flight is committed on the way once it has flown 600 m since the last
// commit, so that the scene is rebuilt around the drone while it flies on.
inline constexpr double kFlightCommitDistanceM = 600;
bool flightCommitDue(double flownDistanceM);
// The distance a move of `forwardM` and `strafeM` adds: sqrt(f² + s²).
double movedDistance(double forwardM, double strafeM);

// The speed text of one deflected stick: its turn rate when turning is its
// largest part, else its climb or descent speed when that is larger than
// the horizontal part, else its horizontal speed.
enum class StickReadoutKind { yawDegPerSecond, speedKmh };
struct StickReadout {
  StickReadoutKind kind = StickReadoutKind::speedKmh;
  double value = 0;  // a whole number of degrees per second, or km/h
  bool operator==(const StickReadout&) const = default;
};
// The readout of the left or right stick alone (the other at rest).
StickReadout stickReadout(StickVector stick, bool leftStick, AerialStickMode mode, const AerialExpo& expo,
                          const FlightSpeeds& speeds);

// The padding of a stick in the overlay: 6 on every side, and on the outer
// side (left of the left stick, right of the right one) m + 6, where the side
// margin m = (width − 336 − 80) / 2, at most 76, and 0 when not positive.
struct StickPadding {
  double left = 6;
  double top = 6;
  double right = 6;
  double bottom = 6;
  bool operator==(const StickPadding&) const = default;
};
double stickSideMargin(double overlayWidth);
StickPadding stickPadding(double overlayWidth, bool leftStick);

// Which stick carries climb (its top and bottom say "Up" and "Down"; the
// other's say "Fwd" and "Back"): the left one in mode2, else the right one.
bool leftStickClimbs(AerialStickMode mode);

// The end of a flight: it comes 260 ms after both sticks went back to the
// centre, unless one leaves it again first. Times in ms on the page's clock.
inline constexpr double kFlightReleaseMs = 260;
class FlightRelease {
 public:
  // The sticks reported at `nowMs`: any off centre cancels a pending end;
  // both at the centre (re)start the wait.
  void sticksChanged(bool active, double nowMs);
  // True once, at the first call at or after the end's time.
  bool due(double nowMs);
  std::optional<double> endsAt() const { return endsAt_; }

 private:
  std::optional<double> endsAt_;
};

// The gear toast: the gear just chosen shows for 1400 ms after the last
// change, fading in over 90 ms and out over 260 ms. Times in ms.
inline constexpr double kGearToastMs = 1400;
inline constexpr double kGearToastFadeInMs = 90;
inline constexpr double kGearToastFadeOutMs = 260;
class GearToast {
 public:
  void show(AerialFlightGear gear, double nowMs);
  // The gear shown at `nowMs`; none once its time is over.
  std::optional<AerialFlightGear> gear(double nowMs) const;
  // 0..1, linear.
  double opacity(double nowMs) const;

 private:
  std::optional<AerialFlightGear> gear_;
  double visibleSince_ = 0;
  double hidesAt_ = 0;
};

}  // namespace orvane::viewfinder
