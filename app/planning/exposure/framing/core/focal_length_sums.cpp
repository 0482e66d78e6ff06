/*
 * Works out angles of view for a lens and sensor, and the focal length that frames a subject at a
 * given distance. The framing sum fits the subject along both sensor edges, takes the shorter
 * focal length, and derives the covered field and the preview's proportions from it. Sizes,
 * distances and focal lengths must be positive, since they are used as divisors.
 */
#include "planning/exposure/framing/core/focal_length_sums.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvane::planning {
namespace {

// The diagonal of 36 × 24 mm, the square root of 1872.
constexpr double kFullFrameDiagonalMm = 43.266615305567875;

double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The focal length whose angle of view over `size` is `angle` (degrees).
double focalForAngle(double angleDegrees, double size) { return size / (2 * std::tan(radians(angleDegrees) / 2)); }

}  // namespace

const std::array<FramingSubject, kFramingSubjectCount>& framingSubjects() {
  // The order is part of the stored data: the page saves a subject by its index here.
  static const std::array<FramingSubject, kFramingSubjectCount> subjects{{
      {"Person", "person", 0.5, 1.75},
      {"Lion", "pets", 2.2, 1.2},
      {"Bird", "air", 0.22, 0.1},
      {"Airplane", "flight", 60, 15},
      {"Building", "apartment", 30, 50},
      {"Car", "directions_car", 4.5, 1.5},
      {"Custom", "crop_free", 2, 2},
  }};
  return subjects;
}

AngleOfViewSums angleOfViewSums(double w, double h, double f) {
  AngleOfViewSums sums;
  sums.horizontalDegrees = degrees(2 * std::atan(w / (2 * f)));
  sums.verticalDegrees = degrees(2 * std::atan(h / (2 * f)));
  sums.diagonalDegrees = degrees(2 * std::atan2(std::hypot(w, h), 2 * f));
  // Scaled by width, while the crop factor below uses diagonals. A 17.3 × 13 mm sensor gives a
  // factor of about 2.08 here but 2.0 there.
  sums.equivalent35mm = f * 36 / w;
  sums.cropFactor = kFullFrameDiagonalMm / std::hypot(w, h);
  return sums;
}

FramingSums framingSums(double w, double h, const FramingInputs& in) {
  FramingSums s;
  const double longSide = std::max(w, h);
  const double shortSide = std::min(w, h);
  // The comparison is strict, so a subject as wide as it is high is framed in landscape.
  s.portrait = in.portraitOverride.value_or(in.subjectHeight > in.subjectWidth);
  s.alongLong = s.portrait ? in.subjectHeight : in.subjectWidth;
  s.alongShort = s.portrait ? in.subjectWidth : in.subjectHeight;
  const double d = in.distance;
  // The angle cancels out to edge × distance / extent: 36 mm × 20 m / 1.75 m gives about 411 mm.
  s.focalLong = focalForAngle(degrees(2 * std::atan(s.alongLong / (2 * d))), longSide);
  s.focalShort = focalForAngle(degrees(2 * std::atan(s.alongShort / (2 * d))), shortSide);
  // The shorter focal length keeps both extents in the frame. With 411 mm, 960 mm and a margin of
  // 0.1 the result is about 329 mm. The margin must stay below 0.5, or the result is no longer
  // positive.
  s.recommended = std::min(s.focalLong, s.focalShort) * (1 - 2 * in.margin);
  s.equivalent35mm = s.recommended * 36 / w;
  s.fieldLong = longSide * d / s.recommended;
  s.fieldShort = shortSide * d / s.recommended;
  s.frameAspect = s.portrait ? shortSide / longSide : longSide / shortSide;
  const double partLong = std::clamp(s.alongLong / s.fieldLong, 0.0, 1.0);
  const double partShort = std::clamp(s.alongShort / s.fieldShort, 0.0, 1.0);
  s.fillWidth = s.portrait ? partShort : partLong;
  s.fillHeight = s.portrait ? partLong : partShort;
  s.subjectAspect = in.subjectWidth / in.subjectHeight;
  return s;
}

std::string formatFramingLength(double metres) {
  char text[48];
  if (metres >= 1000) {
    std::snprintf(text, sizeof text, "%.1f km", metres / 1000);
  } else {
    std::snprintf(text, sizeof text, "%.1f m", metres);
  }
  return text;
}

// Rounding matters because 0.29 * 100 falls just below 29 in binary, and a plain cast would give
// 28.
int compositionMarginPercent(double margin) { return static_cast<int>(std::lround(margin * 100)); }

}  // namespace orvane::planning
