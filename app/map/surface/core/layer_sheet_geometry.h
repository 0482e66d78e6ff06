#pragma once

#include <optional>

namespace orvane::map {

// The height of the layers sheet as a fraction of the screen height, and the
// rules of its handle: it resizes between the minimum and the fitted maximum,
// is pulled down past the minimum, and closes when pulled far or flung.
struct LayerSheetGeometry {
  static constexpr double kMinSize = 0.28;
  static constexpr double kMaxSize = 0.92;
  // Pulled further than this (logical pixels) when released, the sheet closes.
  static constexpr double kClosePullOffset = 56;
  // A downward fling faster than this (logical pixels per second) closes it.
  static constexpr double kCloseFlingVelocity = 700;

  double size = kMinSize;
  // The fraction the whole content needs; none until measured.
  std::optional<double> fittedMaxSize{};
  // The downward shift while pulled below the minimum, logical pixels >= 0.
  double pullOffset = 0;

  // The fitted maximum clamped to the size range, else kMaxSize.
  double maxSize() const;
  // The size a sheet opens at: the remembered size clamped to the size
  // range, and not above the maximum.
  static double openingSize(double sessionSize, std::optional<double> fittedMaxSize = std::nullopt);

  // A vertical drag of the handle by `delta` pixels (positive downward) on a
  // screen `screenHeight` pixels tall. Ignored without a screen height.
  void drag(double delta, double screenHeight);
  // The end of the drag with its downward velocity (none counts as 0): true
  // when the sheet closes; otherwise the pull springs back.
  bool endDrag(std::optional<double> velocity);
  // A cancelled drag: the pull springs back.
  void cancelDrag() { pullOffset = 0; }

  // The content reported its scroll extent: `sheetHeight` pixels of sheet,
  // `scrollExtent` pixels of content beyond the viewport (negative when the
  // content is shorter than the viewport). Returns true when
  // the fitted maximum changed by more than half a pixel (the sheet then
  // rebuilds); the size follows a lower maximum.
  bool fitContent(double sheetHeight, double scrollExtent, double screenHeight);
};

}  // namespace orvane::map
