#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <stdexcept>
#include <string_view>

#include "planning/deep_sky/core/deep_sky_image_record.h"

namespace orvane::planning {

// Why photo bytes gave no picture; the message names the photo.
class DeepSkyPhotoDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first frame of the photo bytes, scaled down to `width` pixels wide
// (never enlarged, aspect kept). Throws DeepSkyPhotoDecodeError naming
// `source` when the bytes are no picture the app can read. Any thread.
QImage decodeDeepSkyPhotoBytes(std::string_view bytes, int width, std::string_view source);

// The record's photo (loadDeepSkyPhoto) decoded off the UI loop at `width`;
// any load or decode failure fails the call.
QCoro::Task<QImage> decodeDeepSkyPhoto(DeepSkyImageRecord record, int width);

}  // namespace orvane::planning
