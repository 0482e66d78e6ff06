/*
 * Lends the application's common image picker to the correction flow behind a replaceable
 * interface. One function-local slot holds the picker in use. Both picking and fitting hand the
 * work to the common code and move the resulting name and bytes into PickedImage.
 */
#include "map/selection/ui/override/correction_image_picker.h"

#include <utility>

#include "common/widgets/dialogs/image_picker.h"

namespace orvane::map {
namespace {

// The application's image picker, its images as the sheet keeps them.
class SharedImagePicker final : public CorrectionImagePicker {
 public:
  QCoro::Task<std::vector<PickedImage>> pickImages(const QWidget* context, int limit, int maxDimension,
                                                   int quality) override {
    std::vector<common::PickedImageFile> picked =
        co_await common::imagePicker().pickImages(context, limit, maxDimension, quality);
    std::vector<PickedImage> images;
    for (common::PickedImageFile& image : picked) {
      images.push_back(PickedImage{std::move(image.baseName), std::move(image.bytes)});
    }
    co_return images;
  }
};

std::unique_ptr<CorrectionImagePicker>& slot() {
  static std::unique_ptr<CorrectionImagePicker> picker;
  return picker;
}

}  // namespace

CorrectionImagePicker& correctionImagePicker() {
  // An empty slot, on first use or after null was set, is filled here, so the returned reference
  // always has an object behind it. A later setCorrectionImagePicker() destroys that object, so
  // callers should not keep the reference.
  if (!slot()) slot() = std::make_unique<SharedImagePicker>();
  return *slot();
}

void setCorrectionImagePicker(std::unique_ptr<CorrectionImagePicker> picker) { slot() = std::move(picker); }

std::optional<PickedImage> fitPickedImage(std::string baseName, const std::string& bytes, int maxDimension,
                                          int quality) {
  std::optional<common::PickedImageFile> fitted =
      common::fitPickedImage(std::move(baseName), bytes, maxDimension, quality);
  if (!fitted) return std::nullopt;
  return PickedImage{std::move(fitted->baseName), std::move(fitted->bytes)};
}

}  // namespace orvane::map
