#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/core/staged_photo_reference.h"

namespace orvane::user_data {

// A file-system failure of storing a received photo ("Marker photo hash
// collision", "Marker photo target changed", or what the disk said); it fails
// the extraction of that marker.
class MarkerPhotoFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the bytes to `target` through a temporary file beside it (target +
// ".tmp_" + microseconds since the epoch), flushed, then moved onto the
// target. When the target appeared meanwhile with the same bytes the
// temporary file is dropped; with other bytes MarkerPhotoFileError "Marker
// photo target changed". No temporary file is left behind.
void writeFileAtomically(const std::filesystem::path& target, const std::string& bytes);

// Stores a received photo (with data) in `folder` and answers the name it is
// stored under: its own name when that is free or holds the same photo (the
// same bytes, or a file whose embedding-prepared form is these bytes), else
// the name with "_" and the first 12, 20, 32 or 64 hex digits of the bytes'
// SHA-256 before the extension. Throws EmbeddedFileFormatError "Embedded
// marker photo is not a valid image" (checked in a worker) and
// MarkerPhotoFileError "Marker photo hash collision" when all four names hold
// other photos.
QCoro::Task<std::string> storeEmbeddedPhoto(std::filesystem::path folder, EmbeddedPhoto photo);

// storeEmbeddedPhoto of a photo whose bytes were already found to be an image.
QCoro::Task<std::string> storeCheckedEmbeddedPhoto(std::filesystem::path folder, EmbeddedPhoto photo);

// The same for a photo an import staged, already found to be an image: its
// file is moved in under the name storeEmbeddedPhoto picks (and left where it
// is when a file there holds the same photo), and noted as placed
// (StagedPhotoFolder::notePlaced). Throws MarkerPhotoFileError
// when the staged file cannot be read.
QCoro::Task<std::string> storeStagedPhoto(std::filesystem::path folder, StagedPhoto photo);

}  // namespace orvane::user_data
