#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

#include "map/selection/override/marker_override_sheet_state.h"

class QWidget;

namespace orvane::map {

// The platform's image picker: lets the user choose several images and hands
// them back scaled to fit within a square, re-encoded at a quality when they
// had to be scaled. Tests put their own in place of the window system's.
class CorrectionImagePicker {
 public:
  virtual ~CorrectionImagePicker() = default;
  // Up to `limit` images (more chosen ones are dropped), each fitting
  // `maxDimension` x `maxDimension` pixels; JPEG at `quality` (0-100) when
  // scaled. Empty when the user cancels. Files that cannot be read as images
  // are skipped and logged.
  virtual QCoro::Task<std::vector<PickedImage>> pickImages(const QWidget* context, int limit, int maxDimension,
                                                           int quality) = 0;
};

// The picker in use: the application's image picker unless a test set another.
CorrectionImagePicker& correctionImagePicker();
// Replaces the picker (tests); null puts the file dialog back.
void setCorrectionImagePicker(std::unique_ptr<CorrectionImagePicker> picker);

// Scales an image file's bytes to fit `maxDimension`, re-encoding as JPEG at
// `quality` only when it had to shrink; none when the bytes are no image.
std::optional<PickedImage> fitPickedImage(std::string baseName, const std::string& bytes, int maxDimension,
                                          int quality);

}  // namespace orvane::map
