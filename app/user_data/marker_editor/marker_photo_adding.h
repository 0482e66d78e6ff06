#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/marker_editor/core/photo_pick_cancellation.h"

class QWidget;

namespace orvane::user_data {

// The picker of marker photos: the photo library (files the user picks) or
// the device camera. Tests put their own in place of the window system's.
class MarkerPhotoPicker {
 public:
  virtual ~MarkerPhotoPicker() = default;
  // Up to `limit` photo files; empty when the user picks none. A failure
  // throws MarkerPhotoPickError.
  virtual QCoro::Task<std::vector<std::filesystem::path>> pickPhotos(const QWidget* context, int limit) = 0;
  // One photo taken with the camera, none when the user takes none.
  virtual QCoro::Task<std::optional<std::filesystem::path>> takePhoto(const QWidget* context) = 0;
};

// A failure of the picker, with the platform's code and message when it gave them.
class MarkerPhotoPickError : public std::runtime_error {
 public:
  explicit MarkerPhotoPickError(PhotoPickFailure failure)
      : std::runtime_error(failure.text), failure_(std::move(failure)) {}
  const PhotoPickFailure& failure() const { return failure_; }

 private:
  PhotoPickFailure failure_;
};

// A photo that stays above the byte limit after scaling; the text says so.
class MarkerPhotoTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The picker in use: the window system's file panel unless a test set another.
MarkerPhotoPicker& markerPhotoPicker();
void setMarkerPhotoPicker(std::unique_ptr<MarkerPhotoPicker> picker);

// Scales the photo file to fit 2400 × 2400 pixels (JPEG quality 85; PNG and
// WebP keep their format) and writes it into `folder` under its new name
// (markerPhotoFileName). None when it stays above 2 MiB. Throws
// std::runtime_error naming the file when it cannot be read or written.
std::optional<std::string> storeScaledMarkerPhoto(const std::filesystem::path& source,
                                                  const std::filesystem::path& folder);

// Picks photos (the camera with `fromCamera`, else up to 10 from the library),
// stores each kept one in the marker pictures folder, and answers the new
// names in order. Throws MarkerPhotoTooLarge when the camera photo, or every
// picked photo, stays too large; the picker's errors pass through.
QCoro::Task<std::vector<std::string>> pickAndStoreMarkerPhotos(const QWidget* context, bool fromCamera);

// The failure of an add as the cancellation rule reads it.
PhotoPickFailure photoPickFailureOf(const std::exception_ptr& error);

}  // namespace orvane::user_data
