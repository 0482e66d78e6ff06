#pragma once

#include <array>
#include <optional>
#include <string>

namespace orvane::planning {

// The two questions of the focal-length page, in the order of its picker.
enum class FocalLengthMode { aov, framing };

// A subject the framing mode knows by size, metres.
struct FramingSubject {
  const char* name;  // shown as is
  const char* icon;  // Material icon name
  double width;
  double height;
};

inline constexpr int kFramingSubjectCount = 7;

// The subjects in their stored order: person, lion, bird, airplane, building,
// car, custom.
const std::array<FramingSubject, kFramingSubjectCount>& framingSubjects();

// What a lens of focal length f (mm) sees on a sensor of w × h mm: angles in
// degrees, the 35 mm equivalent (mm) and the crop factor.
struct AngleOfViewSums {
  double horizontalDegrees = 0;
  double verticalDegrees = 0;
  double diagonalDegrees = 0;
  double equivalent35mm = 0;
  double cropFactor = 0;
};
AngleOfViewSums angleOfViewSums(double sensorWidthMm, double sensorHeightMm, double focalLengthMm);

// The framing mode's inputs: the subject's size and distance in metres, the
// margin per side as a fraction of the frame, and the orientation the user
// picked (none: automatic).
struct FramingInputs {
  double subjectWidth = 0.5;
  double subjectHeight = 1.75;
  double distance = 20;
  double margin = 0.1;
  std::optional<bool> portraitOverride;
};

// The framing results. The long and short edges are the sensor's; `a` and `b`
// the subject's extents along them (metres); focal lengths in mm; the field
// covered at the distance in metres; the preview's numbers last.
struct FramingSums {
  bool portrait = false;
  double alongLong = 0;   // a
  double alongShort = 0;  // b
  double focalLong = 0;   // fL, no margin
  double focalShort = 0;  // fS, no margin
  double recommended = 0;
  double equivalent35mm = 0;
  double fieldLong = 0;
  double fieldShort = 0;
  double frameAspect = 0;  // frame width over height as held
  double fillWidth = 0;    // part of the frame's width the subject fills, 0..1
  double fillHeight = 0;
  double subjectAspect = 0;
};
FramingSums framingSums(double sensorWidthMm, double sensorHeightMm, const FramingInputs& inputs);

// A length for the framing results: from 1000 m in km with one decimal
// ("1.5 km"), else metres with one decimal ("2.2 m").
std::string formatFramingLength(double metres);

// The composition margin in whole percent, rounded half away from zero.
int compositionMarginPercent(double margin);

}  // namespace orvane::planning
