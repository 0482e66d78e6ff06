#pragma once

#include <array>
#include <optional>

#include "viewfinder/painter/core/depth_of_field_model.h"

namespace orvane::viewfinder {

// The lens behind the viewfinder's depth-of-field simulation.
struct DepthOfFieldLens {
  double focusDistanceMetres = 10;
  bool focusAtInfinity = false;
  double sensorWidthMm = 36;  // of the simulated frame
  double focalLengthMm = 50;
  double fNumber = 2.8;

  friend bool operator==(const DepthOfFieldLens&, const DepthOfFieldLens&) = default;
};

// Blur in screen pixels of subjects away from the focus distance, sorted
// into 31 levels for layered drawing (15 sharp, 16 and up behind the focus,
// below 15 in front of it or everything when focused at infinity).
class DepthOfFieldBlur : public DepthOfFieldModel {
 public:
  static constexpr double kBlurFactor = 1.5;
  static constexpr double kMaxBlur = 32;          // px
  static constexpr double kReferenceBlur = 0.35;  // px
  static constexpr int kLevelCount = 31;
  static constexpr int kSharpLevel = 15;

  explicit DepthOfFieldBlur(const DepthOfFieldLens& lens);

  // Sizes the model for a viewport of `width` px across the frame's width.
  void setViewport(double width, double height);
  // The blur (px, 0 to 32) of a subject `distance` m away.
  double blurAt(double distance) const;
  // The blur of the far background (1000 km), 0 without a viewport.
  double farBackgroundBlur() const;
  // The drawing level (0 to 30) of a subject `distance` m away.
  int blurLevel(double distance) const;
  // Whether a subject at 0.5 m or 100 km would show any blur.
  bool hasNoticeableBlur() const;

  double focusDistanceMm() const { return focusDistanceMm_; }
  bool focusAtInfinity() const { return focusAtInfinity_; }
  double sensorWidthMm() const { return sensorWidthMm_; }
  double focalLengthMm() const { return focalLengthMm_; }
  double fNumber() const { return fNumber_; }
  double pixelsPerMm() const { return pixelsPerMm_; }
  bool viewportKnown() const { return viewportKnown_; }

  // The painter's view of it.
  void sizeForCanvas(double width, double height) override { setViewport(width, height); }
  bool blurActive() const override { return hasNoticeableBlur(); }
  int blurBand(double distanceKm) const override { return blurLevel(distanceKm * 1000); }

 private:
  double focusDistanceMm_;
  bool focusAtInfinity_;
  double sensorWidthMm_;
  double focalLengthMm_;
  double fNumber_;
  double pixelsPerMm_ = 0;
  bool viewportKnown_ = false;
};

// The levels in drawing order, 30 down to 0.
const std::array<int, DepthOfFieldBlur::kLevelCount>& blurLevelOrder();

// What the whole-scene blur depends on in the viewfinder.
struct SceneBlurInputs {
  bool skyOnly = false;
  // Calibrating a background picture held as a decoded image with the
  // terrain overlay on.
  bool calibratingDecodedPictureWithTerrainOverlay = false;
  DepthOfFieldBlur* blur = nullptr;  // none: no blur model
  double viewportWidth = 0;          // px, already swapped in portrait
  double viewportHeight = 0;
};

// The blur (px, a Gaussian's standard deviation) over the whole rendered
// scene: the far-background blur from 0.1 px, else 0.
double sceneBlurRadius(const SceneBlurInputs& inputs);

}  // namespace orvane::viewfinder
