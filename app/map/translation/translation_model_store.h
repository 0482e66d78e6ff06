#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "map/translation/core/translation_model_catalog.h"

class QNetworkAccessManager;

namespace orvane::map {

// The downloaded model files of the offline translation engine, one file per
// digest in the model folder, written only through "<digest>.part" and one
// rename, so no reader meets a half-written model under its digest name.
class TranslationModelStore {
 public:
  using Progress = std::function<void(std::int64_t completed, std::int64_t total)>;

  // Without a folder getter: "cache/community_translation/bergamot-v1" under
  // the application support folder.
  explicit TranslationModelStore(std::function<std::filesystem::path()> folder = {});
  ~TranslationModelStore();

  // The model folder, created when missing.
  std::filesystem::path modelDirectory() const;
  // The file of `file` when it is present with the catalogue size and digest.
  // A complete file with the wrong digest is deleted; one of the wrong size is
  // left for the next download to replace. Each digest is hashed once per run.
  std::optional<std::filesystem::path> verifiedModelFile(const TranslationModelFile& file);
  // Downloads the files that are not verified, in order; completes when all
  // are present. Fails with the first file's error ("Offline model download
  // cancelled" after cancelDownloads); files finished before stay.
  QCoro::Task<> downloadModelFiles(std::vector<TranslationModelFile> files, Progress onProgress);
  // Transfers one file into `partFile` (no redirects, 20 s to connect, at most
  // 45 s between chunks, never more than the catalogue size).
  QCoro::Task<> downloadModelFile(TranslationModelFile file, std::filesystem::path partFile,
                                  std::function<void(std::int64_t received)> onBytes);
  // Makes every run started before it fail at its next step and aborts the
  // transfer in progress.
  void cancelDownloads();

 private:
  std::function<std::filesystem::path()> folder_;
  std::set<std::string> verified_;
  std::uint64_t generation_ = 0;
  QPointer<QNetworkAccessManager> currentClient_;
};

// The SHA-256 of the file's bytes in lowercase hexadecimal, read in chunks;
// empty when the file cannot be read.
std::string sha256OfFile(const std::filesystem::path& path);

inline constexpr const char* kModelDownloadCancelled = "Offline model download cancelled";

}  // namespace orvane::map
