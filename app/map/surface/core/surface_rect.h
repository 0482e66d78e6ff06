#pragma once

namespace orvane::map {

// A rectangle of a view or window in logical pixels: left, top, right,
// bottom. Empty when left >= right or top >= bottom (NaN edges count as
// empty too).
struct SurfaceRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool isEmpty() const { return !(left < right) || !(top < bottom); }
  // The overlap of both rectangles; an empty rectangle when they do not meet.
  SurfaceRect intersected(const SurfaceRect& other) const;

  friend bool operator==(const SurfaceRect&, const SurfaceRect&) = default;
};

// Distances kept free along each edge, logical pixels.
struct SurfaceInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  friend bool operator==(const SurfaceInsets&, const SurfaceInsets&) = default;
};

// A width and a height in logical pixels.
struct SurfaceSize {
  double width = 0;
  double height = 0;

  friend bool operator==(const SurfaceSize&, const SurfaceSize&) = default;
};

}  // namespace orvane::map
