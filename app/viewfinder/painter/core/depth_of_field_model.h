#pragma once

namespace orvane::viewfinder {

// What the painter asks of the depth-of-field simulation: size it for the
// canvas, whether blur shows at all, and the blur band of a distance (15
// sharp, above it behind the focus, below it in front).
class DepthOfFieldModel {
 public:
  virtual ~DepthOfFieldModel() = default;
  virtual void sizeForCanvas(double width, double height) = 0;
  virtual bool blurActive() const = 0;
  virtual int blurBand(double distanceKm) const = 0;
};

}  // namespace orvane::viewfinder
