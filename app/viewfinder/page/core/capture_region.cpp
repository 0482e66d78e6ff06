/*
 * Works out which rectangle of the view a captured picture covers. Both the simulated frame and
 * the crop go through fitAspectRect, whose empty result is either passed on or replaced by the
 * uncut area.
 */
#include "viewfinder/page/core/capture_region.h"

#include <string_view>

namespace orvane::viewfinder {

bool usesDronePresetFrame(bool aerialOn, std::string_view presetId) {
  return aerialOn && presetId != kCustomDronePresetId;
}

std::optional<common::PlaneRect> fitAspectRect(double ratio, double width, double height) {
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(ratio > 0) || !(width > 0) || !(height > 0)) return std::nullopt;
  double w = width;
  double h = height;
  // A ratio narrower than the area keeps the full height: 1.0 in 1200 by 800 gives 800 by 800 at x
  // 200.
  if (ratio < width / height) {
    w = ratio * height;
  } else {
    h = width / ratio;
  }
  return common::PlaneRect{(width - w) / 2, (height - h) / 2, w, h};
}

namespace {

// The ratio in the area's orientation: a portrait area takes 1 / ratio.
std::optional<common::PlaneRect> fitInArea(double ratio, double width, double height) {
  return fitAspectRect(height > width ? 1 / ratio : ratio, width, height);
}

}  // namespace

std::optional<common::PlaneRect> simulatedFrameRect(const SimulatedFrameInput& input) {
  if (!input.rectilinear || input.pictureOrCameraBackground) return std::nullopt;
  const double aspect = input.aerialOn ? kAerialFrameAspect
                        : input.bodyShortSideMm > 0 ? input.bodyLongSideMm / input.bodyShortSideMm
                                                    : 0;
  if (!(aspect > 0)) return std::nullopt;
  return fitAspectRect(input.portrait ? 1 / aspect : aspect, input.viewWidth, input.viewHeight);
}

common::PlaneRect captureRegion(const CaptureRegionInput& input) {
  const common::PlaneRect whole{0, 0, input.viewWidth, input.viewHeight};
  if (input.fullscreen && !input.aerialOn) return whole;
  // A drone preset drops the composition's ratio here, so the frame below comes back uncut.
  const std::optional<double> ratio = input.dronePresetFrame ? std::nullopt : input.compositionAspect;
  if (input.simulatedFrame) {
    const common::PlaneRect& frame = *input.simulatedFrame;
    if (!ratio) return frame;
    const std::optional<common::PlaneRect> fit = fitInArea(*ratio, frame.width, frame.height);
    if (!fit) return frame;
    // The fit is measured from the frame's own corner, so the frame's origin is added to get view
    // coordinates.
    return {frame.x + fit->x, frame.y + fit->y, fit->width, fit->height};
  }
  if (!ratio) return whole;
  return fitInArea(*ratio, input.viewWidth, input.viewHeight).value_or(whole);
}

}  // namespace orvane::viewfinder
