#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

#include "common/photo/photo_exif.h"

class QColor;
class QPainter;
class QSizeF;

namespace orvane::common::inline photo {

// The footer band under an exported capture, drawn by the feature that fills
// it. paint() runs on a background thread, so it must only read its own data.
class CaptureFooter {
 public:
  virtual ~CaptureFooter() = default;
  // True when the footer has nothing to show; no band is added then.
  virtual bool isEmpty() const = 0;
  // Paints the band of `size` (pixels) at the painter's origin on
  // `background`; `scale` is the picture's shorter side in pixels.
  virtual void paint(QPainter& painter, const QColor& background, double scale, const QSizeF& size) const = 0;
};

// The picture `bytes` (any format Qt decodes) as a JPEG file (quality 92):
// turned counter-clockwise by `quarterTurns` × 90°, with the footer band below
// it (its height 96/400 of the shorter side) and the metadata written in.
// Without a footer, turn or metadata the input comes back unchanged. Runs off
// the UI loop; throws std::runtime_error when the picture cannot be decoded
// or encoded.
QCoro::Task<std::string> encodeCaptureJpeg(std::string bytes, std::shared_ptr<const CaptureFooter> footer,
                                           std::optional<PhotoExifInfo> exif, int quarterTurns);

}  // namespace orvane::common::photo
