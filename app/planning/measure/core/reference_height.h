#pragma once

#include <optional>
#include <string>

#include "planning/measure/core/measure_line.h"
#include "planning/measure/core/measured_value.h"

namespace orvane::planning {

// A photo's size in pixels.
struct PhotoPixelSize {
  int width = 0;
  int height = 0;
};

// What measuring by proportion to a reference needs besides the lines.
struct ReferenceScale {
  std::optional<PhotoPixelSize> imageSize;  // none until the photo is decoded
  double referenceHeight = 1.75;            // real length of the reference line, m
  std::optional<double> vanishingPoint;     // row where upright lines meet, image fraction
};

// Length of a line in photo pixels.
double linePixelLength(const MeasureLine& line, PhotoPixelSize size);

// The line of known length; none without one.
const MeasureLine* referenceLine(const MeasureLineSet& set);

// The reference line's pixel length when the image size is known and the
// line is not a point.
std::optional<double> referencePixelLength(const MeasureLineSet& set, const ReferenceScale& scale);

// Steeper than about 70° in image fractions, whatever the aspect ratio.
bool isNearVertical(const MeasureLine& line);

// How much longer an upright segment l1..l2 is than the upright reference
// r1..r2 when upright lines converge at row v (any units of rows): equal
// steps of 1 / (row − v) are equal lengths. None when a row sits on v or the
// reference has no extent.
std::optional<double> perspectiveRatio(double r1, double r2, double v, double l1, double l2);

// The real length of a line in metres, with the vanishing-point correction
// for upright lines when it is known; none without image size or a usable
// reference.
std::optional<double> lineHeight(const MeasureLineSet& set, const ReferenceScale& scale, const MeasureLine& line);

// The length with the range that 0.5 % of the image (upright, with a
// vanishing point) or 1 % of its longer side (proportion) of line placement
// allows at each end of the line and of the reference.
MeasuredValue lineHeightRange(const MeasureLineSet& set, const ReferenceScale& scale, const MeasureLine& line,
                              double value, double referencePixels);

// True when the reference is shorter than 5 % of the image height.
bool referenceTooSmall(const MeasureLineSet& set, const ReferenceScale& scale);

struct ReferenceVerdict {
  MeasureQuality quality = MeasureQuality::good;
  std::optional<std::string> noteKey;
};
ReferenceVerdict referenceVerdict(const MeasureLineSet& set, const ReferenceScale& scale);

}  // namespace orvane::planning
