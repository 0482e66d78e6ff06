#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/marker_editor/core/photo_pick_cancellation.h"

class QWidget;

namespace orvane::user_data {

// Every picked photo stays above the byte limit after scaling: "Selected
// photos are still larger than 2 MB after scaling."
class MarkerPhotoTooLargeError : public std::runtime_error {
 public:
  MarkerPhotoTooLargeError();
};

// Writes a picked photo's bytes into `folder` as a new stored photo: the
// name of markerPhotoFileName for `microsecondsSinceEpoch` and the extension
// of `sourceName` (a later microsecond when that name is taken), written
// through a temporary file. Answers the stored name; throws
// std::runtime_error naming the file when it cannot be written.
std::string storeMarkerPhotoCopy(const std::string& sourceName, const std::string& bytes,
                                 const std::filesystem::path& folder, std::int64_t microsecondsSinceEpoch);

// The library intake: asks the image picker for up to `limit` photos
// scaled to 2400 × 2400 px at quality 85, skips those above 2,097,152 bytes,
// copies the others into the marker pictures folder and answers their new
// names in pick order. Throws MarkerPhotoTooLargeError when photos were
// skipped and none was kept; picker and file errors pass through.
QCoro::Task<std::vector<std::string>> pickMarkerPhotos(const QWidget* context, int limit = 10);

// Deletes one stored photo file of the marker pictures folder; a name that
// is not one safe file name is never made a path. Never fails.
void deleteMarkerPhotoFile(const std::string& name);

// The failure of an add as the cancellation rule reads it.
PhotoPickFailure photoPickFailureOf(const std::exception_ptr& error);

}  // namespace orvane::user_data
