/*
 * Stores photo bytes in a folder and answers the name they ended up under. The public coroutines
 * differ in where the bytes come from and whether they are checked as an image first; they all end
 * in storePhoto, which picks the name, and placePhoto, which moves a staged file there or writes
 * the bytes. No lock is held, so the target is looked at again just before it is filled, and a
 * file with other bytes found then fails the call.
 */
#include "user_data/plans/embedded_photo_store.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/core/async.h"
#include "user_data/plans/embedded_photo_preparation.h"
#include "user_data/plans/staged_photo_folder.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string sha256Hex(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// Whether the file at `path` holds this photo: the same bytes, or a source
// photo whose embedding-prepared copy the bytes are.
QCoro::Task<bool> holdsSamePhoto(fs::path path, std::string bytes) {
  std::optional<std::string> existing = readFile(path);
  if (!existing) throw MarkerPhotoFileError("Could not read " + path.string());
  if (*existing == bytes) co_return true;
  // The folder may hold a full-size original whose reduced copy is what arrived. Without this
  // comparison, a photo coming back to the folder it was embedded from would be stored again under
  // a digest name.
  auto preparing = platform::runInBackground(
      [source = std::move(*existing)] { return preparePhotoForEmbedding(source); });
  const std::optional<std::string> prepared = co_await std::move(preparing);
  co_return prepared && *prepared == bytes;
}

// The name split into base and extension: the extension starts at the last
// "." unless that is the first character or the extension, dot included, is
// 17 characters or longer.
std::pair<std::string, std::string> splitName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // photo.jpg gives photo and .jpg, while .jpg alone is all base. The limit keeps an extension at
  // 16 bytes or fewer, so storePhoto has room for at least 99 bytes of base even with 64 digits.
  if (dot == std::string::npos || dot == 0 || name.size() - dot >= 17) return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace

void writeFileAtomically(const fs::path& target, const std::string& bytes) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  // The temporary name sits in the target's own folder, so the rename below stays within one file
  // system.
  fs::path temporary = target;
  temporary += ".tmp_" + std::to_string(micros);
  // Removes the temporary file on every way out, exceptions included; after a successful rename
  // nothing is left under that name, and the error code keeps a failed removal from throwing.
  struct TemporaryGuard {
    fs::path path;
    ~TemporaryGuard() {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  } guard{temporary};
  {
    // The inner block closes the stream before the rename, since some systems refuse to move an
    // open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw MarkerPhotoFileError("Could not write " + temporary.string());
  }
  std::error_code error;
  if (fs::exists(target, error)) {
    if (readFile(target) == bytes) return;
    throw MarkerPhotoFileError("Marker photo target changed");
  }
  fs::rename(temporary, target, error);
  if (error) throw MarkerPhotoFileError("Could not store " + target.string() + ": " + error.message());
}

QCoro::Task<std::string> storeEmbeddedPhoto(fs::path folder, EmbeddedPhoto photo) {
  // The worker gets its own copy of the bytes because photo is moved on to storing afterwards.
  auto checking = platform::runInBackground([bytes = photo.bytes] { return isDecodableImage(bytes); });
  if (!co_await std::move(checking)) throw EmbeddedFileFormatError("Embedded marker photo is not a valid image");
  auto storing = storeCheckedEmbeddedPhoto(std::move(folder), std::move(photo));
  co_return co_await std::move(storing);
}

namespace {

// Puts the photo's bytes at a target that was free: the staged file moved
// there when there is one, else the bytes written.
void placePhoto(const fs::path& target, const std::string& bytes, const std::optional<fs::path>& staged) {
  if (!staged) {
    writeFileAtomically(target, bytes);
    return;
  }
  std::error_code error;
  if (fs::exists(target, error)) {
    // The staged file is neither moved nor noted as placed here, because the folder already has
    // these bytes.
    if (readFile(target) == bytes) return;
    throw MarkerPhotoFileError("Marker photo target changed");
  }
  fs::rename(*staged, target, error);
  // Another file system: written instead.
  if (error) writeFileAtomically(target, bytes);
  StagedPhotoFolder::notePlaced(*staged, target);
}

QCoro::Task<std::string> storePhoto(fs::path folder, std::string name, std::string bytes,
                                    std::optional<fs::path> staged) {
  const std::string digest = sha256Hex(bytes);

  const fs::path own = folder / fs::u8path(name);
  std::error_code error;
  if (!fs::exists(own, error)) {
    placePhoto(own, bytes, staged);
    co_return name;
  }
  auto comparing = holdsSamePhoto(own, bytes);
  if (co_await std::move(comparing)) co_return name;

  const auto [base, extension] = splitName(name);
  for (const std::size_t length : {12u, 20u, 32u, 64u}) {
    // Keeps the whole name at 180 bytes or fewer: with a 200 byte base, .jpg and 12 digits, room
    // is 163, and 163 + 1 + 12 + 4 = 180.
    const std::size_t room = 179 - extension.size() - length;
    std::string cut = base.substr(0, std::min(base.size(), room));
    // Never cut inside a UTF-8 sequence.
    while (!cut.empty() && cut.size() < base.size() && (static_cast<unsigned char>(base[cut.size()]) & 0xC0) == 0x80) {
      cut.pop_back();
    }
    const std::string candidateName = cut + "_" + digest.substr(0, length) + extension;
    const fs::path candidate = folder / fs::u8path(candidateName);
    if (!fs::exists(candidate, error)) {
      placePhoto(candidate, bytes, staged);
      co_return candidateName;
    }
    // A digest name is matched on exact bytes alone; with other bytes there, the next longer
    // digest prefix is tried.
    if (readFile(candidate) == bytes) co_return candidateName;
  }
  throw MarkerPhotoFileError("Marker photo hash collision");
}

}  // namespace

QCoro::Task<std::string> storeCheckedEmbeddedPhoto(fs::path folder, EmbeddedPhoto photo) {
  return storePhoto(std::move(folder), std::move(photo.name), std::move(photo.bytes), std::nullopt);
}

QCoro::Task<std::string> storeStagedPhoto(fs::path folder, StagedPhoto photo) {
  // The bytes are read even though the file itself is to be moved: the digest, the comparisons and
  // the write after a failed rename need them.
  std::optional<std::string> bytes = readFile(photo.file);
  if (!bytes) throw MarkerPhotoFileError("Could not read " + photo.file.string());
  auto storing = storePhoto(std::move(folder), std::move(photo.name), std::move(*bytes), std::move(photo.file));
  co_return co_await std::move(storing);
}

}  // namespace orvane::user_data
