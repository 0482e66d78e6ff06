#include "common/archive/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace orvane::common::inline archive {

namespace {

struct ReaderDeleter {
  void operator()(struct archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<struct archive, ReaderDeleter>;

[[noreturn]] void fail(ArchiveErrorKind kind, std::string_view sourceName, const std::string& what) {
  throw ArchiveError(kind, std::string(sourceName) + ": " + what);
}

std::string libraryError(struct archive* reader) {
  const char* text = archive_error_string(reader);
  return text != nullptr ? text : "unknown archive error";
}

const char* formatName(ArchiveFormat format) {
  switch (format) {
    case ArchiveFormat::zip: return "ZIP archive";
    case ArchiveFormat::tar: return "tar archive";
    case ArchiveFormat::gzipTar: return "gzip-compressed tar archive";
    case ArchiveFormat::bzip2Tar: return "bzip2-compressed tar archive";
    case ArchiveFormat::xzTar: return "xz-compressed tar archive";
  }
  return "archive";
}

Reader openReader(ArchiveFormat format) {
  Reader reader(archive_read_new());
  if (!reader) throw std::bad_alloc();
  // Only the format asked for: a file named .zip that holds something else is
  // refused rather than read as whatever libarchive recognises.
  switch (format) {
    case ArchiveFormat::zip:
      archive_read_support_format_zip(reader.get());
      break;
    case ArchiveFormat::tar:
      archive_read_support_format_tar(reader.get());
      break;
    case ArchiveFormat::gzipTar:
      archive_read_support_filter_gzip(reader.get());
      archive_read_support_format_tar(reader.get());
      break;
    case ArchiveFormat::bzip2Tar:
      archive_read_support_filter_bzip2(reader.get());
      archive_read_support_format_tar(reader.get());
      break;
    case ArchiveFormat::xzTar:
      archive_read_support_filter_xz(reader.get());
      archive_read_support_format_tar(reader.get());
      break;
  }
  return reader;
}

}  // namespace

std::vector<ArchiveEntry> readArchiveEntries(std::string_view bytes, ArchiveFormat format, std::string_view sourceName,
                                             const ArchiveLimits& limits) {
  Reader reader = openReader(format);
  if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    fail(ArchiveErrorKind::unreadable, sourceName,
         std::string("not a readable ") + formatName(format) + " (" + libraryError(reader.get()) + ")");
  }
  std::vector<ArchiveEntry> entries;
  std::size_t totalBytes = 0;
  for (;;) {
    struct archive_entry* header = nullptr;
    const int status = archive_read_next_header(reader.get(), &header);
    if (status == ARCHIVE_EOF) break;
    if (status < ARCHIVE_WARN) {
      fail(ArchiveErrorKind::unreadable, sourceName,
           std::string("damaged ") + formatName(format) + " after " + std::to_string(entries.size()) +
               " entries (" + libraryError(reader.get()) + ")");
    }
    if (entries.size() >= limits.maxEntries) {
      fail(ArchiveErrorKind::tooLarge, sourceName, "more than " + std::to_string(limits.maxEntries) + " entries");
    }
    ArchiveEntry entry;
    const char* path = archive_entry_pathname(header);
    entry.path = path != nullptr ? path : "";
    entry.isFile = archive_entry_filetype(header) == AE_IFREG;
    if (entry.isFile) {
      char buffer[65536];
      for (;;) {
        const la_ssize_t read = archive_read_data(reader.get(), buffer, sizeof buffer);
        if (read == 0) break;
        if (read < 0) {
          fail(ArchiveErrorKind::unreadable, sourceName,
               "cannot read the entry \"" + entry.path + "\" (" + libraryError(reader.get()) + ")");
        }
        totalBytes += static_cast<std::size_t>(read);
        if (totalBytes > limits.maxTotalBytes) {
          fail(ArchiveErrorKind::tooLarge, sourceName,
               "the entries unpack to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
        }
        entry.content.append(buffer, static_cast<std::size_t>(read));
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace orvane::common::archive
