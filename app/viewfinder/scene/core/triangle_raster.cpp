#include "viewfinder/scene/core/triangle_raster.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

namespace {

struct Channels {
  float a, r, g, b;
};

Channels unpack(std::uint32_t argb) {
  return {static_cast<float>(argb >> 24), static_cast<float>((argb >> 16) & 0xFF),
          static_cast<float>((argb >> 8) & 0xFF), static_cast<float>(argb & 0xFF)};
}

// Whether the edge from (x0, y0) to (x1, y1) owns the pixels lying exactly on
// it: the top and left edges of a triangle wound clockwise on the screen.
bool ownsBoundary(double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  return (dy == 0 && dx > 0) || dy < 0;
}

std::uint32_t sampleTexture(const RasterTexture& texture, float u, float v) {
  int tx = static_cast<int>(u * static_cast<float>(texture.width));
  int ty = static_cast<int>(v * static_cast<float>(texture.height));
  tx = std::clamp(tx, 0, texture.width - 1);
  ty = std::clamp(ty, 0, texture.height - 1);
  return texture.pixels[static_cast<std::ptrdiff_t>(ty) * texture.stride + tx];
}

std::uint32_t blendOver(std::uint32_t dst, float sa, float sr, float sg, float sb) {
  // Premultiplied source-over: out = src + dst × (1 − src alpha).
  const float keep = 1.0f - sa / 255.0f;
  const Channels d = unpack(dst);
  const auto channel = [&](float s, float dv) {
    return static_cast<std::uint32_t>(std::clamp(s + dv * keep + 0.5f, 0.0f, 255.0f));
  };
  return channel(sa, d.a) << 24 | channel(sr, d.r) << 16 | channel(sg, d.g) << 8 | channel(sb, d.b);
}

}  // namespace

