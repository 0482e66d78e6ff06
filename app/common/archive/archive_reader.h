#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/archive/core/archive_entry.h"

struct archive;
struct archive_entry;

namespace orvane::common::inline archive {

// The container formats read: a ZIP archive, or a tar archive plain or
// compressed with gzip, bzip2 or xz.
enum class ArchiveFormat { zip, tar, gzipTar, bzip2Tar, xzTar };

enum class ArchiveErrorKind {
  unreadable,  // not an archive of the format, or damaged
  tooLarge,    // the entries would unpack to more than the limits allow
};

// An archive that cannot be read; the message names the source and the fault.
class ArchiveError : public std::runtime_error {
 public:
  ArchiveError(ArchiveErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  ArchiveErrorKind kind() const { return kind_; }

 private:
  ArchiveErrorKind kind_;
};

// An archive file on disk, to read a block at a time.
struct ArchiveFile {
  std::filesystem::path path;
};

// What an archive may unpack to: a crafted archive ("zip bomb") must not
// exhaust memory.
struct ArchiveLimits {
  std::size_t maxTotalBytes = std::size_t{1} << 30;  // contents of the entries read, together
  std::size_t maxEntries = 100000;
};

// Reads an archive entry by entry with libarchive, unpacking only the
// contents asked for, so that memory holds what the caller keeps and no more.
// The bytes unpacked are counted against the limits as they come, and an
// entry whose header already declares more than is left is refused before
// any of it is unpacked. `sourceName` (the file's name) starts every error
// message. Every member throws ArchiveError.
class ArchiveReader {
 public:
  // `bytes` must outlive the reader.
  ArchiveReader(std::string_view bytes, ArchiveFormat format, std::string_view sourceName,
                const ArchiveLimits& limits = {});
  // Reads the archive file a block at a time: the packed bytes are never
  // held whole either.
  ArchiveReader(const ArchiveFile& file, ArchiveFormat format, std::string_view sourceName,
                const ArchiveLimits& limits = {});
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // Moves to the next entry, skipping the content of the current one when it
  // was not read; none at the end of the archive. The entry's content is
  // left empty: readContent() unpacks it.
  std::optional<ArchiveEntry> nextEntry();

  // The content of the current entry (a file), unpacked.
  std::string readContent();

  // The next bytes of the current entry's content, at most `size` of them,
  // into `buffer`; 0 at its end. The bytes count against the limits as they
  // come, so an entry whose header understates its size is refused once what
  // it really unpacks to passes them, holding no more than the caller's
  // buffer.
  std::size_t readContentChunk(char* buffer, std::size_t size);

 private:
  struct LibraryDeleter {
    void operator()(struct archive* reader) const;
  };

  void open(ArchiveFormat format);
  [[noreturn]] void throwUnreadable() const;
  [[noreturn]] void throwTooLarge() const;

  std::unique_ptr<struct archive, LibraryDeleter> reader_;
  ArchiveFormat format_;
  std::string sourceName_;
  ArchiveLimits limits_;
  std::size_t entryCount_ = 0;
  std::size_t unpackedBytes_ = 0;
  std::string currentPath_{};
  std::optional<std::uint64_t> declaredSize_{};
  bool contentStarted_ = false;  // whether the current entry's content was read from
};

// The entries of the archive in `bytes`, in the archive's order, with the
// contents of its files. Throws ArchiveError.
std::vector<ArchiveEntry> readArchiveEntries(std::string_view bytes, ArchiveFormat format, std::string_view sourceName,
                                             const ArchiveLimits& limits = {});

}  // namespace orvane::common::archive
