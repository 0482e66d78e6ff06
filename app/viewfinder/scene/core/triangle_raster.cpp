#include "viewfinder/scene/core/triangle_raster.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

namespace {

constexpr float kInv255 = 1.0f / 255.0f;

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

// floor() and ceil() for values already held inside the int range; the
// library calls are not inlined without SSE4.1 and sit on the per-row path.
int floorToInt(double v) {
  const int i = static_cast<int>(v);
  return i > v ? i - 1 : i;
}
int ceilToInt(double v) {
  const int i = static_cast<int>(v);
  return i < v ? i + 1 : i;
}

std::uint32_t blendOver(std::uint32_t dst, float sa, float sr, float sg, float sb) {
  // Premultiplied source-over: out = src + dst × (1 − src alpha).
  const float keep = 1.0f - sa * kInv255;
  const Channels d = unpack(dst);
  const auto channel = [&](float s, float dv) {
    return static_cast<std::uint32_t>(std::clamp(s + dv * keep + 0.5f, 0.0f, 255.0f));
  };
  return channel(sa, d.a) << 24 | channel(sr, d.r) << 16 | channel(sg, d.g) << 8 | channel(sb, d.b);
}

void writePixel(std::uint32_t& pixel, float sa, float sr, float sg, float sb) {
  if (sa >= 254.5f) {
    pixel = 0xFF000000u | static_cast<std::uint32_t>(sr + 0.5f) << 16 | static_cast<std::uint32_t>(sg + 0.5f) << 8 |
            static_cast<std::uint32_t>(sb + 0.5f);
  } else if (sa > 0) {
    pixel = blendOver(pixel, sa, sr, sg, sb);
  }
}

// An already premultiplied source pixel drawn source-over.
void writePremultiplied(std::uint32_t& pixel, std::uint32_t source) {
  const std::uint32_t alpha = source >> 24;
  if (alpha == 0xFF) {
    pixel = source;
  } else if (alpha != 0) {
    const Channels s = unpack(source);
    pixel = blendOver(pixel, s.a, s.r, s.g, s.b);
  }
}

// A value interpolated across the triangle: its value at the pixel with
// barycentric weights (la, lb) and its change per pixel to the right.
struct Plane {
  double atC = 0;  // at corner c, where la = lb = 0
  double perA = 0;
  double perB = 0;
  double stepX = 0;
  Plane() = default;
  Plane(double va, double vb, double vc, double laStep, double lbStep)
      : atC(vc), perA(va - vc), perB(vb - vc), stepX(perA * laStep + perB * lbStep) {}
  double at(double la, double lb) const { return atC + perA * la + perB * lb; }
};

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
  // Pixel i covers [i, i + 1); its centre is i + 0.5. Corners far outside are
  // held near the surface first so no pixel index overflows.
  const auto held = [](double value) { return std::clamp(value, -2.0, 1e9); };
  const int x0 = std::max(box.left, ceilToInt(held(std::min({a->x, b->x, c->x}) - 0.5)));
  const int x1 = std::min(box.right - 1, floorToInt(held(std::max({a->x, b->x, c->x}) - 0.5)));
  const int y0 = std::max(box.top, ceilToInt(held(std::min({a->y, b->y, c->y}) - 0.5)));
  const int y1 = std::min(box.bottom - 1, floorToInt(held(std::max({a->y, b->y, c->y}) - 0.5)));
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
  const Edge* edges[] = {&eA, &eB, &eC};
  double inverseStep[3];
  for (int i = 0; i < 3; ++i) inverseStep[i] = edges[i]->stepX() != 0 ? 1.0 / edges[i]->stepX() : 0;

  const RasterTexture* texture = options.texture != nullptr && options.texture->pixels != nullptr &&
                                         options.texture->width > 0 && options.texture->height > 0
                                     ? options.texture
                                     : nullptr;
  const bool flatColour = a->colour == b->colour && b->colour == c->colour;
  const double invArea = 1.0 / area;
  const double laStep = eA.stepX() * invArea;
  const double lbStep = eB.stepX() * invArea;
  const auto plane = [&](double va, double vb, double vc) { return Plane(va, vb, vc, laStep, lbStep); };
  const Plane depthPlane = useDepth ? plane(1.0 / a->depth, 1.0 / b->depth, 1.0 / c->depth) : Plane();
  Plane colourPlanes[4];
  if (!flatColour) {
    const Channels ca = unpack(a->colour), cb = unpack(b->colour), cc = unpack(c->colour);
    colourPlanes[0] = plane(ca.a, cb.a, cc.a);
    colourPlanes[1] = plane(ca.r, cb.r, cc.r);
    colourPlanes[2] = plane(ca.g, cb.g, cc.g);
    colourPlanes[3] = plane(ca.b, cb.b, cc.b);
  }
  // Texture positions in texels, so a sample is a truncation.
  Plane uPlane, vPlane;
  if (texture != nullptr) {
    uPlane = plane(a->u * texture->width, b->u * texture->width, c->u * texture->width);
    vPlane = plane(a->v * texture->height, b->v * texture->height, c->v * texture->height);
  }
  // One colour for the whole triangle: its premultiplied source without a
  // texture, or its factors on the texture's channels with one.
  const Channels flat = unpack(a->colour);
  const float flatAlpha = flat.a * kInv255;
  const Channels flatSource{flat.a, flat.r * flatAlpha, flat.g * flatAlpha, flat.b * flatAlpha};
  const Channels flatFactor{flatAlpha, flat.r * kInv255 * flatAlpha, flat.g * kInv255 * flatAlpha,
                            flat.b * kInv255 * flatAlpha};
  const bool plainTexture = texture != nullptr && flatColour && a->colour == 0xFFFFFFFFu;
  const int texelRight = texture != nullptr ? texture->width - 1 : 0;
  const int texelBottom = texture != nullptr ? texture->height - 1 : 0;