std::int64_t rasterizeTriangle(const RasterSurface& surface, const RasterVertex& a0, const RasterVertex& b0,
                               const RasterVertex& c0, const RasterOptions& options) {
  if (surface.pixels == nullptr && options.colourWrite) return 0;
  for (const RasterVertex* v : {&a0, &b0, &c0}) {
    if (!std::isfinite(v->x) || !std::isfinite(v->y)) return 0;
  }
  const bool useDepth = surface.depth != nullptr && (options.depthTest || options.depthWrite);
  if (useDepth && !(a0.depth > 0 && b0.depth > 0 && c0.depth > 0)) return 0;
  const RasterVertex* a = &a0;
  const RasterVertex* b = &b0;
  const RasterVertex* c = &c0;
  double area = (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
  if (area == 0 || !std::isfinite(area)) return 0;
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }

  RasterBox box = options.clip.empty() ? RasterBox{0, 0, surface.width, surface.height} : options.clip;
  box.left = std::max(box.left, 0);
  box.top = std::max(box.top, 0);
  box.right = std::min(box.right, surface.width);
  box.bottom = std::min(box.bottom, surface.height);
  const double minX = std::min({a->x, b->x, c->x});
  const double maxX = std::max({a->x, b->x, c->x});
  const double minY = std::min({a->y, b->y, c->y});
  const double maxY = std::max({a->y, b->y, c->y});
  // Pixel i covers [i, i + 1); its centre is i + 0.5.
  // Clamped before the cast: a corner far outside (or NaN) must not overflow
  // the pixel index; NaN gives an empty span.
  const auto pixel = [](double value) { return std::isnan(value) ? -1 : static_cast<int>(std::clamp(value, -1.0, 1e9)); };
  const int x0 = std::max(box.left, pixel(std::ceil(minX - 0.5)));
  const int x1 = std::min(box.right - 1, pixel(std::floor(maxX - 0.5)));
  const int y0 = std::max(box.top, pixel(std::ceil(minY - 0.5)));
  const int y1 = std::min(box.bottom - 1, pixel(std::floor(maxY - 0.5)));
  if (x0 > x1 || y0 > y1) return 0;

  // Edge functions, positive inside (the triangle now winds with positive area).
  struct Edge {
    double ax, ay, bx, by;
    bool owns;
    double at(double px, double py) const { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); }
    double stepX() const { return -(by - ay); }
  };
  // With y down and positive area, the inside of edge p→q is where the cross
  // product (q − p) × (point − p) is positive.
  const Edge eA{b->x, b->y, c->x, c->y, ownsBoundary(c->x, c->y, b->x, b->y)};  // opposite a
  const Edge eB{c->x, c->y, a->x, a->y, ownsBoundary(a->x, a->y, c->x, c->y)};  // opposite b
  const Edge eC{a->x, a->y, b->x, b->y, ownsBoundary(b->x, b->y, a->x, a->y)};  // opposite c

  const Channels ca = unpack(a->colour);
  const Channels cb = unpack(b->colour);
  const Channels cc = unpack(c->colour);
  const bool flatColour = a->colour == b->colour && b->colour == c->colour;
  const double wa = useDepth ? 1.0 / a->depth : 0;
  const double wb = useDepth ? 1.0 / b->depth : 0;
  const double wc = useDepth ? 1.0 / c->depth : 0;
  const RasterTexture* texture =
      options.texture != nullptr && options.texture->pixels != nullptr && options.texture->width > 0 &&
              options.texture->height > 0
          ? options.texture
          : nullptr;
  const double invArea = 1.0 / area;

  std::int64_t written = 0;
  for (int y = y0; y <= y1; ++y) {
    const double py = y + 0.5;
    // The row's span inside all three edges, widened by a pixel so that the
    // exact tests below decide its ends; pixels outside it are not visited.
    double spanStart = x0;
    double spanEnd = x1;
    for (const Edge* e : {&eA, &eB, &eC}) {
      const double f0 = e->at(x0 + 0.5, py);
      const double step = e->stepX();
      if (step > 0) {
        spanStart = std::max(spanStart, x0 + std::floor(-f0 / step) - 1);
      } else if (step < 0) {
        spanEnd = std::min(spanEnd, x0 + std::ceil(-f0 / step) + 1);
      } else if (f0 < 0) {
        spanEnd = spanStart - 1;
      }
    }
    if (spanEnd < spanStart) continue;
    const int rowStart = static_cast<int>(spanStart);
    const int rowEnd = static_cast<int>(spanEnd);
    double fa = eA.at(rowStart + 0.5, py);
    double fb = eB.at(rowStart + 0.5, py);
    double fc = eC.at(rowStart + 0.5, py);
    std::uint32_t* row = surface.pixels != nullptr ? surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride
                                                   : nullptr;
    float* depthRow = useDepth ? surface.depth + static_cast<std::ptrdiff_t>(y) * surface.width : nullptr;
    for (int x = rowStart; x <= rowEnd; ++x, fa += eA.stepX(), fb += eB.stepX(), fc += eC.stepX()) {
      if (fa < 0 || fb < 0 || fc < 0) continue;
      if ((fa == 0 && !eA.owns) || (fb == 0 && !eB.owns) || (fc == 0 && !eC.owns)) continue;
      const double la = fa * invArea;
      const double lb = fb * invArea;
      const double lc = 1.0 - la - lb;
      if (useDepth) {
        const float w = static_cast<float>(la * wa + lb * wb + lc * wc);
        if (options.depthTest && !(w > depthRow[x])) continue;
        if (options.depthWrite) depthRow[x] = w;
      }
      ++written;
      if (!options.colourWrite || row == nullptr) continue;
      Channels colour = ca;
      if (!flatColour) {
        colour = {static_cast<float>(la * ca.a + lb * cb.a + lc * cc.a),
                  static_cast<float>(la * ca.r + lb * cb.r + lc * cc.r),
                  static_cast<float>(la * ca.g + lb * cb.g + lc * cc.g),
                  static_cast<float>(la * ca.b + lb * cb.b + lc * cc.b)};
      }
      float sa = colour.a;
      float sr = colour.r * sa / 255.0f;
      float sg = colour.g * sa / 255.0f;
      float sb = colour.b * sa / 255.0f;
      if (texture != nullptr) {
        const float u = static_cast<float>(la * a->u + lb * b->u + lc * c->u);
        const float v = static_cast<float>(la * a->v + lb * b->v + lc * c->v);
        const Channels t = unpack(sampleTexture(*texture, u, v));
        sa = t.a * colour.a / 255.0f;
        sr = t.r * colour.r / 255.0f * colour.a / 255.0f;
        sg = t.g * colour.g / 255.0f * colour.a / 255.0f;
        sb = t.b * colour.b / 255.0f * colour.a / 255.0f;
      }
      if (sa >= 254.5f) {
        row[x] = 0xFF000000u | static_cast<std::uint32_t>(sr + 0.5f) << 16 | static_cast<std::uint32_t>(sg + 0.5f) << 8 |
                 static_cast<std::uint32_t>(sb + 0.5f);
      } else if (sa > 0) {
        row[x] = blendOver(row[x], sa, sr, sg, sb);
      }
    }
  }
  return written;
}

}  // namespace orvane::viewfinder
