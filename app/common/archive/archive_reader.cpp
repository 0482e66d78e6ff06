#include "common/archive/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

namespace orvane::common::inline archive {

namespace {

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

// Only the format asked for: a file named .zip that holds something else is
// refused rather than read as whatever libarchive recognises.
void supportOnly(struct archive* reader, ArchiveFormat format) {
  switch (format) {
    case ArchiveFormat::zip:
      archive_read_support_format_zip(reader);
      break;
    case ArchiveFormat::tar:
      archive_read_support_format_tar(reader);
      break;
    case ArchiveFormat::gzipTar:
      archive_read_support_filter_gzip(reader);
      archive_read_support_format_tar(reader);
      break;
    case ArchiveFormat::bzip2Tar:
      archive_read_support_filter_bzip2(reader);
      archive_read_support_format_tar(reader);
      break;
    case ArchiveFormat::xzTar:
      archive_read_support_filter_xz(reader);
      archive_read_support_format_tar(reader);
      break;
  }
}

}  // namespace

void ArchiveReader::LibraryDeleter::operator()(struct archive* reader) const { archive_read_free(reader); }

ArchiveReader::ArchiveReader(std::string_view bytes, ArchiveFormat format, std::string_view sourceName,
                             const ArchiveLimits& limits)
    : reader_(archive_read_new()), format_(format), sourceName_(sourceName), limits_(limits) {
  if (!reader_) throw std::bad_alloc();
  supportOnly(reader_.get(), format);
  if (archive_read_open_memory(reader_.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) throwUnreadable();
}

ArchiveReader::ArchiveReader(const ArchiveFile& file, ArchiveFormat format, std::string_view sourceName,
                             const ArchiveLimits& limits)
    : reader_(archive_read_new()), format_(format), sourceName_(sourceName), limits_(limits) {
  if (!reader_) throw std::bad_alloc();
  supportOnly(reader_.get(), format);
  constexpr std::size_t kBlockBytes = 1 << 16;
  if (archive_read_open_filename(reader_.get(), file.path.c_str(), kBlockBytes) != ARCHIVE_OK) throwUnreadable();
}

void ArchiveReader::throwUnreadable() const {
  throw ArchiveError(ArchiveErrorKind::unreadable, sourceName_ + ": not a readable " + formatName(format_) + " (" +
                                                       libraryError(reader_.get()) + ")");
}

void ArchiveReader::throwTooLarge() const {
  throw ArchiveError(ArchiveErrorKind::tooLarge, sourceName_ + ": the entries unpack to more than " +
                                                     std::to_string(limits_.maxTotalBytes) + " bytes");
}

ArchiveReader::~ArchiveReader() = default;

std::optional<ArchiveEntry> ArchiveReader::nextEntry() {
  struct archive_entry* header = nullptr;
  const int status = archive_read_next_header(reader_.get(), &header);
  if (status == ARCHIVE_EOF) return std::nullopt;
  if (status < ARCHIVE_WARN) {
    throw ArchiveError(ArchiveErrorKind::unreadable, sourceName_ + ": damaged " + formatName(format_) + " after " +
                                                         std::to_string(entryCount_) + " entries (" +
                                                         libraryError(reader_.get()) + ")");
  }
  if (entryCount_ >= limits_.maxEntries) {
    throw ArchiveError(ArchiveErrorKind::tooLarge,
                       sourceName_ + ": more than " + std::to_string(limits_.maxEntries) + " entries");
  }
  ++entryCount_;
  ArchiveEntry entry;
  const char* path = archive_entry_pathname(header);
  entry.path = path != nullptr ? path : "";
  entry.isFile = archive_entry_filetype(header) == AE_IFREG;
  currentPath_ = entry.path;
  declaredSize_.reset();
  contentStarted_ = false;
  if (archive_entry_size_is_set(header) != 0 && archive_entry_size(header) > 0) {
    declaredSize_ = static_cast<std::uint64_t>(archive_entry_size(header));
  }
  return entry;
}

std::size_t ArchiveReader::readContentChunk(char* buffer, std::size_t size) {
  if (!contentStarted_) {
    contentStarted_ = true;
    // A bomb usually says what it unpacks to: refused before any of it is unpacked.
    if (declaredSize_ && *declaredSize_ > limits_.maxTotalBytes - unpackedBytes_) throwTooLarge();
  }
  // Never more than one byte past what is left: that byte is the refusal.
  const std::size_t allowed = std::min(size, limits_.maxTotalBytes - unpackedBytes_ + 1);
  const la_ssize_t read = archive_read_data(reader_.get(), buffer, allowed);
  if (read < 0) {
    throw ArchiveError(ArchiveErrorKind::unreadable, sourceName_ + ": cannot read the entry \"" + currentPath_ +
                                                         "\" (" + libraryError(reader_.get()) + ")");
  }
  unpackedBytes_ += static_cast<std::size_t>(read);
  if (unpackedBytes_ > limits_.maxTotalBytes) throwTooLarge();
  return static_cast<std::size_t>(read);
}

std::string ArchiveReader::readContent() {
  std::string content;
  char buffer[65536];
  // The first read refuses a declared size past the limit, so the reserve stays within it.
  std::size_t read = readContentChunk(buffer, sizeof buffer);
  // The declared size is only a hint (a header may lie).
  if (declaredSize_) content.reserve(static_cast<std::size_t>(*declaredSize_));
  while (read > 0) {
    content.append(buffer, read);
    read = readContentChunk(buffer, sizeof buffer);
  }
  return content;
}

std::vector<ArchiveEntry> readArchiveEntries(std::string_view bytes, ArchiveFormat format, std::string_view sourceName,
                                             const ArchiveLimits& limits) {
  ArchiveReader reader(bytes, format, sourceName, limits);
  std::vector<ArchiveEntry> entries;
  while (std::optional<ArchiveEntry> entry = reader.nextEntry()) {
    if (entry->isFile) entry->content = reader.readContent();
    entries.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace orvane::common::archive
