#include "common/archive/imported_document.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "base/file_stem.h"
#include "base/imported_file_limit.h"
#include "common/archive/archive_reader.h"
#include "common/archive/core/kmz_document_choice.h"
#include "common/archive/core/utf8_stream_repair.h"
#include "common/archive/kml_from_kmz.h"
#include "platform/core/log.h"

namespace orvane::common::inline archive {
namespace {

constexpr auto kLimit = static_cast<std::uintmax_t>(base::kMaxImportedFileBytes);
constexpr std::size_t kChunkBytes = 1 << 16;

std::string fileNameOf(const std::filesystem::path& path) { return path.filename().string(); }

[[noreturn]] void throwTooLarge(const std::filesystem::path& path) {
  throw ImportedDocumentError(ImportedDocumentErrorKind::tooLarge,
                              fileNameOf(path) + ": larger than " + std::to_string(kLimit / (1024 * 1024)) + " MB");
}

// Whether the file opens, and is within the limit by its size.
void checkFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImportedDocumentError(ImportedDocumentErrorKind::cannotOpen, fileNameOf(path) + ": cannot open");
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > kLimit) throwTooLarge(path);
}

// The bytes of a file up to the limit: one that grows while read is refused
// as it passes it.
class FileReader final : public DocumentReader {
 public:
  explicit FileReader(const std::filesystem::path& path) : path_(path), in_(path, std::ios::binary) {
    if (!in_) throw ImportedDocumentError(ImportedDocumentErrorKind::cannotOpen, fileNameOf(path) + ": cannot open");
  }

  std::size_t read(char* buffer, std::size_t size) override {
    in_.read(buffer, static_cast<std::streamsize>(size));
    const auto read = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) {
      throw ImportedDocumentError(ImportedDocumentErrorKind::cannotRead, fileNameOf(path_) + ": cannot read");
    }
    total_ += read;
    if (total_ > kLimit) throwTooLarge(path_);
    return read;
  }

 private:
  std::filesystem::path path_;
  std::ifstream in_;
  std::uintmax_t total_ = 0;
};

[[noreturn]] void throwNoKml(const ArchiveError& error) {
  platform::logLine(std::string("[kmz] ") + error.what());
  throw ImportedDocumentError(ImportedDocumentErrorKind::noKmlDocument, error.what());
}

// The KML entry of a KMZ file as it is unpacked, repaired UTF-8: memory
// holds a chunk of it at a time.
class KmzEntryReader final : public DocumentReader {
 public:
  KmzEntryReader(const std::filesystem::path& path, std::size_t index, const ArchiveLimits& limits) try
      : archive_(ArchiveFile{path}, ArchiveFormat::zip, fileNameOf(path), limits) {
    for (std::size_t i = 0; i <= index; ++i) {
      if (!archive_.nextEntry()) {
        throw ImportedDocumentError(ImportedDocumentErrorKind::noKmlDocument,
                                    fileNameOf(path) + ": the KML document is gone");
      }
    }
  } catch (const ArchiveError& error) {
    throwNoKml(error);
  }

  std::size_t read(char* buffer, std::size_t size) override {
    while (ready_.empty() && !ended_) unpackMore();
    const std::size_t given = std::min(size, ready_.size());
    std::copy_n(ready_.data(), given, buffer);
    ready_.erase(0, given);
    return given;
  }

 private:
  void unpackMore() {
    std::size_t read = 0;
    try {
      read = archive_.readContentChunk(chunk_, sizeof chunk_);
    } catch (const ArchiveError& error) {
      throwNoKml(error);
    }
    if (read == 0) {
      repair_.finish(ready_);
      ended_ = true;
    } else {
      repair_.add(std::string_view(chunk_, read), ready_);
    }
  }

  ArchiveReader archive_;
  Utf8StreamRepair repair_{};
  char chunk_[kChunkBytes];
  std::string ready_{};  // repaired bytes not yet read
  bool ended_ = false;
};

}  // namespace

ImportedDocument ImportedDocument::file(const std::filesystem::path& path) {
  checkFile(path);
  return ImportedDocument(fileNameOf(path), File{path});
}

ImportedDocument ImportedDocument::kmzFile(const std::filesystem::path& path) { return kmzFile(path, kKmzLimits); }

ImportedDocument ImportedDocument::kmzFile(const std::filesystem::path& path, const ArchiveLimits& limits) {
  checkFile(path);
  const std::string name = fileNameOf(path);
  KmzDocumentChoice choice;
  std::optional<std::size_t> chosen;
  try {
    ArchiveReader archive(ArchiveFile{path}, ArchiveFormat::zip, name, limits);
    for (std::size_t index = 0; std::optional<ArchiveEntry> entry = archive.nextEntry(); ++index) {
      if (!choice.wouldChoose(*entry)) continue;
      choice.choose(std::move(*entry));
      chosen = index;
    }
  } catch (const ArchiveError& error) {
    throwNoKml(error);
  }
  if (!chosen) throw ImportedDocumentError(ImportedDocumentErrorKind::noKmlDocument, name + ": no KML document");
  return ImportedDocument(base::fileStemOf(name) + ".kml", KmzEntry{path, *chosen, limits});
}

ImportedDocument ImportedDocument::text(std::string name, std::shared_ptr<const std::string> text) {
  return ImportedDocument(std::move(name), std::move(text));
}

std::unique_ptr<DocumentReader> ImportedDocument::read() const {
  if (const auto* file = std::get_if<File>(&source_)) return std::make_unique<FileReader>(file->path);
  if (const auto* entry = std::get_if<KmzEntry>(&source_)) {
    return std::make_unique<KmzEntryReader>(entry->path, entry->index, entry->limits);
  }
  return std::make_unique<TextDocumentReader>(*std::get<std::shared_ptr<const std::string>>(source_));
}

std::shared_ptr<const std::string> ImportedDocument::wholeText() const {
  if (const auto* text = std::get_if<std::shared_ptr<const std::string>>(&source_)) return *text;
  auto text = std::make_shared<std::string>();
  if (const auto* file = std::get_if<File>(&source_)) {
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file->path, sizeError);
    if (!sizeError) text->reserve(static_cast<std::size_t>(std::min(size, kLimit)));
  }
  const std::unique_ptr<DocumentReader> reader = read();
  char chunk[kChunkBytes];
  while (const std::size_t read = reader->read(chunk, sizeof chunk)) text->append(chunk, read);
  return text;
}

}  // namespace orvane::common::archive
