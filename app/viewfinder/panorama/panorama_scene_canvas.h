#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "viewfinder/panorama/core/panorama_sample_warp.h"
#include "viewfinder/panorama/core/panorama_skyline.h"
#include "viewfinder/scene/core/panorama_sample_layout.h"

namespace orvane::viewfinder {

// A composite that could not be made (no capture to take pixels from, no
// memory for the canvas). The canvas is left without an image.
class PanoramaCompositeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One layer of a panorama render: the equirectangular picture accumulated
// sample by sample, W x W/2 pixels, every cell taken from the one sample the
// layout gives it. Only the worker of the current sample touches it.
class PanoramaSceneCanvas {
 public:
  // `width` is made even and kept within 2 .. 4096.
  PanoramaSceneCanvas(std::shared_ptr<const PanoramaSampleLayout> layout, int width);

  const PanoramaSampleLayout& layout() const { return *layout_; }
  int width() const { return width_; }
  int height() const { return width_ / 2; }
  // The picture so far; none before the first sample.
  const std::optional<QImage>& image() const { return image_; }

  // Hands the picture to the caller and leaves none.
  std::optional<QImage> takeImage();
  // Lets go of the picture, if any.
  void releaseImage() { image_.reset(); }

  // Adds the cells `sampleIndex` owns, taking their pixels from its capture
  // `sampleImage` at `frame`'s mapping of each corner's sample-view point.
  // The cells replace what the canvas held there (no other sample paints
  // them, so nothing else changes); a sample that owns no cell leaves the
  // picture as it was. The capture is released before this returns. Throws
  // PanoramaCompositeError for a null capture or a picture that cannot be
  // made, with the canvas left without a picture.
  void compositePanoramaSample(int sampleIndex, QImage sampleImage, const SampleCaptureFrame& frame);

 private:
  std::shared_ptr<const PanoramaSampleLayout> layout_;
  int width_;
  std::optional<QImage> image_;
};

// The skyline profile of a finished terrain layer, read from its raw RGBA
// bytes (see the pure extractSkylineProfile): 360 values of -90 for a null
// image. The image stays the caller's.
std::vector<double> extractSkylineProfile(const QImage& terrain);

}  // namespace orvane::viewfinder
