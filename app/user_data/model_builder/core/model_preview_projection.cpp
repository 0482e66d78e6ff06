/*
 * Flattens a mesh into canvas coordinates and sizes the scale bar drawn with it. projectPreview
 * turns the vertices and gathers their bounds in one pass, derives a single scale from the bounds,
 * then rewrites the screen points in place as pixels. The scale it returns, in pixels per
 * millimetre, is the unit previewScaleBar expects.
 */
#include "user_data/model_builder/core/model_preview_projection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "base/number_text.h"

namespace orvane::user_data {

PreviewProjection projectPreview(const PreviewTriangles& mesh, const PreviewViewAngles& view, double width,
                                 double height) {
  PreviewProjection out;
  const std::size_t count = mesh.vertices.size() / 3;
  out.screen.resize(count * 2);
  out.depth.resize(count);
  const double cy = std::cos(view.yaw), sy = std::sin(view.yaw);
  const double cp = std::cos(view.pitch), sp = std::sin(view.pitch);
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf;
  double low[3] = {kInf, kInf, kInf}, high[3] = {-kInf, -kInf, -kInf};
  for (std::size_t i = 0; i < count; ++i) {
    const double x = mesh.vertices[i * 3], y = mesh.vertices[i * 3 + 1], z = mesh.vertices[i * 3 + 2];
    // Yaw turns x and y first, then pitch mixes the turned y with z. At yaw 0 and pitch 0 the view
    // looks along y with z up; at pitch pi/2 up is y and depth is -z, a view from above.
    const double a = x * cy - y * sy;
    const double b = x * sy + y * cy;
    const double up = b * sp + z * cp;
    out.depth[i] = b * cp - z * sp;
    out.screen[i * 2] = a;
    // Screen y grows downwards, so up is negated.
    out.screen[i * 2 + 1] = -up;
    minX = std::min(minX, a);
    maxX = std::max(maxX, a);
    minY = std::min(minY, -up);
    maxY = std::max(maxY, -up);
    const double xyz[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], xyz[k]);
      high[k] = std::max(high[k], xyz[k]);
    }
  }
  if (count == 0) minX = maxX = minY = maxY = 0;
  const double spanX = std::max(maxX - minX, 0.001);
  const double spanY = std::max(maxY - minY, 0.001);
  out.areaHeight = std::max(height - view.bottomStrip, 1.0);
  // The tighter direction decides, so the whole mesh fits: 400 pixels less two margins of 16 over
  // a span of 1000 mm gives 0.368.
  double fit = std::min((width - 2 * view.padding) / spanX, (out.areaHeight - 2 * view.padding) / spanY);
  if (view.referenceDiagonal && *view.referenceDiagonal > 0 && count > 0) {
    const double diagonal = std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
    // Fitting alone draws a model of any size equally large. A model grown to twice the reference
    // fits at half the scale, and the factor 2 restores it, so it appears twice as big.
    fit = fit * diagonal / *view.referenceDiagonal;
  }
  out.scale = fit * view.zoom;
  const double cx = (minX + maxX) / 2, cyMid = (minY + maxY) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    out.screen[i * 2] = width / 2 + (out.screen[i * 2] - cx) * out.scale;
    out.screen[i * 2 + 1] = out.areaHeight / 2 + (out.screen[i * 2 + 1] - cyMid) * out.scale;
  }
  std::vector<double> faceDepth(mesh.faces.size());
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const PreviewTriangle& face = mesh.faces[f];
    faceDepth[f] = (out.depth[static_cast<std::size_t>(face.i0)] + out.depth[static_cast<std::size_t>(face.i1)] +
                    out.depth[static_cast<std::size_t>(face.i2)]) / 3;
  }
  out.faceOrder.resize(mesh.faces.size());
  std::iota(out.faceOrder.begin(), out.faceOrder.end(), 0);
  // Painting in this order lets near faces cover far ones. Faces of equal mean depth come in no
  // particular order.
  std::sort(out.faceOrder.begin(), out.faceOrder.end(), [&faceDepth](int a, int b) {
    return faceDepth[static_cast<std::size_t>(a)] > faceDepth[static_cast<std::size_t>(b)];
  });
  return out;
}

std::string formatCompactLength(double value) {
  if (value == std::round(value)) return base::roundedText(value);
  std::string text = base::fixedTextTiesAway(value, std::abs(value) >= 1 ? 3 : 6);
  // Zeros are trimmed after a decimal point alone, so 1.500 becomes 1.5 while the zeros of a whole
  // number stay.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

std::optional<PreviewScaleBar> previewScaleBar(double scale, double canvasWidth, bool imperial) {
  if (!std::isfinite(scale) || !(scale > 0)) return std::nullopt;
  const double unit = imperial ? 304.8 : 1000.0;  // millimetres per display unit
  // At 0.05 pixels per mm and a width of 900 the target is 300 / 50 = 6 m, which rounds down to 5
  // m and a bar of 250 pixels.
  const double target = (canvasWidth / 3) / (scale * unit);
  if (!std::isfinite(target) || !(target > 0)) return std::nullopt;
  const double p = std::pow(10.0, std::floor(std::log10(target)));
  const double length = target >= 5 * p ? 5 * p : target >= 2 * p ? 2 * p : p;
  return PreviewScaleBar{length, length * unit * scale, formatCompactLength(length) + (imperial ? " ft" : " m")};
}

}  // namespace orvane::user_data
