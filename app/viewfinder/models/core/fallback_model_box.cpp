#include "viewfinder/models/core/fallback_model_box.h"

namespace orvane::viewfinder {

std::optional<common::MeshModel> fallbackModelBox(double widthMillimetres, double heightMillimetres) {
  // Written as negated comparisons so that NaN counts as a missing dimension, just like zero or a
  // negative value.
  if (!(widthMillimetres > 0) && !(heightMillimetres > 0)) return std::nullopt;
  const double w = widthMillimetres > 0 ? widthMillimetres : 10000;
  const double h = heightMillimetres > 0 ? heightMillimetres : 10000;
  common::MeshModel box;
  box.vertices = {-w / 2, 0, 0, w / 2, 0, 0, w / 2, 0, h, -w / 2, 0, h};
  box.faces = {{0, 1, 2}, {0, 2, 3}};
  box.faceMaterials = {"box", "box"};
  box.materials = {{"box", kFallbackBoxColour}};
  return box;
}

}  // namespace orvane::viewfinder
