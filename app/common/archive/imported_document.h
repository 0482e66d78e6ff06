#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "common/archive/archive_reader.h"
#include "common/archive/core/document_reader.h"

namespace orvane::common::inline archive {

enum class ImportedDocumentErrorKind {
  cannotOpen,     // the file is missing or may not be read
  cannotRead,     // reading it failed part way
  tooLarge,       // larger than base::kMaxImportedFileBytes, or grew past it while read
  noKmlDocument,  // a KMZ that is no ZIP archive, holds no KML file or whose KML unpacks past the limit
};

// A document that could not be read. The kind tells the user why; the
// message names the file and the fault, for the log.
class ImportedDocumentError : public std::runtime_error {
 public:
  ImportedDocumentError(ImportedDocumentErrorKind kind, const std::string& what)
      : std::runtime_error(what), kind_(kind) {}
  ImportedDocumentErrorKind kind() const { return kind_; }

 private:
  ImportedDocumentErrorKind kind_;
};

// A document an import reads, as many times as it has passes, without
// holding it: a file on disk, the KML document of a KMZ file on disk (read
// as it is unpacked), or a text already in memory. Every read starts afresh
// and counts the bytes as they come: a file's against
// base::kMaxImportedFileBytes, a KMZ document's against its ArchiveLimits.
// Only the file's name and where the document lies are kept, so a copy is
// cheap.
class ImportedDocument {
 public:
  // The file at `path`, named by its file name. Throws ImportedDocumentError
  // (cannotOpen; tooLarge by its size, before a byte is read).
  static ImportedDocument file(const std::filesystem::path& path);
  // The KML document of the KMZ file at `path` (see kmlTextFromKmz for which
  // entry), named after the file with ".kml". Throws ImportedDocumentError
  // (as file(); noKmlDocument for a file that is no ZIP archive or holds no
  // KML file, logged with the fault). Only the entries' headers are read;
  // the document's reads unpack it within `limits` (kKmzLimits unless told).
  static ImportedDocument kmzFile(const std::filesystem::path& path);
  static ImportedDocument kmzFile(const std::filesystem::path& path, const ArchiveLimits& limits);
  // A text in memory, shared by every read.
  static ImportedDocument text(std::string name, std::shared_ptr<const std::string> text);

  // The name shown for the document, with its extension.
  const std::string& name() const { return name_; }

  // A reader from the document's first byte. A file that grows past the limit
  // while read fails with tooLarge as the bytes pass it. A KMZ document is
  // UTF-8 with malformed bytes replaced by U+FFFD; one that unpacks past the
  // limits fails with noKmlDocument as the bytes pass them (logged). Throws
  // ImportedDocumentError.
  std::unique_ptr<DocumentReader> read() const;

  // The whole document as text, for the readers that need all of it at once:
  // the text itself when it came as one, else read anew.
  std::shared_ptr<const std::string> wholeText() const;

 private:
  struct File {
    std::filesystem::path path;
  };
  struct KmzEntry {
    std::filesystem::path path;
    std::size_t index;  // of the document among the archive's entries
    ArchiveLimits limits;
  };
  using Source = std::variant<File, KmzEntry, std::shared_ptr<const std::string>>;

  ImportedDocument(std::string name, Source source) : name_(std::move(name)), source_(std::move(source)) {}

  std::string name_;
  Source source_;
};

}  // namespace orvane::common::archive
