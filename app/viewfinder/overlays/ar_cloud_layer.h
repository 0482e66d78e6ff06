#pragma once

#include <memory>

#include "viewfinder/sky/core/sky_colour_model.h"

class QPainter;

namespace orvane::viewfinder {

struct ArPaintContext;
struct GfsGrid;

// The forecast clouds of the planning hour on the AR overlay: every sky
// direction of the loaded sky weather whose cover is above 0.06 becomes a
// soft disc of 0.05 × the canvas's shorter side (at least 10 px), in the
// colour the Sun and the Moon give that cloud, at 0.6 of its cover. Nothing
// before a sky weather model is loaded, or for a clear one. Keeps the
// colours between paints while the light and the model stay.
class ArCloudLayer {
 public:
  void paint(QPainter& canvas, const ArPaintContext& context);

  // How many times the colours were worked out.
  int colourComputations() const { return memo_.computations(); }

 private:
  std::shared_ptr<const GfsGrid> source_;
  std::shared_ptr<const SkyShadingField> field_;
  SkyColourMemo memo_;
};

}  // namespace orvane::viewfinder
