/*
 * Turns lines drawn on a photo into metres by comparing them with one line of known length.
 * lineHeight first tries uprightHeight, which corrects for perspective, and falls back to a plain
 * ratio of pixel lengths. lineHeightRange makes the same choice with the line ends shifted, around
 * a value its caller has already worked out. Nothing is stored between calls, so each result
 * depends on the arguments alone.
 */
#include "planning/measure/core/reference_height.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {
namespace {

// Rows closer than this to the vanishing point would make 1 / (y - v) blow up.
constexpr double kMinimumRowDistance = 1e-9;
constexpr double kMinimumReferenceExtent = 1e-12;
// Placement slack at each end of an upright line, in image fractions.
constexpr double kUprightSlack = 0.005;

// The line with its ends moved `delta` along y away from each other.
MeasureLine movedApart(MeasureLine line, double delta) {
  // A negative delta brings the ends together: rows 0.2 and 0.8 with -0.005 become 0.205 and
  // 0.795. x stays as it is, so a shortened line leans more and may stop counting as near
  // vertical.
  if (line.start.y < line.end.y) {
    line.start.y -= delta;
    line.end.y += delta;
  } else {
    line.start.y += delta;
    line.end.y -= delta;
  }
  return line;
}

std::optional<double> uprightHeight(const ReferenceScale& scale, const MeasureLine& reference, const MeasureLine& line) {
  // The correction holds for upright lines only, so the reference must pass the test as well as
  // the line.
  if (!scale.vanishingPoint || !isNearVertical(line) || !isNearVertical(reference)) return std::nullopt;
  const std::optional<double> ratio =
      perspectiveRatio(reference.start.y, reference.end.y, *scale.vanishingPoint, line.start.y, line.end.y);
  if (!ratio) return std::nullopt;
  return scale.referenceHeight * *ratio;
}

}  // namespace

double linePixelLength(const MeasureLine& line, PhotoPixelSize size) {
  // Each axis is scaled before the length is taken, because a fraction of the width and one of the
  // height differ in pixels: on 4000 x 3000, 0.1 each way is 400 and 300 px, so 500 px.
  return std::hypot((line.end.x - line.start.x) * size.width, (line.end.y - line.start.y) * size.height);
}

const MeasureLine* referenceLine(const MeasureLineSet& set) {
  // The first match wins if several lines have the role. The result points into the set and must
  // not outlive it.
  const auto it = std::find_if(set.lines.begin(), set.lines.end(),
                               [](const MeasureLine& l) { return l.role == MeasureLineRole::reference; });
  return it == set.lines.end() ? nullptr : &*it;
}

std::optional<double> referencePixelLength(const MeasureLineSet& set, const ReferenceScale& scale) {
  const MeasureLine* reference = referenceLine(set);
  if (!scale.imageSize || !reference) return std::nullopt;
  const double length = linePixelLength(*reference, *scale.imageSize);
  // Written as a negation so that NaN fails along with zero; lineHeight divides by this length.
  if (!(length > 0)) return std::nullopt;
  return length;
}

bool isNearVertical(const MeasureLine& line) {
  const double dx = std::abs(line.end.x - line.start.x);
  const double dy = std::abs(line.end.y - line.start.y);
  return dy > 0 && dx <= 0.36 * dy;
}

std::optional<double> perspectiveRatio(double r1, double r2, double v, double l1, double l2) {
  for (const double y : {l1, l2, r1, r2}) {
    if (std::abs(y - v) < kMinimumRowDistance) return std::nullopt;
  }
  // With v = -1, reference rows 0 and 1 span 1 - 1/2 = 0.5, and line rows 0 and 0.5 span 1 - 2/3 =
  // 0.333. The ratio is 0.667, where plain row lengths would give 0.5. The absolute values make
  // the order of the ends irrelevant.
  const double reference = std::abs(1 / (r1 - v) - 1 / (r2 - v));
  if (reference < kMinimumReferenceExtent) return std::nullopt;
  return std::abs(1 / (l1 - v) - 1 / (l2 - v)) / reference;
}

std::optional<double> lineHeight(const MeasureLineSet& set, const ReferenceScale& scale, const MeasureLine& line) {
  const MeasureLine* reference = referenceLine(set);
  const std::optional<double> referencePixels = referencePixelLength(set, scale);
  if (!scale.imageSize || !referencePixels || !reference) return std::nullopt;
  if (line.id == reference->id) return scale.referenceHeight;
  if (const std::optional<double> upright = uprightHeight(scale, *reference, line)) return upright;
  const double pixels = linePixelLength(line, *scale.imageSize);
  // A 1.75 m reference of 200 px makes a line of 800 px 7 m long.
  if (scale.referenceHeight > 0 && pixels > 0) return scale.referenceHeight * pixels / *referencePixels;
  return std::nullopt;
}

MeasuredValue lineHeightRange(const MeasureLineSet& set, const ReferenceScale& scale, const MeasureLine& line,
                              double value, double referencePixels) {
  const MeasureLine* reference = referenceLine(set);
  if (reference && line.id != reference->id && uprightHeight(scale, *reference, line)) {
    // The measured line grows while the reference shrinks, and the other
    // way round.
    const std::optional<double> a =
        uprightHeight(scale, movedApart(*reference, kUprightSlack), movedApart(line, -kUprightSlack));
    const std::optional<double> b =
        uprightHeight(scale, movedApart(*reference, -kUprightSlack), movedApart(line, kUprightSlack));
    // Either bound can be none, for example when a shifted row lands on the vanishing point; the
    // pixel range below is used then.
    if (a && b) return MeasuredValue{value, std::min(*a, *b), std::max(*a, *b)};
  }
  const PhotoPixelSize size = scale.imageSize.value_or(PhotoPixelSize{});
  const double s = 0.01 * std::max(size.width, size.height);
  const double m = size.width > 0 ? linePixelLength(line, size) : 0;
  const double r = referencePixels;
  // On 4000 x 3000, s is 40 px; 800 px against a 200 px reference of 1.75 m gives 1.75 * 760 / 240
  // = 5.5 m to 1.75 * 840 / 160 = 9.2 m. The floor of 1 px keeps short lines from giving a
  // negative length or a zero divisor.
  const double low = scale.referenceHeight * std::max(m - s, 1.0) / (r + s);
  const double high = scale.referenceHeight * (m + s) / std::max(r - s, 1.0);
  return MeasuredValue{value, low, high};
}

bool referenceTooSmall(const MeasureLineSet& set, const ReferenceScale& scale) {
  const std::optional<double> pixels = referencePixelLength(set, scale);
  // A pixel length exists only when the image size does, so testing pixels first makes reading
  // imageSize valid.
  return pixels && *pixels < 0.05 * scale.imageSize->height;
}

ReferenceVerdict referenceVerdict(const MeasureLineSet& set, const ReferenceScale& scale) {
  if (referenceTooSmall(set, scale)) return {MeasureQuality::poor, "measure_reference_too_small"};
  return {};
}

}  // namespace orvane::planning
