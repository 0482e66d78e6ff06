#pragma once

#include <vector>

namespace orvane::viewfinder {

// A direction the panoramic render looks in, degrees.
struct PanoramaSampleDirection {
  double azimuth = 0;    // clockwise from north
  double elevation = 0;  // up from the horizon
  bool operator==(const PanoramaSampleDirection&) const = default;
};

// The views the panoramic render takes with a 180 degree fisheye sample view
// of `width` x `height` px: enough around the horizon (at least 3) that
// neighbours overlap by a fifth of the view's horizontal angle, then the
// zenith and the nadir (at 89.9 degrees, clear of the poles).
std::vector<PanoramaSampleDirection> planPanoramaSamples(double width, double height);

// The widest panoramic texture, px.
inline constexpr int kMaxPanoramaTextureWidth = 4096;

// The panoramic texture's width in px for a sample view `height` px high at
// `scale`: twice the scaled height, at most 4096, made even; the texture is
// half as high.
int panoramaWidthFor(double height, double scale);

}  // namespace orvane::viewfinder
