#pragma once

#include <string>
#include <vector>

#include "common/settings/prefixed_prefs.h"
#include "planning/exposure/core/focus_stack_plan.h"

namespace orvane::planning {

// The focus-stacking page's own inputs: the nearest and farthest points that
// must be sharp, kept under "fstack.". The aperture, the lens and the camera
// body are the shared ones of the other photo tools.
class FocusStackPageState {
 public:
  FocusStackPageState();

  common::PrefixedPrefs& prefs() { return prefs_; }
  const std::string& nearField() const { return nearField_; }
  const std::string& farField() const { return farField_; }
  // Metres; a far distance of 0 means "to infinity".
  double nearDistance() const { return nearDistance_; }
  double farDistance() const { return farDistance_; }

  // Loads the preferences and applies the stored "near" and "far"; then
  // writes both fields' texts in the display unit.
  void restore();

  // A typed near text: a number above 0 (display unit) becomes the near
  // distance and is stored; anything else changes only the text.
  void onNearFieldChanged(const std::string& text);
  // A typed far text: a number above 0 becomes the far distance, anything
  // else (an empty field) plans to infinity; stored either way.
  void onFarFieldChanged(const std::string& text);
  // The diagram's near handle was dragged to `metres`.
  void onNearFromDiagram(double metres);
  // The diagram's far handle was dragged to `metres` (infinite allowed).
  void onFarFromDiagram(double metres);

  // The far distance as the plan takes it: infinity for 0.
  double farDistanceOrInfinity() const;
  // The plan for the shared aperture, lens and camera body.
  std::vector<StackFrame> plan() const;

 private:
  common::PrefixedPrefs prefs_{"fstack."};
  std::string nearField_;
  std::string farField_;
  double nearDistance_ = 0.3;
  double farDistance_ = 0.5;
};

// A length typed in the display unit, in metres (feet in the US unit system).
double displayLengthToMetres(double value);

}  // namespace orvane::planning
