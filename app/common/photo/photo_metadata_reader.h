#pragma once

#include <QByteArray>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/photo/core/photo_metadata.h"

namespace orvane::common::inline photo {

// The EXIF summary of a photo file's bytes (JPEG, TIFF-based raw, CR3 or any
// file with an embedded EXIF block), or nothing when the file has no readable
// EXIF data. Runs in a short-lived background worker; each EXIF source that
// failed on the file is logged with `sourceName` (the file's name) and why.
QCoro::Task<std::optional<PhotoMetadata>> readPhotoMetadataInBackground(QByteArray bytes, std::string sourceName);

}  // namespace orvane::common::photo
