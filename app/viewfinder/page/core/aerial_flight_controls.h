#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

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

// The four flight controls, each -1..1.
struct FlightControls {
  double forward = 0;
  double right = 0;
  double up = 0;
  double yaw = 0;
  bool operator==(const FlightControls&) const = default;
};

// The controls of the two sticks in a stick mode:
// mode1: forward = right y, right = right x, up = left y, yaw = left x;
// mode2: forward = left y, right = right x, up = right y, yaw = left x;
// mode3: forward = left y, right = left x, up = right y, yaw = right x.
FlightControls flightControlsFromSticks(StickVector left, AerialStickMode mode, StickVector right);

// The speed limits of a gear.
struct FlightGearSpeeds {
  double horizontalMs = 0;     // metres per second
  double ascentMs = 0;         // metres per second
  double descentMs = 0;        // metres per second
  double yawDegPerSecond = 0;  // degrees per second
  bool operator==(const FlightGearSpeeds&) const = default;
};

// The speeds of cine, normal and sport when a drone gives none.
inline constexpr std::array<FlightGearSpeeds, 3> kDefaultFlightGearSpeeds{
    FlightGearSpeeds{5, 1, 1, 30}, FlightGearSpeeds{15, 6, 6, 75}, FlightGearSpeeds{21, 8, 6, 200}};

// The gear's speeds from the drone's table when it has exactly three entries
// (cine, normal, sport), else from the default table, all four times `factor`.
FlightGearSpeeds gearSpeedsFor(AerialFlightGear gear, const std::vector<FlightGearSpeeds>& presetTable, double factor);

// The gear under a horizontal position of the 94 × 40 gear switch:
// ((x − 16) / 62, within 0..1) × 2, halves rounded up: cine below 31.5,
// normal below 62.5, sport from there. The switch shows "C", "N" and "S".
inline constexpr double kGearSwitchWidth = 94;
inline constexpr double kGearSwitchHeight = 40;
int gearIndexAt(double x);

}  // namespace orvane::viewfinder