  std::int64_t written = 0;
  for (int y = y0; y <= y1; ++y) {
    const double py = y + 0.5;
    // The row's span inside all three edges, widened by a pixel so that the
    // exact tests below decide its ends; pixels outside it are not visited.
    int rowStart = x0;
    int rowEnd = x1;
    for (int i = 0; i < 3; ++i) {
      const Edge& e = *edges[i];
      const double step = e.stepX();
      const double f0 = e.at(x0 + 0.5, py);
      if (step == 0) {
        if (f0 < 0) rowEnd = rowStart - 1;
        continue;
      }
      // The pixel offset where the edge function crosses zero, held inside
      // the row so the int conversion cannot overflow.
      double crossing = -f0 * inverseStep[i];
      // 0 × ∞ for an edge all but level along the row: it crosses here.
      if (std::isnan(crossing)) crossing = 0;
      crossing = std::clamp(crossing, -2.0, static_cast<double>(x1 - x0 + 2));
      if (step > 0) {
        rowStart = std::max(rowStart, x0 + floorToInt(crossing) - 1);
      } else {
        rowEnd = std::min(rowEnd, x0 + ceilToInt(crossing) + 1);
      }
    }
    if (rowEnd < rowStart) continue;
    double fa = eA.at(rowStart + 0.5, py);
    double fb = eB.at(rowStart + 0.5, py);
    double fc = eC.at(rowStart + 0.5, py);
    const double la0 = fa * invArea;
    const double lb0 = fb * invArea;
    // Advanced by adding a plane's step per pixel; doubles, so that the sum
    // over a long row keeps to the per-pixel value.
    double w = useDepth ? depthPlane.at(la0, lb0) : 0;
    double cA = 0, cR = 0, cG = 0, cB = 0;
    if (!flatColour) {
      cA = colourPlanes[0].at(la0, lb0);
      cR = colourPlanes[1].at(la0, lb0);
      cG = colourPlanes[2].at(la0, lb0);
      cB = colourPlanes[3].at(la0, lb0);
    }
    double u = texture != nullptr ? uPlane.at(la0, lb0) : 0;
    double v = texture != nullptr ? vPlane.at(la0, lb0) : 0;
    std::uint32_t* row =
        surface.pixels != nullptr ? surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride : nullptr;
    float* depthRow = useDepth ? surface.depth + static_cast<std::ptrdiff_t>(y) * surface.width : nullptr;
    const double stepA = eA.stepX(), stepB = eB.stepX(), stepC = eC.stepX();
    for (int x = rowStart; x <= rowEnd; ++x, fa += stepA, fb += stepB, fc += stepC) {
      // Advanced at the loop's end, so `continue` must not skip it.
      const double pixelU = u, pixelV = v;
      const float pixelW = static_cast<float>(w);
      const auto pA = static_cast<float>(cA), pR = static_cast<float>(cR), pG = static_cast<float>(cG),
                 pB = static_cast<float>(cB);
      w += depthPlane.stepX;
      u += uPlane.stepX;
      v += vPlane.stepX;
      if (!flatColour) {
        cA += colourPlanes[0].stepX;
        cR += colourPlanes[1].stepX;
        cG += colourPlanes[2].stepX;
        cB += colourPlanes[3].stepX;
      }
      if (fa < 0 || fb < 0 || fc < 0) continue;
      if ((fa == 0 && !eA.owns) || (fb == 0 && !eB.owns) || (fc == 0 && !eC.owns)) continue;
      if (useDepth) {
        if (options.depthTest && !(pixelW > depthRow[x])) continue;
        if (options.depthWrite) depthRow[x] = pixelW;
      }
      ++written;
      if (!options.colourWrite || row == nullptr) continue;
      std::uint32_t texel = 0;
      if (texture != nullptr) {
        const int tx = static_cast<int>(std::clamp(pixelU, 0.0, static_cast<double>(texelRight)));
        const int ty = static_cast<int>(std::clamp(pixelV, 0.0, static_cast<double>(texelBottom)));
        texel = texture->pixels[static_cast<std::ptrdiff_t>(ty) * texture->stride + tx];
        if (plainTexture) {
          writePremultiplied(row[x], texel);
          continue;
        }
      }
      Channels factor = flatFactor;
      Channels source = flatSource;
      if (!flatColour) {
        const float alpha = pA * kInv255;
        source = {pA, pR * alpha, pG * alpha, pB * alpha};
        factor = {alpha, pR * kInv255 * alpha, pG * kInv255 * alpha, pB * kInv255 * alpha};
      }
      if (texture != nullptr) {
        const Channels t = unpack(texel);
        writePixel(row[x], t.a * factor.a, t.r * factor.r, t.g * factor.g, t.b * factor.b);
      } else {
        writePixel(row[x], source.a, source.r, source.g, source.b);
      }
    }
  }
  return written;
}

}  // namespace orvane::viewfinder
