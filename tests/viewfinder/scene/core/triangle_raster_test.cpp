/*
 * Draws triangles into small in-memory pictures and checks the software rasterizer pixel by pixel.
 * Each test builds a Picture, passes its surface with three corners and the options to
 * rasterizeTriangle, then looks at the pixels and at the returned number of pixels written.
 * Covered are shared edges, depth testing, depth-only occluders, texturing, accuracy along long
 * rows, and input that must draw nothing. The surface is a view into the Picture, so what one call
 * leaves in the colour and depth buffers is what the next call meets.
 */
#include "viewfinder/scene/core/triangle_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace orvane::viewfinder {
namespace {

struct Picture {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
  std::vector<float> depth;

  // `depth` takes its size from `pixels`, which works because members are initialised in
  // declaration order; keep `pixels` declared before it. Depth starts at 0, and the first triangle
  // drawn still passes the depth test, so 0 has to count as nothing drawn yet and not as the
  // nearest possible depth.
  Picture(int w, int h, bool withDepth = false)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0), depth(withDepth ? pixels.size() : 0, 0) {}
  // Rows follow each other without padding, so the stride equals the width. The pointers stay good
  // only while this Picture lives and its vectors keep their size. Without a depth buffer the
  // pointer is null.
  RasterSurface surface() { return {pixels.data(), width, height, width, depth.empty() ? nullptr : depth.data()}; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

RasterVertex corner(double x, double y, std::uint32_t colour = 0xFFFFFFFFu, double depth = 1) {
  return {x, y, 0, 0, colour, depth};
}

TEST(TriangleRaster, MeshSharingEdgesCoversEveryPixelOnce) {
  // A translucent square of two triangles, and a fan of four around a
  // centre: a pixel drawn twice would come out darker than the others.
  struct Case {
    const char* name;
    std::vector<std::array<RasterVertex, 3>> triangles;
  };
  // Alpha 0x80 makes a second blend on the same pixel visible; an opaque colour would hide it.
  const std::uint32_t half = 0x80FF0000u;
  const std::vector<Case> cases = {
      {"square", {{corner(2, 2, half), corner(14, 2, half), corner(14, 14, half)},
                  {corner(2, 2, half), corner(14, 14, half), corner(2, 14, half)}}},
      {"fan", {{corner(8, 8, half), corner(2, 2, half), corner(14, 2, half)},
               {corner(8, 8, half), corner(14, 2, half), corner(14, 14, half)},
               {corner(8, 8, half), corner(14, 14, half), corner(2, 14, half)},
               {corner(8, 8, half), corner(2, 14, half), corner(2, 2, half)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture picture(16, 16);
    std::int64_t written = 0;
    for (const auto& t : c.triangles) written += rasterizeTriangle(picture.surface(), t[0], t[1], t[2], {});
    // The square from 2 to 14 holds the pixel centres 2.5 to 13.5, 12 each way. Centres such as
    // (5.5, 5.5) lie exactly on the shared diagonal, so the fill rule must give them to one of the
    // two triangles: neither would leave a gap, both would raise the count above 144.
    EXPECT_EQ(written, 12 * 12);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool inside = x >= 2 && x < 14 && y >= 2 && y < 14;
        // Compared with another pixel of the same picture, so the test does not depend on how
        // blending rounds.
        EXPECT_EQ(picture.at(x, y), inside ? picture.at(5, 5) : 0u) << x << "," << y;
      }
    }
  }
}

TEST(TriangleRaster, DepthTestKeepsTheNearerWhateverTheOrder) {
  const RasterVertex nearA = corner(0, 0, 0xFFFF0000u, 10), nearB = corner(8, 0, 0xFFFF0000u, 10),
                     nearC = corner(0, 8, 0xFFFF0000u, 10);
  const RasterVertex farA = corner(0, 0, 0xFF0000FFu, 50), farB = corner(8, 0, 0xFF0000FFu, 50),
                     farC = corner(0, 8, 0xFF0000FFu, 50);
  RasterOptions depth;
  depth.depthTest = true;
  depth.depthWrite = true;
  // With the near triangle first the far one writes no pixel; with the far one first the near one
  // draws over it. Both orders must end in the near colour.
  for (bool nearFirst : {true, false}) {
    Picture picture(8, 8, true);
    if (nearFirst) {
      rasterizeTriangle(picture.surface(), nearA, nearB, nearC, depth);
      EXPECT_EQ(rasterizeTriangle(picture.surface(), farA, farB, farC, depth), 0);
    } else {
      rasterizeTriangle(picture.surface(), farA, farB, farC, depth);
      EXPECT_GT(rasterizeTriangle(picture.surface(), nearA, nearB, nearC, depth), 0);
    }
    EXPECT_EQ(picture.at(1, 1), 0xFFFF0000u) << nearFirst;
  }
}

TEST(TriangleRaster, OccludersFillOnlyTheDepthBuffer) {
  Picture picture(8, 8, true);
  RasterOptions occluder;
  occluder.colourWrite = false;
  occluder.depthTest = true;
  occluder.depthWrite = true;
  // Has to come before the model: with colourWrite off it leaves the picture as it was, but its
  // depth of 5 then turns away everything behind it.
  rasterizeTriangle(picture.surface(), corner(0, 0, 0xFF00FF00u, 5), corner(8, 0, 0xFF00FF00u, 5),
                    corner(0, 8, 0xFF00FF00u, 5), occluder);
  EXPECT_EQ(picture.at(1, 1), 0u);
  RasterOptions model;
  model.depthTest = true;
  model.depthWrite = true;
  // Same outline at depth 20, behind the occluder's 5, so not one pixel passes.
  EXPECT_EQ(rasterizeTriangle(picture.surface(), corner(0, 0, 0xFFFF0000u, 20), corner(8, 0, 0xFFFF0000u, 20),
                              corner(0, 8, 0xFFFF0000u, 20), model),
            0);
  EXPECT_EQ(picture.at(1, 1), 0u);
}

TEST(TriangleRaster, TextureIsModulatedByTheVertexColour) {
  const std::vector<std::uint32_t> texels = {0xFF00FF00u, 0xFF0000FFu};  // green | blue
  const RasterTexture texture{texels.data(), 2, 1, 2};
  RasterOptions options;
  options.texture = &texture;
  Picture picture(16, 16);
  // Left half samples green, right half blue; the colour keeps only green and blue halves.
  const std::uint32_t tint = 0xFF808080u;
  // u runs from 0 to 1 over 16 pixels. Pixel 1 has its centre at 1.5 / 16 = 0.09, in the green
  // texel; pixel 12 at 12.5 / 16 = 0.78, in the blue one. Full 0xFF times 0x80 gives 0x80 in the
  // channel that is left.
  rasterizeTriangle(picture.surface(), {0, 0, 0, 0, tint}, {16, 0, 1, 0, tint}, {0, 16, 0, 1, tint}, options);
  EXPECT_EQ(picture.at(1, 1) & 0xFF00FF00u, 0xFF008000u);
  EXPECT_EQ(picture.at(12, 0) & 0xFF0000FFu, 0xFF000080u);
}

TEST(TriangleRaster, ValuesAlongALongRowKeepToThoseAtEachPixel) {
  // A triangle 1800 px wide: its colour and texture position, carried along
  // each row, must stay what the corners give at every pixel's centre.
  const int width = 1800, height = 40;
  std::vector<std::uint32_t> texels(512);
  // Blue holds half the texel's index, so 512 texels fit in 0..255 and a pixel's blue tells where
  // the texture was read, to within two texels.
  for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | static_cast<std::uint32_t>(i / 2);
  const RasterTexture texture{texels.data(), 512, 1, 512};
  struct Corner {
    double x, y, u;
    std::uint32_t red;
  };
  // `u` and `red` are 0 at both left corners and full at the right one, so they climb along the
  // whole row, where errors from stepping pixel by pixel would add up.
  const Corner corners[3] = {{0.3, 0.2, 0, 0}, {1799.7, 3.1, 1, 255}, {2.4, 39.6, 0, 0}};
  const auto vertex = [](const Corner& c, bool textured) {
    // Textured: white, so the texel shows as it is; else a red ramp.
    return RasterVertex{c.x, c.y, c.u, 0, textured ? 0xFFFFFFFFu : (0xFF000000u | c.red << 16), 1};
  };
  for (const bool textured : {false, true}) {
    SCOPED_TRACE(textured ? "texture" : "colour");
    Picture picture(width, height);
    RasterOptions options;
    if (textured) options.texture = &texture;
    rasterizeTriangle(picture.surface(), vertex(corners[0], textured), vertex(corners[1], textured),
                      vertex(corners[2], textured), options);
    const Corner &a = corners[0], &b = corners[1], &c = corners[2];
    // Twice the signed area. Dividing by it makes the weights below positive inside the triangle
    // whichever way its corners run.
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    int checked = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // Each weight is the area of the triangle formed by the pixel centre and the two other
        // corners, as a share of the whole. The three add up to 1, and the reference values are
        // recomputed from them at each pixel, with nothing carried along.
        const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const double wc = 1 - wa - wb;
        // Pixels right at an edge may go either way.
        if (std::min({wa, wb, wc}) < 1e-3) continue;
        ++checked;
        const std::uint32_t pixel = picture.at(x, y);
        if (textured) {
          const double u = wa * a.u + wb * b.u + wc * c.u;
          const int texel = static_cast<int>(u * 512);
          const int shown = static_cast<int>(pixel & 0xFF);
          // A texel boundary passes between neighbouring positions.
          EXPECT_LE(std::abs(shown - texel / 2), 1) << x << "," << y;
        } else {
          const double red = wa * a.red + wb * b.red + wc * c.red;
          EXPECT_NEAR(static_cast<double>((pixel >> 16) & 0xFF), red, 1.0) << x << "," << y;
        }
      }
    }
    // The triangle covers about 35,400 pixels, so this makes sure the edge rule above did not skip
    // so many that the test passes without checking much.
    EXPECT_GT(checked, 30000);
  }
}

TEST(TriangleRaster, RefusesBrokenTrianglesAndKeepsToTheClipBox) {
  Picture picture(8, 8);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(rasterizeTriangle(picture.surface(), corner(nan, 0), corner(8, 0), corner(0, 8), {}), 0);
  EXPECT_EQ(rasterizeTriangle(picture.surface(), corner(0, 0), corner(4, 4), corner(8, 8), {}), 0);  // no area
  RasterOptions clipped;
  clipped.clip = {0, 0, 2, 2};
  // The triangle covers the whole surface, so the 2 × 2 clip box alone limits it to 4 pixels; its
  // right and bottom edges are exclusive.
  EXPECT_EQ(rasterizeTriangle(picture.surface(), corner(-10, -10), corner(30, -10), corner(-10, 30), clipped), 4);
  EXPECT_EQ(picture.at(3, 3), 0u);
  // Far off the surface: nothing, and no overflow.
  EXPECT_EQ(rasterizeTriangle(picture.surface(), corner(1e12, 1e12), corner(2e12, 1e12), corner(1e12, 2e12), {}), 0);
}

}  // namespace
}  // namespace orvane::viewfinder
