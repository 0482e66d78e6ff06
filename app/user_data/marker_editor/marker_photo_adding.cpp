/*
 * Brings picked photos into the marker pictures folder, removes stored ones and reduces a failed
 * pick to plain fields. After the picker answers, pickMarkerPhotos passes each photo within the
 * byte limit to storeMarkerPhotoCopy, which names it from the clock and the source's extension.
 * Callers handle bare file names; the folder is looked up again when a file is deleted.
 */
#include "user_data/marker_editor/marker_photo_adding.h"

#include <chrono>
#include <fstream>
#include <optional>

#include "common/widgets/dialogs/image_picker.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"
#include "user_data/marker_editor/core/marker_photo_names.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::user_data {

namespace {

// The source's extension as the stored name takes it: from the last "." of
// the base name on, none when there is no "." or it is the first character.
std::string sourceExtension(const std::string& sourceName) {
  // Only "/" separates folders here. "trip/lake.tar.jpg" gives ".jpg", while ".jpg" alone gives
  // nothing.
  const std::size_t slash = sourceName.find_last_of('/');
  const std::string base = slash == std::string::npos ? sourceName : sourceName.substr(slash + 1);
  const std::size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  return base.substr(dot);
}

// Wall clock time, which can repeat or step back, so the name's uniqueness rests on the search in
// storeMarkerPhotoCopy.
std::int64_t nowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

MarkerPhotoTooLargeError::MarkerPhotoTooLargeError()
    : std::runtime_error("Selected photos are still larger than " + std::to_string(kMarkerPhotoLimitMegabytes) +
                         " MB after scaling.") {}

std::string storeMarkerPhotoCopy(const std::string& sourceName, const std::string& bytes,
                                 const std::filesystem::path& folder, std::int64_t microsecondsSinceEpoch) {
  const std::string extension = sourceExtension(sourceName);
  std::string name = markerPhotoFileName(microsecondsSinceEpoch, extension);
  // Photos of one pick can share a microsecond: the next free one is taken.
  std::error_code ignored;
  // An error while looking counts as a free name, which ends the loop and leaves it to the write
  // below to report the trouble.
  while (std::filesystem::exists(folder / name, ignored)) {
    name = markerPhotoFileName(++microsecondsSinceEpoch, extension);
  }
  const std::filesystem::path target = folder / name;
  // Kept in the target's folder so that the rename stays within one file system.
  const std::filesystem::path partial = folder / (name + ".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check because buffered bytes may reach the disk only now; a full disk can
    // first show here.
    out.close();
    if (!out) {
      // An error from this removal is ignored so that the caller gets the write error instead.
      std::filesystem::remove(partial, ignored);
      throw std::runtime_error(target.string() + ": could not be written");
    }
  }
  std::error_code renamed;
  // The error code form leaves room to remove the partial file before throwing.
  std::filesystem::rename(partial, target, renamed);
  if (renamed) {
    std::filesystem::remove(partial, ignored);
    throw std::runtime_error(target.string() + ": could not be written (" + renamed.message() + ")");
  }
  return name;
}

QCoro::Task<std::vector<std::string>> pickMarkerPhotos(const QWidget* context, int limit) {
  std::vector<common::PickedImageFile> picked =
      co_await common::imagePicker().pickImages(context, limit, kMarkerPhotoMaxPixels, kMarkerPhotoQuality);
  // Holds the limit even if the picker answers with more; the first ones picked are kept.
  if (static_cast<int>(picked.size()) > limit) picked.resize(static_cast<std::size_t>(limit));
  // An empty pick ends here, so it is never mistaken for one whose photos were all too large.
  if (picked.empty()) co_return std::vector<std::string>{};
  const std::filesystem::path folder = markerPicturesDirectory();
  std::vector<std::string> names;
  int skipped = 0;
  for (const common::PickedImageFile& image : picked) {
    // A photo of exactly the limit is kept.
    if (static_cast<std::int64_t>(image.bytes.size()) > kMarkerPhotoByteLimit) {
      ++skipped;
      continue;
    }
    names.push_back(storeMarkerPhotoCopy(image.baseName, image.bytes, folder, nowMicroseconds()));
  }
  // With three picked and one too large, the two stored names are returned and nothing is thrown;
  // the error is for a pick that yields none.
  if (skipped > 0 && names.empty()) throw MarkerPhotoTooLargeError();
  co_return names;
}

// The name is checked before any path is built from it. A file that is already missing is no
// error, and the handler below covers a file system error from the lookup.
void deleteMarkerPhotoFile(const std::string& name) {
  if (!isSafeMarkerPictureName(name)) return;
  try {
    if (const std::optional<std::filesystem::path> file = markerPictureFile(name)) {
      std::error_code ignored;
      std::filesystem::remove(*file, ignored);
    }
  } catch (const std::filesystem::filesystem_error& error) {
    // The name is already gone from the marker; a file left behind costs only space.
    platform::logLine(std::string("[marker editor] photo file not deleted: ") + error.what());
  }
}

// Needs a non-null pointer, since rethrowing a null one is undefined. PlatformError comes first so
// that its code and message are kept; for other errors both stay none and only the description is
// filled.
PhotoPickFailure photoPickFailureOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::PlatformError& platformError) {
    return {platformError.code(), platformError.message(), platformError.what()};
  } catch (const std::exception& other) {
    return {std::nullopt, std::nullopt, other.what()};
  } catch (...) {
    return {std::nullopt, std::nullopt, platform::describeError(error)};
  }
}

}  // namespace orvane::user_data
