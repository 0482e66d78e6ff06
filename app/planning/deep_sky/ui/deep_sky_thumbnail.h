#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/deep_sky_image_record.h"

namespace orvane::planning {

class DeepSkyPhotoView;

// The 48 x 48 square picture of a deep-sky object in list rows: on black with
// rounded corners (8), its asset photo when it has one, else its downloaded
// photo (DeepSkyPhotoView), and its type icon when it has no picture record
// or the picture fails.
class DeepSkyThumbnail : public QWidget {
 public:
  static constexpr int kSize = 48;
  static constexpr double kCornerRadius = 8;

  explicit DeepSkyThumbnail(const common::DeepSkyObject& object, QWidget* parent = nullptr);

  // The asset photo shown, none when the type icon or the photo view shows.
  const std::optional<QImage>& assetPhoto() const { return assetPhoto_; }
  // The photo view of a downloaded photo, or null.
  DeepSkyPhotoView* photoView() const { return photoView_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string typeCode_;
  std::optional<QImage> assetPhoto_;
  DeepSkyPhotoView* photoView_ = nullptr;
};

// The decode width of a thumbnail: ceil(device pixel ratio x 48).
int deepSkyThumbnailDecodeWidth(double devicePixelRatio);

}  // namespace orvane::planning
