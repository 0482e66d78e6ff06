#include "common/archive/model_archive.h"

#include <optional>

#include "common/archive/archive_reader.h"
#include "common/archive/core/archive_names.h"

namespace orvane::common::inline archive {

namespace {

std::optional<ArchiveFormat> formatOf(const std::string& extension) {
  if (extension == "zip" || extension == "kmz" || extension == "cbz") return ArchiveFormat::zip;
  if (extension == "tar") return ArchiveFormat::tar;
  if (extension == "tar.gz" || extension == "tgz" || extension == "gz") return ArchiveFormat::gzipTar;
  if (extension == "tar.bz2" || extension == "tbz" || extension == "bz2") return ArchiveFormat::bzip2Tar;
  if (extension == "tar.xz" || extension == "txz" || extension == "xz") return ArchiveFormat::xzTar;
  return std::nullopt;
}

}  // namespace

std::vector<ArchiveEntry> openModelArchive(std::string_view fileName, std::string_view bytes) {
  const std::string extension = archiveExtension(fileName).value_or(fileExtension(fileName));
  const std::optional<ArchiveFormat> format = formatOf(extension);
  if (!format) throw ModelImportError("Unsupported archive type: ." + extension);
  try {
    return readArchiveEntries(bytes, *format, fileName);
  } catch (const ArchiveError& error) {
    throw ModelImportError(error.what());
  }
}

}  // namespace orvane::common::archive
