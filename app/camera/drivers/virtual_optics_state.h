#pragma once

#include <QByteArray>

namespace orvane::camera {

// The optics of the virtual rig that its camera and its focuser share: where
// the bright target sits in the picture and where the virtual focuser stands.
// UI loop only.
class VirtualOpticsState {
 public:
  static constexpr int kPreviewWidth = 480;
  static constexpr int kPreviewHeight = 320;
  static constexpr int kPreviewQuality = 85;
  // The focuser position at which the target is sharp.
  static constexpr int kSharpPosition = 30'000;

  // Offset of the target from the picture's centre, in preview pixels
  // (x to the right, y down).
  double imageOffsetX = 0;
  double imageOffsetY = 0;
  int focuserPosition = kSharpPosition;

  // One preview frame: a JPEG (480 x 320, quality 85) of a bright disc on a
  // dark sky, moved by the image offsets and blurred the more the focuser
  // stands away from kSharpPosition.
  QByteArray renderPreviewJpeg() const;
  // The blur radius in preview pixels at the present focuser position.
  double blurRadius() const;
};

}  // namespace orvane::camera
