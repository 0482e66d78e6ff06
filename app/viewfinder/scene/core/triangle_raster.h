#pragma once

#include <cstdint>

namespace orvane::viewfinder {

// A read-only picture of premultiplied 32-bit ARGB pixels; `stride` counts
// pixels per row.
struct RasterTexture {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// A picture to draw into (premultiplied 32-bit ARGB) with an optional depth
// buffer of the same size holding 1 / camera depth per pixel (0: nothing
// drawn there yet, so anything is nearer).
struct RasterSurface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  float* depth = nullptr;
};

// One corner of a triangle: its picture position, texture position (0..1 of
// the texture's width and height), colour (non-premultiplied ARGB, multiplied
// into the texture or drawn alone without one) and camera depth (metres ahead
// of the eye, > 0; used only with a depth buffer).
struct RasterVertex {
  double x = 0;
  double y = 0;
  double u = 0;
  double v = 0;
  std::uint32_t colour = 0xFFFFFFFFu;
  double depth = 1;
};

// The part of the surface a draw may touch, in pixels, right and bottom
// exclusive; a default box means the whole surface.
struct RasterBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

struct RasterOptions {
  const RasterTexture* texture = nullptr;
  // Draw only where the triangle is nearer than what the depth buffer holds.
  bool depthTest = false;
  // Store the triangle's depth where it was drawn.
  bool depthWrite = false;
  // Off for occluders, which only fill the depth buffer.
  bool colourWrite = true;
  // An empty box: the whole surface.
  RasterBox clip{};
};

// Fills the pixels whose centres lie inside the triangle (edges shared by two
// triangles belong to exactly one of them, so a mesh covers every pixel once),
// blending source-over. Answers the number of pixels that passed the depth
// test and were written. A triangle with a non-finite corner draws nothing.
std::int64_t rasterizeTriangle(const RasterSurface& surface, const RasterVertex& a, const RasterVertex& b,
                               const RasterVertex& c, const RasterOptions& options);

}  // namespace orvane::viewfinder
