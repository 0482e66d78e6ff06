#include "common/photo/photo_metadata_reader.h"

#include <utility>
#include <vector>

#include "common/photo/core/exif_sources.h"
#include "common/photo/exif_decoder.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::common::inline photo {

namespace {

struct ExifReading {
  std::optional<PhotoMetadata> summary;
  std::vector<std::string> problems;
};

// Logged on the UI loop, where the log sink lives.
QCoro::Task<std::optional<PhotoMetadata>> loggedReading(QCoro::Task<ExifReading> work, std::string sourceName) {
  ExifReading reading = co_await std::move(work);
  for (const std::string& problem : reading.problems) platform::logLine("[exif] " + sourceName + ": " + problem);
  co_return std::move(reading.summary);
}

}  // namespace

QCoro::Task<std::optional<PhotoMetadata>> readPhotoMetadataInBackground(QByteArray bytes, std::string sourceName) {
  // Not a coroutine itself: the bytes move into the worker's function directly.
  return loggedReading(platform::runInBackground([bytes = std::move(bytes)]() mutable {
                         ExifReading result;
                         // The worker owns the bytes, so a raw file's header is read in place.
                         const std::span<std::uint8_t> view(reinterpret_cast<std::uint8_t*>(bytes.data()),
                                                            static_cast<std::size_t>(bytes.size()));
                         result.summary = readPhotoMetadataInPlace(
                             view, &decodeTiffExif, [&result](std::string_view source, std::string_view error) {
                               result.problems.push_back(std::string(source) + ": " + std::string(error));
                             });
                         return result;
                       }),
                       std::move(sourceName));
}

}  // namespace orvane::common::photo
