#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::common::inline widgets {

// An image the user picked, as the picker hands it over: the picked file's
// name without its folder and the bytes of the (possibly scaled) image.
struct PickedImageFile {
  std::string baseName;
  std::string bytes;
  friend bool operator==(const PickedImageFile&, const PickedImageFile&) = default;
};

// The platform's image picker: the user chooses several images from the
// photo library (here: image files), handed back scaled to fit a square and
// re-encoded at a quality when they had to shrink. Tests put their own in
// place of the window system's.
class ImagePicker {
 public:
  virtual ~ImagePicker() = default;
  // Up to `limit` images in the order chosen (more are dropped), each fitting
  // `maxDimension` × `maxDimension` pixels; JPEG at `quality` (0-100) when
  // scaled. Empty when the user picks none. Files that cannot be read as
  // images are skipped and logged. A platform failure throws PlatformError.
  virtual QCoro::Task<std::vector<PickedImageFile>> pickImages(const QWidget* context, int limit, int maxDimension,
                                                               int quality) = 0;
};

// The picker in use: the window system's file panel unless a test set another.
ImagePicker& imagePicker();
// Replaces the picker (tests); null puts the file panel back.
void setImagePicker(std::unique_ptr<ImagePicker> picker);

// An image file's bytes made to fit `maxDimension`: unchanged when they fit
// already, else scaled (keeping the aspect) and re-encoded as JPEG at
// `quality`, the name's extension then ".jpg". None when the bytes are no image.
std::optional<PickedImageFile> fitPickedImage(std::string baseName, const std::string& bytes, int maxDimension,
                                              int quality);

}  // namespace orvane::common::widgets
