#pragma once

#include <optional>

#include "common/settings/camera_sensor.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/exposure/framing/core/focal_length_sums.h"

namespace orvane::planning {

// The focal-length page's own inputs, kept under "focal.": the mode, the
// framing subject with its size and distance, and the composition margin.
// The orientation the user picks lives only as long as the page.
struct FocalLengthPageState {
  common::PrefixedPrefs prefs{"focal."};
  FocalLengthMode mode = FocalLengthMode::aov;
  int subjectIndex = 0;
  double subjectWidth = 0.5;      // metres
  double subjectHeight = 1.75;    // metres
  double subjectDistance = 20;    // metres
  double margin = 0.1;            // fraction of the frame per side
  std::optional<bool> portraitOverride;

  // Loads the store and applies the stored values that are acceptable:
  // positive width, height and distance, a margin of 0..0.4, a subject index
  // of 0..6 and a mode of 0 or 1; anything else keeps the default.
  void restore();

  void setMode(FocalLengthMode value);
  // Picks a subject and copies its size into the width and height; all three stored.
  void selectFramingSubject(int index);
  // Live values while a slider moves (not stored) and their commits (stored).
  void setSubjectWidthLive(double metres) { subjectWidth = metres; }
  void setSubjectHeightLive(double metres) { subjectHeight = metres; }
  void setSubjectDistanceLive(double metres) { subjectDistance = metres; }
  void commitSubjectWidth(double metres);
  void commitSubjectHeight(double metres);
  void commitSubjectDistance(double metres);
  // Sets and stores the margin.
  void setMargin(double value);
  void onOrientationSelected(bool portrait) { portraitOverride = portrait; }

  const FramingSubject& subject() const;
  FramingInputs framingInputs() const;
};

// The body the page computes with: the selected one, else a 36 × 24 mm full frame.
common::CameraSensor focalPageCameraBody();

}  // namespace orvane::planning
