/*
 * Turns the picture references of a marker into file names in the marker picture folder, copying
 * the bytes there when no file of that name exists. Each reference is either kept as it is,
 * decoded from its own text or read from a file under the chosen folder's tree; the latter two
 * meet in one store step. The importer object carries the state from marker to marker: the target
 * folder, looked up once, and the names already dealt with, which are answered without reading or
 * decoding again. Unusable references are counted and do not stop the rest, but a failed write of
 * a picture read from a file ends the import call with an exception.
 */
#include "user_data/mobile_import/core/mobile_picture_importer.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "base/base64_text.h"
#include "base/safe_file_name.h"

namespace orvane::user_data {

namespace {

constexpr std::string_view kServerPrefix = "SERVER:";
constexpr std::string_view kPicturesPart = "/pictures/";

const std::filesystem::path& picturesDirectory(MobilePictureImporter& importer) {
  // The lookup runs on the first call only; later calls return the stored path.
  if (!importer.picturesDirectory) importer.picturesDirectory = importer.picturesDirectoryLookup();
  return *importer.picturesDirectory;
}

// A relative path that stays inside its folder: no "..", no root.
bool staysInside(const std::filesystem::path& relative) {
  // A path with a root would replace the folder it is appended to, so it is refused. Any ".." is
  // refused too, even in "a/../b", which would end up inside.
  if (relative.empty() || relative.has_root_path()) return false;
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

// The bytes of a picture file of 1 byte to 2 MiB; none when it is missing,
// unreadable, empty or larger.
std::optional<std::string> readPicture(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // Checked before the buffer is allocated, so an oversized file is not loaded. Exactly 2097152
  // bytes still passes.
  if (error || size == 0 || size > kMaxMobilePictureBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes(size, '\0');
  // A file that has become shorter since its size was taken fails the read and gives none, not a
  // padded picture.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

std::optional<std::string> readInside(const std::optional<std::filesystem::path>& folder, std::string_view relative) {
  if (!folder || !staysInside(std::filesystem::path(relative))) return std::nullopt;
  return readPicture(*folder / std::filesystem::path(relative));
}

// Where the bytes of a file reference are read from, and them.
std::optional<std::string> referenceBytes(const MobilePictureImporter& importer, std::string_view reference) {
  if (reference.starts_with('/')) {
    // The last occurrence counts: "/x/pictures/old/pictures/b.jpg" is looked up as "b.jpg".
    const std::size_t part = reference.rfind(kPicturesPart);
    if (part != std::string_view::npos) {
      return readInside(findMobilePicturesFolder(importer.folder), reference.substr(part + kPicturesPart.size()));
    }
    // Another absolute path is read only from the chosen folder: a data file
    // must not pull other files of this computer into the user's markers.
    const auto inside = std::filesystem::path(reference).lexically_relative(importer.folder.path);
    // For a path outside the chosen folder the relative form starts with ".." or is empty, and
    // staysInside refuses both.
    return readInside(importer.folder.path, inside.generic_string());
  }
  return readInside(findMobilePicturesFolder(importer.folder), reference);
}

std::optional<MobilePictureCopy> fileReference(MobilePictureImporter& importer, std::string_view reference) {
  // Only the last component becomes the stored name, so "trip/a.jpg" is read from its subfolder
  // but stored as "a.jpg".
  const std::string name = lastPathComponent(reference);
  if (!base::isSafeFileName(name)) return std::nullopt;
  if (importer.handled.contains(name)) return MobilePictureCopy{name, false};
  const auto bytes = referenceBytes(importer, reference);
  if (!bytes) return std::nullopt;
  return storeImportedPicture(importer, name, *bytes);
}

std::optional<MobilePictureCopy> embeddedReference(MobilePictureImporter& importer, std::string_view reference) {
  // Both spellings are accepted: "EMBED:a.jpg:QUJD" and "EMBED::a.jpg:QUJD" each leave
  // "a.jpg:QUJD", which gives the name "a.jpg" and the bytes "ABC".
  std::string_view rest = reference.substr(reference.starts_with("EMBED::") ? 7 : 6);
  const std::size_t colon = rest.find(':');
  // Refuses a missing separator, an empty name and empty data.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size()) return std::nullopt;
  const std::string name(rest.substr(0, colon));
  if (!base::isSafeFileName(name)) return std::nullopt;
  if (importer.handled.contains(name)) return MobilePictureCopy{name, false};
  const auto bytes = base::decodeBase64(rest.substr(colon + 1));
  // The size limit applies to the decoded bytes, not to the longer Base64 text.
  if (!bytes || bytes->empty() || bytes->size() > kMaxMobilePictureBytes) return std::nullopt;
  try {
    return storeImportedPicture(importer, name, *bytes);
  } catch (const std::filesystem::filesystem_error&) {
    return std::nullopt;  // an embedded picture that cannot be stored is only left out
  }
}

}  // namespace

MobilePictureResult importMarkerPictures(MobilePictureImporter& importer, const std::vector<std::string>& references) {
  MobilePictureResult result;
  // Without references the target folder is not looked up at all. Otherwise it is looked up before
  // the loop, so that a failure there reaches the caller and is not swallowed by the catch in
  // embeddedReference.
  if (references.empty()) return result;
  (void)picturesDirectory(importer);
  for (const std::string& reference : references) {
    if (reference.starts_with(kServerPrefix)) {
      result.pictures.push_back(reference);
      continue;
    }
    const auto copy =
        reference.starts_with("EMBED:") ? embeddedReference(importer, reference) : fileReference(importer, reference);
    if (!copy) {
      ++result.unresolved;
      continue;
    }
    result.pictures.push_back(copy->name);
    // A picture that was already there is listed for the marker but counts neither as copied nor
    // as unresolved.
    if (copy->written) ++result.copied;
  }
  return result;
}

MobilePictureCopy storeImportedPicture(MobilePictureImporter& importer, const std::string& name,
                                       const std::string& bytes) {
  const std::filesystem::path target = picturesDirectory(importer) / name;
  bool written = false;
  if (!std::filesystem::exists(target)) {
    // Written beside it and renamed, so that a failed write leaves no half picture.
    const std::filesystem::path partial = target.string() + ".partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Closing flushes the buffer, so a late write error shows in the stream state tested next.
      out.close();
      if (!out) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        // errno may be 0 after a stream failure; EIO then stands in, so that the exception does
        // not carry a success code.
        throw std::filesystem::filesystem_error("cannot write the picture", target,
                                                std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
      }
    }
    std::filesystem::rename(partial, target);
    written = true;
  }
  // Reached only once the file is in place, so a name whose write failed is tried again at its
  // next reference.
  importer.handled.insert(name);
  return {name, written};
}

}  // namespace orvane::user_data
