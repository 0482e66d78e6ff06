#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/archive/core/archive_entry.h"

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

// What an archive may unpack to: a crafted archive ("zip bomb") must not
// exhaust memory.
struct ArchiveLimits {
  std::size_t maxTotalBytes = std::size_t{1} << 30;  // contents of all entries together
  std::size_t maxEntries = 100000;
};

// The entries of the archive in `bytes`, in the archive's order, with the
// contents of its files, read with libarchive. `sourceName` (the file's name)
// starts every error message. Throws ArchiveError.
std::vector<ArchiveEntry> readArchiveEntries(std::string_view bytes, ArchiveFormat format, std::string_view sourceName,
                                             const ArchiveLimits& limits = {});

}  // namespace orvane::common::archive
