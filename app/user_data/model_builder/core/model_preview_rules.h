#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane::user_data {

// The arithmetic of the model builder's previews: which faces the selected
// step made, how the satellite view frames a footprint and steps its imagery
// level, and how the orbit view answers gestures.

// A range of 0-based text lines, both ends included.
struct LineRange {
  int from = 0;
  int to = 0;
  friend bool operator==(const LineRange&, const LineRange&) = default;
};

// The last line of a range that runs to the end of the text.
inline constexpr int kTextEndLine = 2147483647;

// One byte per face, 1 for a face whose text line lies in the range; none
// without a range, when the face lines do not match the face count (a mesh
// read as OBJ has none), or when no face is marked.
std::optional<std::vector<std::uint8_t>> faceHighlightMask(std::span<const int> faceLines, std::size_t faceCount,
                                                           std::optional<LineRange> range);

// The extremes of a mesh's vertices (x, y, z triples in millimetres) in
// metres; all 0 without a vertex.
struct FootprintBox {
  double minX = 0;
  double maxX = 0;
  double minY = 0;
  double maxY = 0;
};
FootprintBox satelliteFootprintBox(std::span<const double> vertices);

// The larger of the box's x and y extents in metres; 40 when it is not
// greater than 1, so that a tiny model is framed as a 40 m one.
double framedFootprint(const FootprintBox& box);

// The imagery level that shows the footprint about a view wide:
// round(log2(cos(latitude) x 156543.03392 x 256 / footprint)) within 15..21,
// 19 when the quotient is not positive.
int initialSatelliteZoom(double latitude, const FootprintBox& box);

// The level within 0 and the smaller of the source's maximum zoom and the
// highest level that gave imagery (none: no limit known).
int clampSatelliteZoom(int level, int sourceMaximumZoom, std::optional<int> highestUsableLevel);

// How many screen pixels one mosaic pixel takes when the footprint spans 55%
// of the view width, times the gesture scale; none without a mosaic or a
// view width.
std::optional<double> satelliteMagnification(std::optional<double> mosaicMetresPerPixel, double viewWidth,
                                             const FootprintBox& box, double gestureScale);

// The level the zoom stepper asks for: one finer when a mosaic pixel is
// enlarged more than 1.8 times, one coarser below 0.5, within 15 and the
// source's maximum zoom.
int steppedSatelliteZoom(int currentLevel, double magnification, int sourceMaximumZoom);

// A scale bar's length for a wanted length v: 5p when v/p >= 5, else 2p
// when v/p >= 2, else p, with p = 10^floor(log10 v).
double niceScaleLength(double wanted);

// The orbit view's camera: yaw and pitch in radians, zoom kept in 0.3..8.
struct OrbitCamera {
  double yaw = 0;
  double pitch = 1.5707963267948966;
  double zoom = 1;
  double zoomAtGestureStart = 1;

  // A one-pointer drag by (dx, dy) pixels: yaw follows x, pitch y within
  // -1.5..1.5.
  void drag(double dx, double dy);
  // A pinch from its start: zoom = start zoom x scale.
  void pinch(double scale);
  // A wheel or trackpad step: zoom out (x 1/1.1) for a vertical delta of 0
  // or more or not a number, in (x 1.1) below 0.
  void scroll(double deltaY);
  // The double tap: yaw 0, pitch pi/2, zoom 1.
  void reset();
};

}  // namespace orvane::user_data
