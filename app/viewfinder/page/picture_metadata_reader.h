#pragma once

#include <QString>

#include "viewfinder/page/core/picture_metadata.h"

namespace orvane::viewfinder {

// What a photo file tells the picture background. Never fails: an unreadable
// file gives a record that is no panorama and holds nothing else; a file
// without a readable EXIF block gives only its panorama hints (read from the
// whole file as text).
PictureMetadata readPictureMetadata(const QString& file);

}  // namespace orvane::viewfinder
