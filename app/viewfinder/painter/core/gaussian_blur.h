#pragma once

#include <cstdint>

namespace orvane::viewfinder {

// Blurs premultiplied ARGB pixels in place with three box passes each way,
// which together approximate a Gaussian of `sigma` px. Nothing for sigma ≤ 0.
void gaussianBlurPixels(std::uint32_t* pixels, int width, int height, int stride, double sigma);

}  // namespace orvane::viewfinder
